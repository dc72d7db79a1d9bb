#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace app {

struct LevelResult;

// Plays the loaded gameplay scene's level `index` with the autopilot, from the intro to the
// complete panel and the interstitial it brings (or to the failure). Fills all of `result`
// but its game time.
void driveLoadedLevel(engine::Runtime& runtime, int index, LevelResult& result);

// What the complete panel's Next led to.
enum class AfterNext { Menu, GameComplete };

// Presses the complete panel's Next button (the one calling MainGameController.Next) and runs
// frames until the menu scene has loaded or the game-complete panel shows. Empty, or why not.
[[nodiscard]] std::string pressNext(engine::Runtime& runtime, AfterNext& after);

// Presses the game-complete panel's home button and runs frames until the menu scene loads.
[[nodiscard]] std::string leaveGameComplete(engine::Runtime& runtime);

}  // namespace app
