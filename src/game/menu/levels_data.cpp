#include "game/menu/levels_data.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "game/ads/mervok_logs_handler.h"
#include "game/core/pref_keys.h"
#include "game/gameplay/scene_switches.h"
#include "game/menu/my_menu.h"
#include "kits/scene_loader/loading_screen.h"

namespace game {

namespace {

constexpr const char* kGameplayScene = "OffroadBusGamePlay";

// "Mode" of level play: the gameplay scene sets up the saved level only in this mode.
constexpr int kLevelPlayMode = 0;

}  // namespace

void LevelsData::start() {
    runtime().prefs().setInt(keys::levels(0), 1);
    CheckLevel();
}

// The list is shown before its start: level 0 is unlocked here too, or the first open of the
// list would draw it locked for a frame.
void LevelsData::onEnable() {
    switchObject(NEXT, false);
    runtime().prefs().setInt(keys::levels(0), 1);
    CheckLevel();
}

void LevelsData::showLock(engine::Image& lock, bool on) {
    lock.setEnabled(on);
    for (engine::Text* words : lock.gameObject().getComponentsInChildren<engine::Text>(true))
        words->setEnabled(on);
}

// A level once shown unlocked keeps its button interactable while the panel lives.
void LevelsData::CheckLevel() {
    for (size_t i = 0; i < Levels.size(); ++i) {
        const int level = int(i);
        const bool unlocked = runtime().prefs().getInt(keys::levels(level)) == 1;
        engine::Image* lock = entryOf(*this, warn_, "lockImage", lockImage, level);
        if (unlocked) {
            if (lock) showLock(*lock, false);
            engine::Button* button = Levels[i] ? findOn<engine::Button>(*Levels[i]) : nullptr;
            if (button)
                button->interactable = true;
            else if (Levels[i])
                warn_(fmt::format("{}: Levels[{}] ({}) has no button", describeOwner(*this), level,
                                  Levels[i]->path()));
        } else if (lock) {
            showLock(*lock, true);
        }
        if (i < completedMark.size())
            switchObject(completedMark[i], runtime().prefs().getInt(keys::levels(level + 1)) == 1);
    }
}

void LevelsData::LevelClick(int x) {
    runtime().prefs().setInt(keys::kLevelSelected, x);
    MervokLogsHandler::ShowLog("SlctdLvl" + std::to_string(x));
    switchObject(NEXT, true);
    for (size_t i = 0; i < Levels.size(); ++i)
        if (engine::GameObject* highlight = entryOf(*this, warn_, "ClickedLvl", ClickedLvl, int(i)))
            highlight->setActive(int(i) == x);
}

void LevelsData::next() {
    if (AdmobHandler* ads = menuAdManager())
        ads->PlayIntAd(Callback::bind(*this, "AfterAdActiveLoading"), false);
}

// The loading screen loads when it first starts, which is after this returns: the name set
// after the activation is the one loaded.
void LevelsData::AfterAdActiveLoading() {
    if (AdmobHandler* ads = menuAdManager()) ads->ShowMediumBannerAd();
    switchObject(LoadingCanvas, true);
    auto* screen = loadingSceneName ? findOn<kits::LoadingScreen>(*loadingSceneName) : nullptr;
    if (!screen) {
        engine::log().error(
            fmt::format("{}: cannot load scene \"{}\": loadingSceneName holds no loading screen",
                        describeOwner(*this), kGameplayScene));
        return;
    }
    // A level is started from here: a test drive chosen before must not carry its mode over.
    runtime().prefs().setInt(keys::kMode, kLevelPlayMode);
    screen->sceneName = kGameplayScene;
}

void describe(engine::Type<LevelsData>& t) {
    using L = LevelsData;
    t.field("Levels", &L::Levels)
        .field("ClickedLvl", &L::ClickedLvl)
        .field("lockImage", &L::lockImage)
        .field("LoadingCanvas", &L::LoadingCanvas)
        .field("NEXT", &L::NEXT)
        .field("loadingSceneName", &L::loadingSceneName)
        .field("completedMark", &L::completedMark)
        .operation("CheckLevel", &L::CheckLevel)
        .operation("LevelClick", &L::LevelClick)
        .operation("next", &L::next)
        .operation("AfterAdActiveLoading", &L::AfterAdActiveLoading);
}

}  // namespace game
