#pragma once

#include <filesystem>

namespace app {

// The game's assets folder: $OFFROAD_ASSETS when set, else the source tree's assets/.
[[nodiscard]] std::filesystem::path assetsDirectory();
[[nodiscard]] inline std::filesystem::path sceneDirectory() {
    return assetsDirectory() / "scenes";
}

}  // namespace app
