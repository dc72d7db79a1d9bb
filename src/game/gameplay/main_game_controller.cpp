/*
 * These are the shared helpers under the level controller's operations: they turn saved
 * preferences into usable indexes and volumes, find components on the current bus, start scene
 * loads and describe the class for reflection. The saved level and bus indexes pass through one
 * range check, while the per-level lists are checked separately because their lengths can differ
 * from that of Levels. A gap in the scene setup mostly leads to a warning and a skipped step or a
 * fallback value, so callers have to expect null results. Repeated warnings are filtered by a set
 * of texts that the controller keeps.
 */
#include "game/gameplay/main_game_controller.h"

#include <fmt/format.h>

#include <cmath>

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

// Starts out empty, so code that reads it has to allow for a null get(), as runningController
// does.
engine::Ref<MainGameController> MainGameController::instance;

// The result is 0 for an empty Levels too, so it does not prove that an entry exists. Code that
// indexes another per-level list with it needs its own bounds check, which levelEntry and
// hasLevelEntry provide.
int MainGameController::levelIndex() const {
    return savedIndex(keys::kLevelSelected, Levels.size(), "Levels");
}

int MainGameController::busIndex() const {
    return savedIndex(keys::kSelectedVehicle, PlayerCar.size(), "PlayerCar");
}

engine::GameObject* MainGameController::currentBus() const {
    // busIndex() gives 0 for an empty list, so without this check the next line would read past
    // the end of PlayerCar. The entry itself can still be null.
    if (PlayerCar.empty()) return nullptr;
    return PlayerCar[size_t(busIndex())].get();
}

int MainGameController::savedIndex(std::string_view key, size_t count,
                                   std::string_view listName) const {
    const int saved = runtime().prefs().getInt(key);
    // With 10 entries, 0 to 9 are returned as saved, while -1 and 10 fall through to the warning
    // and become 0. With no entries each saved value falls through.
    if (saved >= 0 && size_t(saved) < count) return saved;
    // The preference itself is left as it is, so each later read takes the same fallback; warnOnce
    // keeps that from filling the log.
    warnOnce(
        fmt::format("MainGameController on {}: saved \"{}\" = {} is outside {} ({} entries); "
                    "using index 0",
                    gameObject().path(), key, saved, listName, count));
    return 0;
}

engine::GameObject* MainGameController::levelEntry(
    const std::vector<engine::Ref<engine::GameObject>>& list, std::string_view listName,
    int index) const {
    // A null result has two causes: the list is too short, which is warned about here, or the
    // entry is unset or removed, which passes silently.
    if (!hasLevelEntry(list.size(), listName, index)) return nullptr;
    return list[size_t(index)].get();
}

// Takes the size instead of the list, so one check serves lists of any element type, for example
// LevelReward or levelTime. Index 5 in a list of 5 entries is already outside.
bool MainGameController::hasLevelEntry(size_t listSize, std::string_view listName,
                                       int index) const {
    if (index >= 0 && size_t(index) < listSize) return true;
    warnOnce(
        fmt::format("MainGameController on {}: {} has no entry for level index {} ({} "
                    "entries); skipped",
                    gameObject().path(), listName, index, listSize));
    return false;
}

// Covers both an empty PlayerCar and an entry that is unset or removed. onBus relies on the
// warning given here and adds its own only when a bus exists but lacks the component.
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

// Null means that there is no bus or that it has no such component. Either way the warning has
// already been given, so the caller only has to skip its step.
PassengersManager* MainGameController::busPassengers() const {
    return onBus<PassengersManager>("PassengersManager");
}

void MainGameController::setBusDrag(float drag) {
    // The value is written without a range check, and without a body nothing but the warning
    // happens.
    if (auto* body = onBus<engine::Rigidbody>("Rigidbody")) body->drag = drag;
}

void MainGameController::limitViewDistance(const engine::Ref<engine::GameObject>& rig,
                                           std::string_view rigName, float distance) {
    // An unset rig is passed over silently; only a rig that is set but has no camera is warned
    // about.
    if (!rig) return;
    if (auto* camera = findOn<engine::Camera>(*rig))
        camera->farClipPlane = distance;
    else
        warnOnce(fmt::format("MainGameController on {}: {} ({}) has no camera", gameObject().path(),
                             rigName, rig->path()));
}

