// How a level ends: completion, failure, the panels' buttons and the respawn.

#include <string>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/preference_store.h"
#include "game/ads/mervok_logs_handler.h"
#include "game/core/database_saver.h"
#include "game/core/pref_keys.h"
#include "game/gameplay/main_game_controller.h"
#include "game/gameplay/passengers_manager.h"
#include "game/gameplay/scene_switches.h"

namespace game {

namespace {

// Drag that brakes the bus under the completion camera; the stops use 10 and 0.01.
constexpr float kFinishDrag = 10.25f;
// Only what lies this near the camera is drawn behind a panel.
constexpr float kBehindPanelViewDistance = 10;

// Delays between LevelComplete and LvlFinished. The long one belongs to the branch in which people
// may leave the bus.
constexpr float kShortCompletionSeconds = 3;
constexpr float kLongCompletionSeconds = 5;
constexpr float kAdAfterPanelSeconds = 0.1f;

// The level after which Next ends the game.
constexpr int kLastLevel = 10;

constexpr const char* kMenuScene = "MainMenu";
constexpr const char* kOtherMenuScene = "MainMenuOffroadTulvane";
constexpr const char* kGameplayScene = "OffroadBusGamePlay";

bool completesQuickly(int level) {
    return level == 0 || level == 1 || level == 3;
}

// Level 5 is absent because LevelComplete tests kLevelWorkersGetOff first and lets workers out
// there. Levels 0, 1 and 3 take the quick branch and never get this far.
bool passengersGetOff(int level) {
    switch (level) {
        case 2:
        case 4:
        case 6:
        case 7:
        case 8:
        case 9:
            return true;
        default:
            return false;
    }
}

constexpr int kLevelWorkersGetOff = 5;

}  // namespace

// Setting lvlCmplt early makes any later LevelFailed return at once. Progress and cash are saved
// in this call, while the panel waits for the delayed LvlFinished, so the player keeps both even
// if the scene is left during the delay.
void MainGameController::LevelComplete() {
    const int level = levelIndex();
    MervokLogsHandler::ShowLog("LvlCmpltNo is " + std::to_string(level));

    lvlCmplt = true;
    switchObject(TimerSOund, false);
    timerIsRunning = false;
    switchObject(LvlCmpltImg, true);

    if (engine::GameObject* camera = levelEntry(lvlCmpltCams, "lvlCmpltCams", level))
        camera->setActive(true);
    switchObject(mainCam, false);

    setBusDrag(kFinishDrag);

    if (completesQuickly(level)) {
        invoke("LvlFinished", kShortCompletionSeconds);
    } else {
        // A missing manager has already been reported by onBus. Only the getting-off steps are
        // then skipped; LvlFinished is still scheduled, so the level ends normally.
        PassengersManager* passengers = busPassengers();
        if (passengers) passengers->OffCharactersSittingInBus();
        invoke("LvlFinished", kLongCompletionSeconds);
        if (passengers && level == kLevelWorkersGetOff) {
            passengers->ActiveWorkersForOut();
            passengers->OpenDoor();
        } else if (passengers && passengersGetOff(level)) {
            passengers->ActiveInBusCharacters();
            passengers->OpenDoor();
        }
    }

    // levelIndex gives 0 for an empty Levels as well, so this test keeps a scene without levels
    // from saving progress or paying a reward.
    if (level >= 0 && size_t(level) < Levels.size()) {
        // Completing index 4 sets the key for 5. This comes before the reward lookup, so a missing
        // LevelReward entry costs the cash but not the progress.
        runtime().prefs().setInt(keys::levels(level + 1), 1);
        if (hasLevelEntry(LevelReward.size(), "LevelReward", level)) {
            const int reward = LevelReward[size_t(level)];
            DatabaseSaver::Instance().addCash(reward);
            showCount(LevelRewardText, reward);
            showCount(TotalCashtext, reward);
        }
    }
}

// Reached by name through the invoke in LevelComplete. It shortens the view of the level's
// completion camera because mainCam is already off by now; LevelFailed shortens mainCam, which is
// still in use there.
void MainGameController::LvlFinished() {
    const int level = levelIndex();
    switchObject(levelCmpltPanel, true);
    MervokLogsHandler::ShowLog("LvlFailtNo " + std::to_string(level));
    if (engine::GameObject* camera = levelEntry(lvlCmpltCams, "lvlCmpltCams", level))
        limitViewDistance(camera, "lvlCmpltCams", kBehindPanelViewDistance);
    switchObject(GameplayBtns, false);
    runtime().listener().setVolume(0);
    invoke("AdShow", kAdAfterPanelSeconds);
}

// The banner follows only from the ad's callback, so without an ad manager neither is shown.
void MainGameController::AdShow() {
    if (adManager) adManager->PlayIntAd(Callback::bind(*this, "ShowMedBanner"), true);
}

// A completed level stays completed: the water or a late time-out cannot turn it into a
// failure under the complete panel.
void MainGameController::LevelFailed() {
    if (lvlCmplt) return;
    switchObject(TimerSOund, false);
    timerIsRunning = false;
    switchObject(levelFailPanel, true);
    limitViewDistance(mainCam, "mainCam", kBehindPanelViewDistance);
    if (adManager) adManager->PlayIntAd(Callback::bind(*this, "PlayAdAfterLevelFail"), true);
}

// Time stops here and not in LevelFailed, so the game runs on until the ad handler calls back.
// Restart and the home operations set the scale to 1 again.
void MainGameController::PlayAdAfterLevelFail() {
    engine::Time::setTimeScale(0);
    ShowMedBanner();
}

// Changes only the labels; the cash itself is added by AddDoubleCash when the ad handler calls
// back.
void MainGameController::DoubleReward() {
    if (adManager) adManager->PlayRewAD(Callback::bind(*this, "AddDoubleCash"));
    MervokLogsHandler::ShowLog("dbleRewClkd");
    const int level = levelIndex();
    if (!hasLevelEntry(LevelReward.size(), "LevelReward", level)) return;
    // In 64 bits: twice the largest reward a scene can hold still shows exactly.
    const long long doubled = 2LL * LevelReward[size_t(level)];
    showCount(LevelRewardText, doubled);
    showCount(TotalCashtext, doubled);
}

// The doubled reward is the level's reward once more, once: however many rewarded ads were
// asked for meanwhile, only the first granted one pays, and the button goes with it.
void MainGameController::AddDoubleCash() {
    const int level = levelIndex();
    if (doubleRewardPaid || !hasLevelEntry(LevelReward.size(), "LevelReward", level)) return;
    doubleRewardPaid = true;
    switchObject(DoubleRewardBtn, false);
    const int reward = LevelReward[size_t(level)];
    DatabaseSaver::Instance().addCash(reward);
    switchObject(Rewardpanel, true);
    showCount(Rewardtxt, reward);
}

void MainGameController::SkipLevel() {
    if (adManager) adManager->PlayRewAD(Callback::bind(*this, "OnClickSkipLevel"));
}

void MainGameController::OnClickSkipLevel() {
    switchObject(SkipBtn, false);
    switchObject(SkipPanel, true);
}

// A skip keeps its promise: the next level is unlocked under the key a completion writes, and
// started at once. It pays nothing. After the last level there is nothing to start.
void MainGameController::NextAfterSkip() {
    MervokLogsHandler::ShowLog("NxtLvlClkd");
    const int level = levelIndex();
    if (level == kLastLevel || level < 0 || size_t(level) + 1 >= Levels.size()) {
        switchObject(GameCmpltPanel, true);
        return;
    }
    runtime().prefs().setInt(keys::levels(level + 1), 1);
    runtime().prefs().setInt(keys::kLevelSelected, level + 1);
    engine::Time::setTimeScale(1);
    loadScene(kGameplayScene);
}

void MainGameController::Next() {
    MervokLogsHandler::ShowLog("NxtLvlClkd");
    // Indices start at 0, so this is the eleventh entry of Levels. The player stays in the scene,
    // with no menu flag saved and no load begun.
    if (levelIndex() == kLastLevel) {
        switchObject(GameCmpltPanel, true);
        return;
    }
    // Saved before the load starts, so the flag is in place when the menu scene comes up.
    runtime().prefs().setInt(keys::kMenuAfterLvlCmplt, 1);
    loadScene(kMenuScene);
}

// The time scale is reset first because PlayAdAfterLevelFail may have left it at 0.
void MainGameController::Restart() {
    engine::Time::setTimeScale(1);
    MervokLogsHandler::ShowLog("GamePlayRestart");
    loadScene(kGameplayScene);
    if (adManager) adManager->ShowMediumBannerAd();
}

void MainGameController::BackToHome() {
    engine::Time::setTimeScale(1);
    loadScene(kOtherMenuScene);
    if (adManager) adManager->ShowMediumBannerAd();
}

void MainGameController::GoToHome() {
    engine::Time::setTimeScale(1);
    loadScene(kMenuScene);
}

void MainGameController::GoToHomefROMTESTdRIVE() {
    engine::Time::setTimeScale(1);
    loadScene(kMenuScene);
}

void MainGameController::Respawn() {
    engine::GameObject* bus = busOrWarn();
    if (!bus) return;
    auto* body = onBus<engine::Rigidbody>("Rigidbody");
    // The body is kinematic during the move so that physics does not push the bus while it is
    // being placed. A bus without a body is still moved, and without a checkpoint it stays where
    // it is.
    if (body) body->isKinematic = true;
    if (LastCheckPoint) placeAt(*bus, LastCheckPoint->transform());
    // Set to false whatever it was before, so a bus that was being held is free to move after a
    // respawn.
    if (body) body->isKinematic = false;
}

}  // namespace game
