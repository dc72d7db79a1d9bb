#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/assets.h"
#include "kits/ads/ad_simulation.h"

namespace engine {
class Runtime;
}

namespace app {

inline constexpr const char* kGameplayScene = "OffroadBusGamePlay";
// Knobs of the simulated ad networks for the levels played on a data directory.
inline constexpr const char* kAdsSettingsFileName = "ads.json";

struct HeadlessPlayOptions {
    std::filesystem::path sceneDirectory;
    // The save the game plays on, when set; else an empty save in memory.
    std::filesystem::path dataDir;
    // Level numbers as the player sees them (index + 1), played in this order; empty: every
    // level of the scene, one after another. A level asked for here that is locked in the save
    // (and not opened by playing the level before it just before) is unlocked before the run.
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
// The same, read by `runtime` as it reads the scene it loads.
[[nodiscard]] GameplayContent readGameplayContent(engine::Runtime& runtime);

struct LevelResult {
    int index = 0;
    bool completed = false;
    double countdownSeconds = 0;  // of the level's countdown, used when it ended
    int coins = 0;                // coins taken
    double gameSeconds = 0;       // game time the run advanced, intro and panels included
    std::string problem;          // why it failed
};

// Plays level `index` with bus `bus` in a runtime of its own, straight in the gameplay scene
// (after the boot scene's first frame) with no menu, from the scene's start to the complete
// panel and the interstitial it brings (or to the failure), with the autopilot at the wheel:
// any bus on any level, whatever the save owns.
[[nodiscard]] LevelResult playLevel(const HeadlessPlayOptions& options, int index, int bus);

// Plays the game in one run as a player does: the boot scene, the menu (privacy, a due daily
// reward, the garage with the saved bus, the level list), each chosen level through its level
// button and NEXT, the autopilot driving, and the complete panel's Next back to the level list
// (after the last level, to the game-complete panel). Prints one line per level and a summary.
// The run stops at the first level that fails; the levels after it are not played. Returns 0
// when every level was completed, 1 when any was not, 2 when the options or the scene do not
// allow a run.
[[nodiscard]] int playHeadless(const HeadlessPlayOptions& options, std::ostream& out,
                               std::ostream& err);

}  // namespace app