void MainGameController::loadScene(const std::string& sceneName) {
    // Two fields work together here: LoadingSceneName refers to the object that carries the
    // loading-screen component, and LoadingScreen is the object that gets switched on.
    auto* screen = LoadingSceneName ? findOn<kits::LoadingScreen>(*LoadingSceneName) : nullptr;
    // Leaving before the switch keeps the loading object from being turned on without a scene name
    // to load. This goes to the log as an error on each failed call, not through warnOnce.
    if (!screen) {
        engine::log().error(fmt::format(
            "MainGameController on {}: cannot load scene \"{}\": LoadingSceneName holds no "
            "loading screen",
            gameObject().path(), sceneName));
        return;
    }
    // The name is set before the object is switched on, so whatever the screen does on activation
    // already finds it.
    screen->sceneName = sceneName;
    switchObject(LoadingScreen, true);
}

float MainGameController::savedVolume() const {
    const float saved = runtime().prefs().getFloat(keys::kSoundVolume);
    // NaN fails both comparisons and so reaches the correction below along with values that are
    // too low or too high.
    if (saved >= 0 && saved <= 1) return saved;
    // -0.5 becomes 0, 1.7 becomes 1 and NaN becomes 0. NaN needs its own test first: NaN < 0 is
    // false, so it would otherwise end up as full volume.
    const float used = std::isnan(saved) ? 0.0f : (saved < 0 ? 0.0f : 1.0f);
    warnOnce(fmt::format("MainGameController on {}: saved \"{}\" = {} is outside 0 to 1; using {}",
                         gameObject().path(), keys::kSoundVolume, saved, used));
    return used;
}

// The volume is passed on unclamped; savedVolume is what brings a stored value into 0 to 1. An
// unset Music is skipped without a warning.
void MainGameController::setMusicVolume(float volume) {
    if (!Music) return;
    if (auto* source = findOn<engine::AudioSource>(*Music))
        source->setVolume(volume);
    else
        warnOnce(fmt::format("MainGameController on {}: Music ({}) has no audio source",
                             gameObject().path(), Music->path()));
}

// clipName serves only the warning. Because it is part of the text, warnOnce reports each clip
// name separately when the audio source is missing.
void MainGameController::playOnController(const engine::ClipRef& clip, std::string_view clipName) {
    if (engine::AudioSource* source = audioSource.get())
        source->playOneShot(clip);
    else
        warnOnce(fmt::format("MainGameController on {}: no audio source to play {} on",
                             gameObject().path(), clipName));
}

// The wide parameter lets a caller pass a sum or a doubled amount without narrowing it to int
// first. An unset label is ignored.
void MainGameController::showCount(const engine::Ref<engine::Text>& label, long long value) const {
    if (label) label->text = std::to_string(value);
}

void MainGameController::reportUnsetFields() const {
    std::string unset;
    // Which fields count is decided by the kRequired marks in describe below, so a field added
    // there with the mark is covered here without further changes.
    for (std::string_view name : type().unsetRequiredFields(*this)) {
        if (!unset.empty()) unset += ", ";
        unset += name;
    }
    // All names go into one warning, separated by commas. It bypasses warnOnce, so each call logs
    // again.
    if (!unset.empty())
        engine::log().warning(fmt::format("MainGameController on {}: not set in the scene: {}",
                                          gameObject().path(), unset));
}

void MainGameController::warnOnce(const std::string& text) const {
    // insert reports true only for a text not yet in the set. A text that contains a changing
    // value counts as new each time, so a message from a per-frame path should hold only values
    // that stay the same. The set is mutable so that const lookups can warn too.
    if (warned_.insert(text).second) engine::log().warning(text);
}

// The warning is written on each failing call, since there is no controller whose set could filter
// it. That suits single events such as a trigger, and callers must still handle the null.
MainGameController* runningController(const engine::Component& caller) {
    MainGameController* controller = MainGameController::instance.get();
    if (!controller)
        engine::log().warning(fmt::format("{} on {}: no level controller is running",
                                          caller.type().name, caller.gameObject().path()));
    return controller;
}

