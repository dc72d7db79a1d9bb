#pragma once

#include <filesystem>
#include <iosfwd>

#include "app/options.h"
#include "engine/platform/outside_file.h"

namespace CLI {
class App;
}

namespace app {

// Name of the analytics journal inside the data directory.
inline constexpr const char* kAnalyticsFileName = "analytics.jsonl";
// A whole game's run through every level appends about 3 KiB.
inline constexpr engine::FileLimit kAnalyticsJournalLimit{64 * engine::kMiB, "analytics journals"};

// Exit statuses of `analytics`.
inline constexpr int kAnalyticsOk = 0;
inline constexpr int kAnalyticsBadLine = 1;     // counted what could be read; see the messages
inline constexpr int kAnalyticsUnreadable = 2;  // the journal exists but cannot be read

// Adds `analytics`: the events of the journal in the data directory, one line per name with
// how often it was sent. When it runs, it stores its exit status in `exitCode`.
void addAnalyticsCommand(CLI::App& root, const GlobalOptions& options, int& exitCode);

// Prints "NAME COUNT" for each event name of `file`, in the order of first appearance, to
// `out`; notes and each malformed line ("FILE:LINE: reason") go to `err`.
[[nodiscard]] int countEvents(const std::filesystem::path& file, std::ostream& out,
                              std::ostream& err);

}  // namespace app
