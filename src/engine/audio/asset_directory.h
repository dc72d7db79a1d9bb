#pragma once

#include <filesystem>

namespace engine {

// The game's assets folder: $OFFROAD_ASSETS when it is set and not empty, else the source
// tree's assets/ (the same rule as the command line's, which the engine cannot depend on).
[[nodiscard]] std::filesystem::path assetsDirectory();
// Where clips live: NAME.wav in assets/audio.
[[nodiscard]] std::filesystem::path audioDirectory();

}  // namespace engine
