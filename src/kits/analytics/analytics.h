#pragma once

// The analytics kit: named events with no parameters. Each event goes to the runtime's
// capture of sent events and, once a journal is open, is appended to it as one JSON object per
// line ({"time": local device time, "name": ...}). Nothing needs to be set up before the first
// event; a journal that cannot be written loses the event (logged once), never the game.

#include <filesystem>
#include <string_view>

namespace engine {
class Runtime;
}

namespace kits::analytics {

// Logs one event through the current runtime.
void logEvent(std::string_view name);

// Where the current process appends its events (DATA_DIR/analytics.jsonl); none until set.
void openJournal(const std::filesystem::path& file);
void closeJournal();

}  // namespace kits::analytics
