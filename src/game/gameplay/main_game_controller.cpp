#include "game/gameplay/main_game_controller.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/camera.h"
#include "game/core/pref_keys.h"
#include "game/gameplay/passengers_manager.h"
#include "game/gameplay/scene_switches.h"
#include "kits/scene_loader/loading_screen.h"

namespace game {

engine::Ref<MainGameController> MainGameController::instance;

int MainGameController::levelIndex() const {
    return savedIndex(keys::kLevelSelected, Levels.size(), "Levels");
}

int MainGameController::busIndex() const {
    return savedIndex(keys::kSelectedVehicle, PlayerCar.size(), "PlayerCar");
}

engine::GameObject* MainGameController::currentBus() const {
    if (PlayerCar.empty()) return nullptr;
    return PlayerCar[size_t(busIndex())].get();
}

int MainGameController::savedIndex(std::string_view key, size_t count,
                                   std::string_view listName) const {
    const int saved = runtime().prefs().getInt(key);
    if (saved >= 0 && size_t(saved) < count) return saved;
    warnOnce(
        fmt::format("MainGameController on {}: saved \"{}\" = {} is outside {} ({} entries); "
                    "using index 0",
                    gameObject().path(), key, saved, listName, count));
    return 0;
}

engine::GameObject* MainGameController::levelEntry(
    const std::vector<engine::Ref<engine::GameObject>>& list, std::string_view listName,
    int index) const {
    if (!hasLevelEntry(list.size(), listName, index)) return nullptr;
    return list[size_t(index)].get();
}

bool MainGameController::hasLevelEntry(size_t listSize, std::string_view listName,
                                       int index) const {
    if (index >= 0 && size_t(index) < listSize) return true;
    warnOnce(
        fmt::format("MainGameController on {}: {} has no entry for level index {} ({} "
                    "entries); skipped",
                    gameObject().path(), listName, index, listSize));
    return false;
}

engine::GameObject* MainGameController::busOrWarn() const {
    engine::GameObject* bus = currentBus();
    if (!bus)
        warnOnce(fmt::format("MainGameController on {}: there is no bus at PlayerCar[{}]",
                             gameObject().path(), busIndex()));
    return bus;
}

void MainGameController::warnMissingOnBus(const engine::GameObject& bus,
                                          std::string_view what) const {
    warnOnce(fmt::format("MainGameController on {}: the bus {} has no {}", gameObject().path(),
                         bus.path(), what));
}

PassengersManager* MainGameController::busPassengers() const {
    return onBus<PassengersManager>("PassengersManager");
}

void MainGameController::setBusDrag(float drag) {
    if (auto* body = onBus<engine::Rigidbody>("Rigidbody")) body->drag = drag;
}

void MainGameController::limitViewDistance(const engine::Ref<engine::GameObject>& rig,
                                           std::string_view rigName, float distance) {
    if (!rig) return;
    if (auto* camera = findOn<engine::Camera>(*rig))
        camera->farClipPlane = distance;
    else
        warnOnce(fmt::format("MainGameController on {}: {} ({}) has no camera", gameObject().path(),
                             rigName, rig->path()));
}

void MainGameController::loadScene(const std::string& sceneName) {
    auto* screen = LoadingSceneName ? findOn<kits::LoadingScreen>(*LoadingSceneName) : nullptr;
    if (!screen) {
        engine::log().error(fmt::format(
            "MainGameController on {}: cannot load scene \"{}\": LoadingSceneName holds no "
            "loading screen",
            gameObject().path(), sceneName));
        return;
    }
    screen->sceneName = sceneName;
    switchObject(LoadingScreen, true);
}

float MainGameController::savedVolume() const {
    const float saved = runtime().prefs().getFloat(keys::kSoundVolume);
    if (saved >= 0 && saved <= 1) return saved;
    const float used = std::isnan(saved) ? 0.0f : (saved < 0 ? 0.0f : 1.0f);
    warnOnce(fmt::format("MainGameController on {}: saved \"{}\" = {} is outside 0 to 1; using {}",
                         gameObject().path(), keys::kSoundVolume, saved, used));
    return used;
}

void MainGameController::setMusicVolume(float volume) {
    if (!Music) return;
    if (auto* source = findOn<engine::AudioSource>(*Music))
        source->setVolume(volume);
    else
        warnOnce(fmt::format("MainGameController on {}: Music ({}) has no audio source",
                             gameObject().path(), Music->path()));
}

void MainGameController::playOnController(const engine::ClipRef& clip, std::string_view clipName) {
    if (engine::AudioSource* source = audioSource.get())
        source->playOneShot(clip);
    else
        warnOnce(fmt::format("MainGameController on {}: no audio source to play {} on",
                             gameObject().path(), clipName));
}

void MainGameController::showCount(const engine::Ref<engine::Text>& label, long long value) const {
    if (label) label->text = std::to_string(value);
}

void MainGameController::reportUnsetFields() const {
    // A handle to an object the level load left out was set in the scene all the same.
    auto isSet = [](const auto& field) {
        if constexpr (requires { field.isSet(); })
            return field.isSet();
        else
            return bool(field);
    };
    const std::pair<const char*, bool> needed[] = {
        {"levelCmpltPanel", isSet(levelCmpltPanel)},
        {"levelFailPanel", isSet(levelFailPanel)},
        {"SkipBtn", isSet(SkipBtn)},
        {"SkipPanel", isSet(SkipPanel)},
        {"SteeringSlctd", isSet(SteeringSlctd)},
        {"ArrowSlctd", isSet(ArrowSlctd)},
        {"LoadingScreen", isSet(LoadingScreen)},
        {"mainCam", isSet(mainCam)},
        {"TILTsLCTD", isSet(TILTsLCTD)},
        {"GameCmpltPanel", isSet(GameCmpltPanel)},
        {"GameplayBtns", isSet(GameplayBtns)},
        {"LvlObjective", isSet(LvlObjective)},
        {"Rewardpanel", isSet(Rewardpanel)},
        {"DoubleRewardBtn", isSet(DoubleRewardBtn)},
        {"slider1", isSet(slider1)},
        {"LevelRewardText", isSet(LevelRewardText)},
        {"TotalCashtext", isSet(TotalCashtext)},
        {"timeText", isSet(timeText)},
        {"LevelNoTxt", isSet(LevelNoTxt)},
        {"LevelNoTxt2", isSet(LevelNoTxt2)},
        {"Rewardtxt", isSet(Rewardtxt)},
        {"LastCheckPoint", isSet(LastCheckPoint)},
        {"RespawnBtn", isSet(RespawnBtn)},
        {"LvlCmpltImg", isSet(LvlCmpltImg)},
        {"TimerSOund", isSet(TimerSOund)},
        {"IndicatorSound", isSet(IndicatorSound)},
        {"Music", isSet(Music)},
        {"SeatBeltSound", isSet(SeatBeltSound)},
        {"LoadingSceneName", isSet(LoadingSceneName)},
        {"Lvl5Stop1Cam", isSet(Lvl5Stop1Cam)},
        {"lvl5Stop1", isSet(lvl5Stop1)},
        {"Eng1", isSet(Eng1)},
        {"Eng2", isSet(Eng2)},
        {"PassengersWaitinglvl1", isSet(PassengersWaitinglvl1)},
        {"sound", isSet(sound)},
        {"HornSound", isSet(HornSound)},
    };
    std::string unset;
    for (const auto& [name, set] : needed) {
        if (set) continue;
        if (!unset.empty()) unset += ", ";
        unset += name;
    }
    if (!unset.empty())
        engine::log().warning(fmt::format("MainGameController on {}: not set in the scene: {}",
                                          gameObject().path(), unset));
}

void MainGameController::warnOnce(const std::string& text) const {
    if (warned_.insert(text).second) engine::log().warning(text);
}

MainGameController* runningController(const engine::Component& caller) {
    MainGameController* controller = MainGameController::instance.get();
    if (!controller)
        engine::log().warning(fmt::format("{} on {}: no level controller is running",
                                          caller.type().name, caller.gameObject().path()));
    return controller;
}

void describe(engine::Type<MainGameController>& t) {
    using M = MainGameController;
    t.field("PlayerCar", &M::PlayerCar)
        .field("Levels", &M::Levels)
        .field("LevelSpawnPoint", &M::LevelSpawnPoint)
        .field("lvlCmpltCams", &M::lvlCmpltCams)
        .field("LvlCutScens", &M::LvlCutScens)
        .field("LvlObj", &M::LvlObj)
        .field("levelCmpltPanel", &M::levelCmpltPanel)
        .field("levelFailPanel", &M::levelFailPanel)
        .field("SkipBtn", &M::SkipBtn)
        .field("SkipPanel", &M::SkipPanel)
        .field("SteeringSlctd", &M::SteeringSlctd)
        .field("ArrowSlctd", &M::ArrowSlctd)
        .field("LoadingScreen", &M::LoadingScreen)
        .field("mainCam", &M::mainCam)
        .field("StartBtn", &M::StartBtn)
        .field("TILTsLCTD", &M::TILTsLCTD)
        .field("GameCmpltPanel", &M::GameCmpltPanel)
        .field("GameplayBtns", &M::GameplayBtns)
        .field("LvlObjective", &M::LvlObjective)
        .field("Rewardpanel", &M::Rewardpanel)
        .field("DoubleRewardBtn", &M::DoubleRewardBtn)
        .field("slider1", &M::slider1)
        .field("audioSource", &M::audioSource)
        .field("LevelReward", &M::LevelReward)
        .field("levelTime", &M::levelTime)
        .field("x", &M::x)
        .field("LevelNo", &M::LevelNo)
        .field("LevelRewardText", &M::LevelRewardText)
        .field("TotalCashtext", &M::TotalCashtext)
        .field("timeText", &M::timeText)
        .field("LevelNoTxt", &M::LevelNoTxt)
        .field("LevelNoTxt2", &M::LevelNoTxt2)
        .field("Rewardtxt", &M::Rewardtxt)
        .field("LastCheckPoint", &M::LastCheckPoint)
        .field("RespawnBtn", &M::RespawnBtn)
        .field("LvlCmpltImg", &M::LvlCmpltImg)
        .field("TimerSOund", &M::TimerSOund)
        .field("IndicatorSound", &M::IndicatorSound)
        .field("reverseSound", &M::reverseSound)
        .field("Stones", &M::Stones)
        .field("Crane", &M::Crane)
        .field("Jeep", &M::Jeep)
        .field("Music", &M::Music)
        .field("SeatBeltSound", &M::SeatBeltSound)
        .field("LvlPickPointForNine", &M::LvlPickPointForNine)
        .field("LoadingSceneName", &M::LoadingSceneName)
        .field("Lvl5Stop1Cam", &M::Lvl5Stop1Cam)
        .field("lvl5Stop1", &M::lvl5Stop1)
        .field("Eng1", &M::Eng1)
        .field("Eng2", &M::Eng2)
        .field("PassengersWaitinglvl1", &M::PassengersWaitinglvl1)
        .field("timeRemaining", &M::timeRemaining)
        .field("timerIsRunning", &M::timerIsRunning)
        .field("sound", &M::sound)
        .field("HornSound", &M::HornSound)
        .field("lvlCmplt", &M::lvlCmplt)
        .field("doubleRewardPaid", &M::doubleRewardPaid)
        .field("adManager", &M::adManager);

    // Level run.
    t.operation("ActiveLevelCutScene", &M::ActiveLevelCutScene)
        .operation("ActivePlayer", &M::ActivePlayer)
        .operation("ActiveLevel", &M::ActiveLevel)
        .operation("OnEndCutScene", &M::OnEndCutScene)
        .operation("StartTimer", &M::StartTimer)
        .operation("DisplayTime", &M::DisplayTime);
    // Level outcome and rewards.
    t.operation("LevelComplete", &M::LevelComplete)
        .operation("LvlFinished", &M::LvlFinished)
        .operation("AdShow", &M::AdShow)
        .operation("LevelFailed", &M::LevelFailed)
        .operation("PlayAdAfterLevelFail", &M::PlayAdAfterLevelFail)
        .operation("DoubleReward", &M::DoubleReward)
        .operation("AddDoubleCash", &M::AddDoubleCash)
        .operation("SkipLevel", &M::SkipLevel)
        .operation("OnClickSkipLevel", &M::OnClickSkipLevel)
        .operation("NextAfterSkip", &M::NextAfterSkip)
        .operation("Next", &M::Next)
        .operation("Restart", &M::Restart)
        .operation("BackToHome", &M::BackToHome)
        .operation("GoToHome", &M::GoToHome)
        .operation("GoToHomefROMTESTdRIVE", &M::GoToHomefROMTESTdRIVE)
        .operation("Respawn", &M::Respawn);
    // In-play settings and sounds.
    t.operation("SOundCheck", &M::SOundCheck)
        .operation("OnSoundValueChanged", &M::OnSoundValueChanged)
        .operation("CheckContorl", &M::CheckContorl)
        .operation("ArrowCntroller", &M::ArrowCntroller)
        .operation("SteeringController", &M::SteeringController)
        .operation("OnClicktILT", &M::OnClicktILT)
        .operation("OnClickPause", &M::OnClickPause)
        .operation("AfterAdOfPause", &M::AfterAdOfPause)
        .operation("OnResume", &M::OnResume)
        .operation("PlYsOUND", &M::PlYsOUND)
        .operation("PlayHorn", &M::PlayHorn)
        .operation("PlayIndicatorSound", &M::PlayIndicatorSound)
        .operation("StopIndicatorSound", &M::StopIndicatorSound)
        .operation("PlaySafetySound", &M::PlaySafetySound)
        .operation("StartAfetySound", &M::StartAfetySound)
        .operation("ResetMusicVolume", &M::ResetMusicVolume)
        .operation("ShowMedBanner", &M::ShowMedBanner)
        .operation("CloseMedBanner", &M::CloseMedBanner)
        .operation("PlayAd", &M::PlayAd);
    // Stops.
    t.operation("Level1End", &M::Level1End)
        .operation("ActiveCurrentBuspassengers", &M::ActiveCurrentBuspassengers)
        .operation("ActiveCurrentBusWorker", &M::ActiveCurrentBusWorker)
        .operation("OffDoorCurrentBus", &M::OffDoorCurrentBus)
        .operation("ONReachStop1", &M::ONReachStop1)
        .operation("ActiveNextStopLvl5", &M::ActiveNextStopLvl5);
}

}  // namespace game
