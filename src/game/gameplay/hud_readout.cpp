/*
 * Once a frame this copies game state into the labels of the gameplay screen. The first update
 * that finds a level controller records the wallet balance and the mode, and the coin count is
 * later measured against that balance. Speed is refreshed in both modes; the other labels are
 * handled only when the saved mode is 0. The final coin count and the failure reason are each
 * settled once and then kept.
 */
#include "game/gameplay/hud_readout.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "game/core/database_saver.h"
#include "game/core/pref_keys.h"
#include "game/gameplay/main_game_controller.h"
#include "kits/vehicle/car_controller.h"

namespace game {

namespace {

void show(const engine::Ref<engine::Text>& label, const std::string& words) {
    if (engine::Text* text = label.get()) text->text = words;
}

bool shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

}  // namespace

void HudReadout::update() {
    MainGameController* controller = MainGameController::instance.get();
    if (!controller) return;
    if (!started_) {
        started_ = true;
        // This balance is the zero point for countCoins, so money credited before this frame is
        // not counted as picked up.
        startCash_ = DatabaseSaver::Instance().Cash();
        levelRun_ = runtime().prefs().getInt(keys::kMode) == 0;
        if (!levelRun_)
            for (const engine::Ref<engine::GameObject>& object : levelOnly)
                if (object) object->setActive(false);
    }
    showSpeed();
    if (!levelRun_) return;
    showTimeLimit(*controller);
    countCoins(*controller);
    showOutcome(*controller);
}

void HudReadout::showTimeLimit(const MainGameController& controller) {
    // Until the start button runs the countdown, it shows the whole time the level gives, as
    // minutes and seconds (the running countdown rounds up, so it begins at the same figure).
    if (controller.timerIsRunning || controller.lvlCmplt || controller.timeRemaining <= 0) return;
    if (!controller.timeText) return;
    // 150 seconds give 150 / 60 = 2 and 150 % 60 = 30, shown as 02:30.
    const int whole = int(controller.timeRemaining);
    line_ = fmt::format("{:02}:{:02}", whole / 60, whole % 60);
    controller.timeText->text = line_;
}

void HudReadout::showSpeed() {
    // The search runs again only when no car is held or the held one is no longer live.
    if (!bus_ || !bus_->isLive()) {
        const MainGameController* controller = MainGameController::instance.get();
        engine::GameObject* current = controller ? controller->currentBus() : nullptr;
        kits::CarController* car = current && current->activeInHierarchy()
                                       ? current->getComponentInChildren<kits::CarController>()
                                       : nullptr;
        // Without an active current bus that carries a car controller, one found anywhere in the
        // scene is used.
        bus_ = car ? car : runtime().findObjectOfType<kits::CarController>();
    }
    const kits::CarController* car = bus_.get();
    // The sign is dropped, so reversing at -12.6 shows 13.
    speedShown = car ? int(std::lround(std::fabs(car->speedKmh()))) : 0;
    if (!speedLineOf_ || *speedLineOf_ != speedShown) {
        speedLine_ = fmt::format("{} km/h", speedShown);
        speedLineOf_ = speedShown;
    }
    show(speedText, speedLine_);
}

void HudReadout::countCoins(const MainGameController& controller) {
    if (coinsFinal_) return;
    // Widened before subtracting, so the difference cannot overflow an int.
    long long coins = (long long)DatabaseSaver::Instance().Cash() - startCash_;
    if (controller.lvlCmplt) {
        // The completion paid the level's reward into the wallet as well.
        const int level = controller.levelIndex();
        // With 500 at the start, 1300 now and a reward of 700, 800 - 700 leaves 100 coins.
        if (level >= 0 && size_t(level) < controller.LevelReward.size())
            coins -= controller.LevelReward[size_t(level)];
        // Freezes the count, so that later wallet changes, such as a doubled reward, are not taken
        // for coins.
        coinsFinal_ = true;
    }
    coinsPickedUp = int(coins);
    show(coinsText, std::to_string(coinsPickedUp));
    show(levelCoinsText, std::to_string(coinsPickedUp));
}

void HudReadout::showOutcome(const MainGameController& controller) {
    // Rewritten on each update while the panel is visible, so a payment made meanwhile shows up.
    if (shown(completePanel)) show(walletText, std::to_string(DatabaseSaver::Instance().Cash()));
    // The reason is picked when the fail panel is first seen, and later changes to timeRemaining
    // do not alter it.
    if (!reasonShown_ && shown(failPanel)) {
        reasonShown_ = true;
        // The countdown fails the level once it has run out; the water fails it with time left.
        show(failReasonText, controller.timeRemaining <= 0 ? kTimeUp : kWater);
    }
}

void describe(engine::Type<HudReadout>& t) {
    t.field("speedText", &HudReadout::speedText)
        .field("coinsText", &HudReadout::coinsText)
        .field("levelCoinsText", &HudReadout::levelCoinsText)
        .field("walletText", &HudReadout::walletText)
        .field("failReasonText", &HudReadout::failReasonText)
        .field("failPanel", &HudReadout::failPanel)
        .field("completePanel", &HudReadout::completePanel)
        .field("levelOnly", &HudReadout::levelOnly)
        .field("speedShown", &HudReadout::speedShown)
        .field("coinsPickedUp", &HudReadout::coinsPickedUp);
}

}  // namespace game
