#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Runtime;
}

namespace app {

// What a windowed run checks and attaches before its first frame, on the desktop and in the
// browser alike.

// The scenes a player's run goes through, before any window opens: empty when all are there,
// else the line saying which is missing.
[[nodiscard]] std::string missingScenes(const std::filesystem::path& directory);

// The runtime's sound through SDL's audio device; a game without one plays silent (logged).
void attachSound(engine::Runtime& runtime);

}  // namespace app
