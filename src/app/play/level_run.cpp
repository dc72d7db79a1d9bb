/*
 * Carries a loaded level from its first frame to its end, and then from its panels back to the
 * menu. driveLoadedLevel() alternates a runtime frame with a step of the driver until the level
 * fails, runs out of time, or is completed and its ad is over. pressNext() can then press the
 * complete panel's button and tell which screen followed, and leaveGameComplete() handles the one
 * that needs another press. The waits are bounded, so a stuck game ends as a problem text and not
 * as a hang.
 */
#include "app/play/level_run.h"

#include <fmt/format.h>

#include "app/play/headless_play.h"
#include "app/play/level_driver.h"
#include "app/play/play_buttons.h"
#include "app/play/play_session.h"
#include "app/play/scene_lookup.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/gameplay/main_game_controller.h"
#include "game/menu/my_menu.h"
#include "kits/ads/ad_simulation.h"

namespace app {

namespace {

// After the finish, the complete panel opens 3 or 5 s later; the run waits for it this long.
constexpr double kPanelWait = 10;
// The interstitial step starts 0.1 s after the panel and shows its overlay 0.2 s before the ad;
// the run goes on until that ad has closed, or gives it up after the longer time.
constexpr double kAdStepStart = 0.5;
// Counted from the moment the panel opened, not from the start of the ad.
constexpr double kAdWait = 60;
// Game time a level may run past its countdown before the run gives it up.
constexpr double kOverrun = 60;
// The loading screen's second or so, after the button that asks for the scene.
constexpr double kSceneWait = 30;

}  // namespace

// Expects the gameplay scene to be loaded already. Whatever ends the loop, the countdown and coins
// are filled in, so a failed level still shows how far it got; only a missing controller returns
// without them.
void driveLoadedLevel(engine::Runtime& runtime, int index, LevelResult& result) {
    result.index = index;
    auto* controller = runtime.findObjectOfType<game::MainGameController>(true);
    if (!controller) {
        result.problem = "the gameplay scene has no MainGameController";
        return;
    }
    engine::Ref<game::MainGameController> watched(controller);
    LevelDriver driver(*controller);
    const size_t slot = size_t(index);
    // An index past the end of the list counts as no countdown. A level of 120 s is given up 180 s
    // of game time after this point, and one without an entry after 60 s.
    const double countdown =
        slot < controller->levelTime.size() ? double(controller->levelTime[slot]) : 0.0;
    const double giveUpAt = runtime.clock().time + countdown + kOverrun;
    // Negative means not yet; each is set once, so the waits run from the first frame that saw the
    // event.
    double completedAt = -1;
    double panelAt = -1;
    const kits::ads::AdNetworkSimulation& network = kits::ads::AdNetworkSimulation::of(runtime);
    for (;;) {
        runtime.frame();
        driver.afterFrame();
        const double now = runtime.clock().time;
        if (driver.phase() == LevelDriver::Phase::Failed) break;
        if (driver.phase() == LevelDriver::Phase::Completed) {
            if (completedAt < 0) completedAt = now;
            const game::MainGameController* c = watched.get();
            // A controller that is gone counts as an opened panel, so the loop goes on to the ad's
            // end and does not wait for a panel that can no longer show.
            if (panelAt < 0 && (!c || shown(c->levelCmpltPanel))) panelAt = now;
            if (panelAt >= 0) {
                // Right after the panel opens, no ad showing means that it has not started yet,
                // not that it has closed. Without the minimum wait the loop would leave before the
                // ad; when none comes, it leaves at 0.5 s.
                if (now - panelAt >= kAdStepStart && !network.showing()) break;
                if (now - panelAt > kAdWait) {
                    result.problem = "the ad after the complete panel never closed";
                    break;
                }
            } else if (now - completedAt > kPanelWait) {
                result.problem = "the level was completed but its complete panel never opened";
                break;
            }
        } else if (now > giveUpAt) {
            result.problem = fmt::format("the level did not end within {:.0f} s of game time",
                                         countdown + kOverrun);
            break;
        }
    }
    // A wait that ran out makes a finished level count as not completed, and its text is kept over
    // the driver's own.
    result.completed = driver.phase() == LevelDriver::Phase::Completed && result.problem.empty();
    if (result.problem.empty()) result.problem = driver.problem();
    result.countdownSeconds = driver.countdownUsed();
    result.coins = driver.coinsTaken();
}

// Sets `after` only on success; on a problem the caller's value stays as it was.
std::string pressNext(engine::Runtime& runtime, AfterNext& after) {
    auto* controller = runtime.findObjectOfType<game::MainGameController>(true);
    if (!controller) return "the gameplay scene has no MainGameController";
    engine::Ref<game::MainGameController> watched(controller);
    if (std::string problem = press(buttonCalling(controller->levelCmpltPanel,
                                                  "MainGameController.levelCmpltPanel", "Next"));
        !problem.empty())
        return problem;
    // Holds a Ref and not the raw pointer, because loading the menu scene may destroy the
    // controller while frames are still being run. A controller that is gone reads as no panel.
    auto gameComplete = [watched] {
        const game::MainGameController* c = watched.get();
        return c && shown(c->GameCmpltPanel);
    };
    SceneLookup<game::MyMenu> menu(runtime);
    if (std::string problem = runFramesUntil(
            runtime, [&] { return gameComplete() || menu.get() != nullptr; }, kSceneWait,
            "the menu scene or the game-complete panel after the complete panel's Next");
        !problem.empty())
        return problem;
    // Asked again because the wait tells only that one of the two appeared; the panel wins if both
    // hold.
    after = gameComplete() ? AfterNext::GameComplete : AfterNext::Menu;
    return {};
}

// Meant for use after pressNext() has reported the game-complete panel. The result of the wait is
// returned as it is, empty once the menu has been found.
std::string leaveGameComplete(engine::Runtime& runtime) {
    auto* controller = runtime.findObjectOfType<game::MainGameController>(true);
    if (!controller) return "the gameplay scene has no MainGameController";
    if (std::string problem =
            press(buttonCalling(controller->GameCmpltPanel, "MainGameController.GameCmpltPanel",
                                "GoToHomefROMTESTdRIVE"));
        !problem.empty())
        return problem;
    SceneLookup<game::MyMenu> menu(runtime);
    return runFramesUntil(
        runtime, [&] { return menu.get() != nullptr; }, kSceneWait,
        "the menu scene after the game-complete panel's home button");
}

}  // namespace app
