#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/assets.h"
#include "kits/ads/ad_simulation.h"

namespace app {

inline constexpr const char* kGameplayScene = "OffroadBusGamePlay";
// Knobs of the simulated ad networks for the levels played on a data directory.
inline constexpr const char* kAdsSettingsFileName = "ads.json";

struct HeadlessPlayOptions {
    std::filesystem::path sceneDirectory;
    // The save every level plays on, when set; else each level starts on an empty save in
    // memory.
    std::filesystem::path dataDir;
    // Level numbers as the player sees them (index + 1); empty: every level of the scene.
    std::vector<int> levels;
    bool verbose = false;  // echo the game's log lines, not only its errors
    std::filesystem::path unitCatalogue = adUnitCatalogue();
};

// The simulated ad networks of a run: the unit catalogue, then DATA_DIR/ads.json over it when
// that file is there.
[[nodiscard]] kits::ads::SettingsLoad loadAdSettings(const HeadlessPlayOptions& options);

// What the gameplay scene holds, read from its file without running it.
struct GameplayContent {
    int levelCount = 0;
    int busCount = 0;
    std::string error;  // why the scene cannot be played; empty when it can
};

[[nodiscard]] GameplayContent readGameplayContent(const std::filesystem::path& sceneDirectory);

struct LevelResult {
    int index = 0;
    bool completed = false;
    double countdownSeconds = 0;  // of the level's countdown, used when it ended
    int coins = 0;                // coins taken
    double gameSeconds = 0;       // game time the run advanced, intro and panels included
    std::string problem;          // why it failed
};

// Plays level `index` with bus `bus` in a runtime of its own, booted as a player's game is (the
// boot scene's first frame, then the gameplay scene), from the scene's start to the complete
// panel and the interstitial it brings (or to the failure), with the autopilot at the wheel.
[[nodiscard]] LevelResult playLevel(const HeadlessPlayOptions& options, int index, int bus);

// Plays the chosen levels one after another, each with bus (index mod bus count) so that
// every bus drives; prints one line per level and a summary. Returns 0 when every level was
// completed, 1 when any failed, 2 when the options or the scene do not allow a run.
[[nodiscard]] int playHeadless(const HeadlessPlayOptions& options, std::ostream& out,
                               std::ostream& err);

}  // namespace app