// The scene's fields, each once; the required ones are what a level cannot do without.
void describe(engine::Type<MainGameController>& t) {
    using M = MainGameController;
    // kRequired marks the single references that reportUnsetFields checks. The per-level lists
    // carry no mark, since their entries are checked when they are used. The private audioSource
    // can be listed because this function is a friend of the class.
    t.field("PlayerCar", &M::PlayerCar)
        .field("Levels", &M::Levels)
        .field("LevelSpawnPoint", &M::LevelSpawnPoint)
        .field("lvlCmpltCams", &M::lvlCmpltCams)
        .field("LvlCutScens", &M::LvlCutScens)
        .field("LvlObj", &M::LvlObj)
        .field("levelCmpltPanel", &M::levelCmpltPanel, engine::kRequired)
        .field("levelFailPanel", &M::levelFailPanel, engine::kRequired)
        .field("SkipBtn", &M::SkipBtn, engine::kRequired)
        .field("SkipPanel", &M::SkipPanel, engine::kRequired)
        .field("SteeringSlctd", &M::SteeringSlctd, engine::kRequired)
        .field("ArrowSlctd", &M::ArrowSlctd, engine::kRequired)
        .field("LoadingScreen", &M::LoadingScreen, engine::kRequired)
        .field("mainCam", &M::mainCam, engine::kRequired)
        .field("StartBtn", &M::StartBtn)
        .field("TILTsLCTD", &M::TILTsLCTD, engine::kRequired)
        .field("GameCmpltPanel", &M::GameCmpltPanel, engine::kRequired)
        .field("GameplayBtns", &M::GameplayBtns, engine::kRequired)
        .field("LvlObjective", &M::LvlObjective, engine::kRequired)
        .field("Rewardpanel", &M::Rewardpanel, engine::kRequired)
        .field("DoubleRewardBtn", &M::DoubleRewardBtn, engine::kRequired)
        .field("slider1", &M::slider1, engine::kRequired)
        .field("audioSource", &M::audioSource)
        .field("LevelReward", &M::LevelReward)
        .field("levelTime", &M::levelTime)
        .field("x", &M::x)
        .field("LevelNo", &M::LevelNo)
        .field("LevelRewardText", &M::LevelRewardText, engine::kRequired)
        .field("TotalCashtext", &M::TotalCashtext, engine::kRequired)
        .field("timeText", &M::timeText, engine::kRequired)
        .field("LevelNoTxt", &M::LevelNoTxt, engine::kRequired)
        .field("LevelNoTxt2", &M::LevelNoTxt2, engine::kRequired)
        .field("Rewardtxt", &M::Rewardtxt, engine::kRequired)
        .field("LastCheckPoint", &M::LastCheckPoint, engine::kRequired)
        .field("RespawnBtn", &M::RespawnBtn, engine::kRequired)
        .field("LvlCmpltImg", &M::LvlCmpltImg, engine::kRequired)
        .field("TimerSOund", &M::TimerSOund, engine::kRequired)
        .field("IndicatorSound", &M::IndicatorSound, engine::kRequired)
        .field("reverseSound", &M::reverseSound)
        .field("Stones", &M::Stones)
        .field("Crane", &M::Crane)
        .field("Jeep", &M::Jeep)
        .field("Music", &M::Music, engine::kRequired)
        .field("SeatBeltSound", &M::SeatBeltSound, engine::kRequired)
        .field("LvlPickPointForNine", &M::LvlPickPointForNine)
        .field("LoadingSceneName", &M::LoadingSceneName, engine::kRequired)
        .field("Lvl5Stop1Cam", &M::Lvl5Stop1Cam, engine::kRequired)
        .field("lvl5Stop1", &M::lvl5Stop1, engine::kRequired)
        .field("Eng1", &M::Eng1, engine::kRequired)
        .field("Eng2", &M::Eng2, engine::kRequired)
        .field("PassengersWaitinglvl1", &M::PassengersWaitinglvl1, engine::kRequired)
        .field("timeRemaining", &M::timeRemaining)
        .field("timerIsRunning", &M::timerIsRunning)
        .field("sound", &M::sound, engine::kRequired)
        .field("HornSound", &M::HornSound, engine::kRequired)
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
