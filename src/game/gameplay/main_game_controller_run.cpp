// The level run: start-up, the end of the intro cut-scene and the countdown.

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/prefs/preference_store.h"
#include "game/ads/mervok_logs_handler.h"
#include "game/core/pref_keys.h"
#include "game/gameplay/camera_config.h"
#include "game/gameplay/main_game_controller.h"
#include "game/gameplay/passengers_manager.h"
#include "game/gameplay/scene_switches.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/driving_camera.h"

namespace game {

namespace {

// Levels with a start of their own.
constexpr int kLevelWithDropOff = 4;
// Level indices count from 0, so 4 is the level shown to the player as 5, and 8 the one shown as
// 9.
constexpr int kLevelSeatedAfterBoarding = 8;

constexpr float kWarningBelowSeconds = 20;

// "{0:00}" of a whole number held in a float: at least two digits, the sign before them.
std::string twoDigits(float whole) {
    // The sign stays out of the padded width: formatted directly, -5 would fill both places as
    // "-5", while this gives "-05".
    const std::string digits = fmt::format("{:02.0f}", std::fabs(whole));
    return whole < 0 ? "-" + digits : digits;
}

}  // namespace

void MainGameController::start() {
    reportUnsetFields();

    adManager = runtime().findObjectOfType<AdmobHandler>();
    if (adManager) adManager->HideMediunBanner();

    MervokLogsHandler::ShowLog("StrtGamePlay");

    // Only mode 0 picks out one cut-scene, bus and level; in other modes TestDriveBus places the
    // bus and timeRemaining keeps the value it already had.
    if (runtime().prefs().getInt(keys::kMode) == 0) {
        ActiveLevelCutScene();
        ActivePlayer();
        ActiveLevel();
        const int level = levelIndex();
        if (hasLevelEntry(levelTime.size(), "levelTime", level))
            timeRemaining = levelTime[size_t(level)];
    }

    instance = this;

    engine::Time::setTimeScale(1);

    audioSource = gameObject().getComponent<engine::AudioSource>();

    SOundCheck();
    CheckContorl();

    LevelNo = levelIndex() + 1;
    if (LevelNoTxt) LevelNoTxt->text = "LEVEL 0" + std::to_string(LevelNo);
    if (LevelNoTxt2) LevelNoTxt2->text = std::to_string(LevelNo);
}

void MainGameController::ActiveLevelCutScene() {
    for (size_t i = 0; i < Levels.size(); ++i) {
        const int level = levelIndex();
        if (!hasLevelEntry(LvlCutScens.size(), "LvlCutScens", int(i))) continue;
        if (int(i) == level)
            switchObject(LvlCutScens[i], true);
        else
            destroyObject(LvlCutScens[i]);
    }
}

// Destroys all buses but the chosen one, so later code can meet empty PlayerCar entries. The
// chosen bus is moved before it is switched on; without a spawn point it stays where the scene put
// it.
void MainGameController::ActivePlayer() {
    for (size_t i = 0; i < PlayerCar.size(); ++i) {
        if (int(i) != busIndex()) {
            destroyObject(PlayerCar[i]);
            continue;
        }
        engine::GameObject* bus = PlayerCar[i].get();
        if (!bus) continue;
        if (engine::GameObject* spawn =
                levelEntry(LevelSpawnPoint, "LevelSpawnPoint", levelIndex()))
            placeAt(*bus, spawn->transform());
        bus->setActive(true);
    }
}

void MainGameController::ActiveLevel() {
    for (size_t i = 0; i < Levels.size(); ++i) {
        if (int(i) == levelIndex())
            switchObject(Levels[i], true);
        else
            destroyObject(Levels[i]);
    }
}

void MainGameController::OnEndCutScene() {
    for (size_t i = 0; i < PlayerCar.size(); ++i) {
        // An index outside the list, or an empty entry, matches nothing: the main camera,
        // objective and seated passengers are then not switched on, yet the switches after the
        // loop still run.
        if (int(i) != busIndex() || !PlayerCar[i]) continue;
        engine::GameObject& bus = *PlayerCar[i];
        const int level = levelIndex();
        switchObject(mainCam, true);
        switchObject(LvlObjective, true);
        ShowMedBanner();
        if (engine::GameObject* objects = levelEntry(LvlObj, "LvlObj", level))
            objects->setActive(true);
        // At index 8 the seats are left as they are; the other levels start with the passengers
        // seated.
        if (level != kLevelSeatedAfterBoarding) {
            if (auto* passengers = findOn<PassengersManager>(bus))
                passengers->OnCharactersSittingInBus();
            else
                warnMissingOnBus(bus, "PassengersManager");
        }
        if (auto* framing = findOn<Camera_Config>(bus))
            framing->setEnabled(true);
        else
            warnMissingOnBus(bus, "Camera_Config");
        followWithDrivingCamera(bus);
    }

    switchObject(Jeep, true);
    switchObject(LvlPickPointForNine, true);
    switchObject(Crane, true);

    if (levelIndex() == kLevelWithDropOff) switchObject(lvl5Stop1, true);
}

void MainGameController::followWithDrivingCamera(engine::GameObject& bus) {
    auto* camera = mainCam ? findOn<kits::DrivingCamera>(*mainCam) : nullptr;
    if (!camera) {
        warnOnce(fmt::format("MainGameController on {}: mainCam holds no driving camera",
                             gameObject().path()));
        return;
    }
    if (auto* car = findOn<kits::CarController>(bus))
        camera->follow(*car);
    else
        warnMissingOnBus(bus, "car controller");
}

void MainGameController::StartTimer() {
    timerIsRunning = true;
}

void MainGameController::update() {
    if (!timerIsRunning) return;
    // Expiry is acted on one frame late: with 0.01 s left and a frame of 0.02 s the value drops to
    // -0.01 and shows 00:00, and the next frame fails the level.
    if (timeRemaining > 0) {
        timeRemaining -= engine::Time::deltaTime();
        DisplayTime(timeRemaining);
        // LevelComplete stops the timer, but StartTimer can set it running again; lvlCmplt keeps
        // the warning silent then.
        if (timeRemaining < kWarningBelowSeconds && timeRemaining > 0 && !lvlCmplt)
            switchObject(TimerSOund, true);
    } else {
        // LevelFailed returns at once on a completed level without stopping the timer, so the
        // lines below end the countdown in either case.
        LevelFailed();
        timeRemaining = 0;
        timerIsRunning = false;
    }
}

void MainGameController::DisplayTime(float seconds) {
    // The extra second makes a started second count in full: 149.98 s shows 02:30 and 0.5 s shows
    // 00:01, so 00:00 appears only once the time has dropped below 0.
    const float t = seconds + 1;
    const float minutes = std::floor(t / 60);
    const float secs = std::floor(std::fmod(t, 60.0f));
    engine::Text* text = timeText.get();
    if (!text) return;
    // The string is rebuilt only when the minute or second changes. The empty check forces the
    // first build, and comparing the label's own text restores it if something else wrote to it.
    const bool same = minutes == shownMinutes_ && secs == shownSeconds_ && !shownTime_.empty();
    if (same && text->text == shownTime_) return;
    if (!same) {
        shownTime_ = twoDigits(minutes) + ":" + twoDigits(secs);
        shownMinutes_ = minutes;
        shownSeconds_ = secs;
    }
    text->text = shownTime_;
}

}  // namespace game
