#pragma once

#include <filesystem>

namespace app {

// The game's assets folder: $OFFROAD_ASSETS when set, else the source tree's assets/.
[[nodiscard]] std::filesystem::path assetsDirectory();
[[nodiscard]] inline std::filesystem::path sceneDirectory() {
    return assetsDirectory() / "scenes";
}
// The scene a player's run starts with (the ad manager, kept across loads, and the consent
// form), and the menu it goes on to.
inline constexpr const char* kBootScene = "Boot";
inline constexpr const char* kMenuScene = "MainMenu";

// The simulated ad networks' units and their formats.
[[nodiscard]] inline std::filesystem::path adUnitCatalogue() {
    return assetsDirectory() / "ads" / "units.json";
}

}  // namespace app
