/*
 * Drives the menu scene from boot to a chosen level by finding buttons through component fields,
 * pressing them and running frames until the next screen appears. boot() or waitForMenu() brings
 * the menu up, openLevelList() clears one screen after another until the level list shows, and
 * startLevel() needs that open list to pick a level. Failures come back as a line of text, and an
 * empty string means success. Objects that a wait looks at are held through engine::Ref, so one
 * destroyed while frames run reads as empty.
 */
#include "app/play/menu_driver.h"

#include <fmt/format.h>

#include "app/assets.h"
#include "app/play/headless_play.h"
#include "app/play/play_buttons.h"
#include "app/play/play_session.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/prefs/preference_store.h"
#include "game/core/pref_keys.h"
#include "game/gameplay/main_game_controller.h"
#include "game/menu/daily_bonus.h"
#include "game/menu/levels_data.h"
#include "game/menu/my_menu.h"
#include "game/menu/selection_manager.h"

namespace app {

namespace {

// The loading screens take a second or so; the boot scene's also waits for the ad networks.
constexpr double kSceneWait = 30;
// An interstitial with its loading overlay before it, or its failure to show.
constexpr double kAdWait = 60;
// The garage's fake loading panel runs a few seconds.
constexpr double kFakeLoadingWait = 30;
// Screens that only switch panels.
constexpr double kSwitchWait = 2;
// More screens than the menu has between its opening and its level list: a loop means a
// panel the run cannot leave.
constexpr int kMostScreens = 12;

std::string panelName(const engine::Ref<engine::GameObject>& panel, const char* field) {
    const engine::GameObject* o = panel.get();
    return o ? fmt::format("{} ({})", field, o->path()) : std::string(field);
}

}  // namespace

std::string MenuDriver::boot() {
    if (std::string error = runtime_.loadSceneNow(kBootScene); !error.empty()) return error;
    runtime_.frame();
    return waitForMenu("the boot scene");
}

// `after` only words the timeout message. The condition asks for the MyMenu component and not for
// a scene name, so the wait ends as soon as menu() finds one.
std::string MenuDriver::waitForMenu(const std::string& after) {
    if (std::string problem = runFramesUntil(
            runtime_, [this] { return menu() != nullptr; }, kSceneWait,
            fmt::format("the menu scene after {}", after));
        !problem.empty())
        return problem;
    // The panels the menu's start switched on start in the next frame.
    runtime_.frame();
    return {};
}

// Each pass deals with one screen and fetches the menu again, because the handlers run frames in
// which it may go away. The order of the tests decides when several panels are on: privacy and the
// daily bonus come before the list, and the main menu comes last.
std::string MenuDriver::openLevelList() {
    for (int screen = 0; screen < kMostScreens; ++screen) {
        game::MyMenu* m = menu();
        if (!m) return "the menu scene is gone";
        std::string problem;
        if (shown(m->PrivacyPanel))
            problem = acceptPrivacy(*m);
        else if (shown(m->DailyBonusPanel))
            problem = claimDailyReward(*m);
        else if (shown(m->LvlsPanel))
            return {};
        else if (shown(m->GaragePanel))
            problem = chooseLevelPlay(*m);
        else if (shown(m->MenuPanel))
            problem = leaveMainMenu(*m);
        else
            return "the menu shows none of MyMenu's PrivacyPanel, DailyBonusPanel, LvlsPanel, "
                   "GaragePanel and MenuPanel";
        if (!problem.empty()) return problem;
    }
    // The pass that sees the list counts too: eleven screens and then the list succeed on pass
    // twelve, while a twelfth handled screen ends here even if it opened the list.
    return fmt::format("the menu did not reach its level list in {} screens", kMostScreens);
}

// No field names the accept button, so it is found by the operation its click calls; the string
// has to match the scene's wiring, odd capitals included.
std::string MenuDriver::acceptPrivacy(game::MyMenu& m) {
    engine::Ref<game::MyMenu> watched(&m);
    if (std::string problem = press(buttonCalling(m.PrivacyPanel, "MyMenu.PrivacyPanel", "aCCEPT"));
        !problem.empty())
        return problem;
    // A menu that has gone also ends this wait without a problem; the next pass of openLevelList()
    // then reports it.
    return runFramesUntil(
        runtime_,
        [watched] {
            const game::MyMenu* now = watched.get();
            return !now || !shown(now->PrivacyPanel);
        },
        kSwitchWait,
        fmt::format("{} closing after its accept button",
                    panelName(m.PrivacyPanel, "MyMenu.PrivacyPanel")));
}

// The due day's claim button is the one the calendar shows; a day that pays coins opens a
// pop-up, which closes before the calendar does (behind an interstitial).
std::string MenuDriver::claimDailyReward(game::MyMenu& m) {
    // The calendar is searched for in the whole runtime, as no MyMenu field leads to it here.
    auto* calendar = runtime_.findObjectOfType<game::DailyBonus>();
    if (!calendar)
        return fmt::format("{} is open but the menu has no DailyBonus calendar",
                           panelName(m.DailyBonusPanel, "MyMenu.DailyBonusPanel"));
    engine::Ref<game::DailyBonus> watched(calendar);
    // Only the first visible claim button is pressed. When none is visible the loop ends without a
    // problem and the calendar is simply closed.
    for (size_t day = 0; day < calendar->ClaimBtns.size(); ++day) {
        if (!shown(calendar->ClaimBtns[day])) continue;
        if (std::string problem = press(
                buttonOn(calendar->ClaimBtns[day], fmt::format("DailyBonus.ClaimBtns[{}]", day)));
            !problem.empty())
            return problem;
        break;
    }
    // `calendar` is a plain pointer and the press ran game code, so the reference has to be tested
    // before the pointer is read again.
    if (!watched) return "the DailyBonus calendar is gone";
    if (shown(calendar->rEwardPanel))
        if (std::string problem =
                press(buttonClosing(calendar->rEwardPanel, "DailyBonus.rEwardPanel"));
            !problem.empty())
            return problem;
    if (std::string problem = press(buttonOn(calendar->CloseBtn, "DailyBonus.CloseBtn"));
        !problem.empty())
        return problem;
    engine::Ref<game::MyMenu> menuWatched(&m);
    // The interstitial is why this wait gets 60 seconds where the privacy panel gets 2.
    return runFramesUntil(
        runtime_,
        [menuWatched] {
            const game::MyMenu* now = menuWatched.get();
            return !now || !shown(now->DailyBonusPanel);
        },
        kAdWait,
        fmt::format("{} closing after DailyBonus.CloseBtn",
                    panelName(m.DailyBonusPanel, "MyMenu.DailyBonusPanel")));
}

// The garage has to be on as soon as the press returns: no frame is run here before the check, so
// a panel that opened a frame later would count as a failure.
std::string MenuDriver::leaveMainMenu(game::MyMenu& m) {
    if (std::string problem =
            press(buttonCalling(m.MenuPanel, "MyMenu.MenuPanel", "OnClickmenuStart"));
        !problem.empty())
        return problem;
    if (!shown(m.GaragePanel))
        return fmt::format("the start button did not open {}",
                           panelName(m.GaragePanel, "MyMenu.GaragePanel"));
    return {};
}

// The garage's fake loading covers it first; the bus shown is the saved one, which is owned.
std::string MenuDriver::chooseLevelPlay(game::MyMenu& m) {
    engine::Ref<game::MyMenu> watched(&m);
    // When the loading panel is already off, the condition holds at once and no frame is spent.
    if (std::string problem = runFramesUntil(
            runtime_,
            [watched] {
                const game::MyMenu* now = watched.get();
                return !now || !shown(now->FakeLoading);
            },
            kFakeLoadingWait,
            fmt::format("the end of {}", panelName(m.FakeLoading, "MyMenu.FakeLoading")));
        !problem.empty())
        return problem;
    // The wait also ends when the menu is destroyed. This test tells the two endings apart, and
    // `m` may be read below only because of it.
    if (!watched) return "the menu scene is gone";
    auto* garage = runtime_.findObjectOfType<game::SelectionManager>();
    if (!garage)
        return fmt::format("{} is open but the menu has no SelectionManager",
                           panelName(m.GaragePanel, "MyMenu.GaragePanel"));
    // The bus is confirmed before the mode button is pressed; a problem with either press ends the
    // step.
    if (std::string problem = press(buttonOn(garage->SelectBtn, "SelectionManager.SelectBtn"));
        !problem.empty())
        return problem;
    constexpr double kLevelPlayMode = 0;
    // The operation name alone may fit several mode buttons, so the argument 0 takes part in the
    // search.
    if (std::string problem = press(
            buttonCalling(m.GaragePanel, "MyMenu.GaragePanel", "OnClickMode", kLevelPlayMode));
        !problem.empty())
        return problem;
    if (!shown(m.LvlsPanel))
        return fmt::format("the level play mode button did not open {}",
                           panelName(m.LvlsPanel, "MyMenu.LvlsPanel"));
    // The level list starts in the next frame.
    runtime_.frame();
    return {};
}

// `index` counts from zero while the lock message counts from one: index 4 presses Levels[4] and
// is reported as level 5.
std::string MenuDriver::startLevel(int index) {
    engine::Runtime& runtime = runtime_;
    game::MyMenu* m = menu();
    if (!m) return "the menu scene is gone";
    game::LevelsData* list =
        m->LvlsPanel ? m->LvlsPanel->getComponent<game::LevelsData>() : nullptr;
    if (!list)
        return fmt::format("{} holds no LevelsData", panelName(m->LvlsPanel, "MyMenu.LvlsPanel"));
    const std::string field = fmt::format("LevelsData.Levels[{}]", index);
    // The cast turns a negative index into a huge number, so this one comparison refuses -1 as
    // well as an index past the end.
    if (size_t(index) >= list->Levels.size())
        return fmt::format("{}: the level list has {} level buttons", field, list->Levels.size());
    if (std::string problem = press(buttonOn(list->Levels[size_t(index)], field));
        !problem.empty()) {
        // The saved value is read only after the press has failed, to explain the failure; it does
        // not decide whether the level is tried.
        if (runtime.prefs().getInt(game::keys::levels(index)) != 1)
            problem += fmt::format(" (level {} is locked: \"{}\" is not 1)", index + 1,
                                   game::keys::levels(index));
        return problem;
    }
    if (std::string problem = press(buttonOn(list->NEXT, "LevelsData.NEXT")); !problem.empty())
        return problem;
    // NEXT leads through an interstitial and then a loading screen, so both limits are added: 60 +
    // 30 = 90 seconds.
    return runFramesUntil(
        runtime_,
        [&runtime] {
            // The scene's name first: the component search scans every component of the run.
            const engine::Scene* scene = runtime.activeScene();
            return scene && scene->name() == kGameplayScene &&
                   runtime.findObjectOfType<game::MainGameController>(true) != nullptr;
        },
        kAdWait + kSceneWait, "the gameplay scene after LevelsData.NEXT");
}

}  // namespace app
