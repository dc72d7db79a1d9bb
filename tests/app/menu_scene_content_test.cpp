// The menu scene as committed: every controller field set, every button wired to an operation
// that takes what it is given, and every panel a player can open with a button that leaves it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_aliases.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/activation_events.h"
#include "engine/ui/widgets.h"
#include "game/camera/orbital_camera.h"
#include "game/camera/touch_orbit_cam.h"
#include "game/core/coin_text_animator.h"
#include "game/menu/daily_bonus.h"
#include "game/menu/fake_loading.h"
#include "game/menu/levels_data.h"
#include "game/menu/my_menu.h"
#include "game/menu/selection_manager.h"
#include "game/register_types.h"
#include "kits/scene_loader/loading_screen.h"
#include "scene_content_checks.h"
#include "support/process.h"

namespace app {
namespace {

// The sizes the scene's parallel lists must have. The reward tables further down are also sized by
// kDays and follow its order.
constexpr size_t kLevels = 11;
constexpr size_t kBuses = 5;
constexpr size_t kDays = 7;

// GoogleTest calls SetUpTestSuite once for the whole suite, so the tests share one built scene.
// They only read it; a test that changed it could alter what later ones see.
class MenuSceneContent : public BuiltSceneContent {
  protected:
    static void SetUpTestSuite() { buildScene(kMenuScene); }

    // Finds the scene's single component of a type. A second one is recorded as a failure and the
    // test goes on with the first; with none, at(0) throws, which ends the test instead of handing
    // out a bad reference.
    template <class T>
    static T& only() {
        const std::vector<T*> found = everywhere<T>();
        EXPECT_EQ(found.size(), 1u);
        return *found.at(0);
    }
    static engine::GameObject& at(const std::string& path) {
        engine::GameObject* found = scene_->find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
};

TEST_F(MenuSceneContent, EveryControllerHasEveryFieldSet) {
    const game::MyMenu& menu = only<game::MyMenu>();
    expectEveryFieldSet(menu, {"instance", "RewardAmount", "amount", "AS", "admanager",
                               "MenuToGarage", "GarageToMenu"});
    expectEveryFieldSet(only<game::LevelsData>(), {});
    expectEveryFieldSet(only<game::SelectionManager>(),
                        {"instance", "i", "AS", "SelectedCarIndex", "freecoin"});
    expectEveryFieldSet(only<game::DailyBonus>(), {"rewardAmount"});
    expectEveryFieldSet(only<game::FakeLoading>(), {"fakePercentage", "realPercentage", "isLoading",
                                                    "reached45Percent", "reached90Percent"});
    expectEveryFieldSet(only<game::CoinTextAnimator>(), {"currentCoins", "coinsEarnedSaver"});

    // One coin counter, with the menu controller and the calendar that count on it; their
    // object is on at start, so the calendar can open its panel by itself.
    const engine::GameObject& counter = only<game::CoinTextAnimator>().gameObject();
    EXPECT_EQ(&menu.gameObject(), &counter);
    EXPECT_EQ(&only<game::DailyBonus>().gameObject(), &counter);
    EXPECT_TRUE(counter.activeSelf());
    // With no parent, the object's own flag alone decides whether it is on, so the check of
    // activeSelf before this is enough.
    EXPECT_FALSE(counter.transform().parent());
    // The garage controller's start puts the time scale back to 1, so it is on at start too.
    EXPECT_TRUE(only<game::SelectionManager>().gameObject().activeSelf());
}

// Goes through the lists that the level, garage and calendar controllers index in parallel. Sizes
// are checked before the entries, and the loops then check that entry n belongs to position n and
// starts in its closed state.
TEST_F(MenuSceneContent, ListsHoldOneEntryPerLevelBusAndDay) {
    const game::LevelsData& levels = only<game::LevelsData>();
    EXPECT_EQ(levels.Levels.size(), kLevels);
    EXPECT_EQ(levels.ClickedLvl.size(), kLevels);
    EXPECT_EQ(levels.lockImage.size(), kLevels);
    for (size_t i = 0; i < kLevels; ++i) {
        SCOPED_TRACE("level index " + std::to_string(i));
        const auto* button = levels.Levels[i]->getComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->interactable) << "every level button starts unusable";
        EXPECT_FALSE(levels.ClickedLvl[i]->activeSelf());
        // Stops the test here because back() on an empty list is undefined.
        ASSERT_FALSE(button->onClick.listeners.empty());
        // Only the last listener has to be the pick; others may stand before it.
        const engine::EventListener& pick = button->onClick.listeners.back();
        EXPECT_EQ(pick.operation, "LevelClick");
        EXPECT_EQ(pick.target.get(), &levels);
        // Arguments are stored as doubles and count from 0, so the eleventh level's button passes
        // 10.
        EXPECT_EQ(pick.argument, double(i));
    }
    EXPECT_FALSE(levels.NEXT->activeSelf());
    const auto* screen = levels.loadingSceneName->getComponent<kits::LoadingScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(levels.LoadingCanvas->activeSelf());

    const game::SelectionManager& garage = only<game::SelectionManager>();
    EXPECT_EQ(garage.Cars.size(), kBuses);
    EXPECT_EQ(garage.CarSpecs.size(), kBuses);
    EXPECT_EQ(garage.CamPoints.size(), kBuses);
    EXPECT_EQ(garage.carprice.size(), kBuses);
    // The first bus costs nothing.
    EXPECT_EQ(garage.carprice[0], 0);
    EXPECT_EQ(garage.Slctr.size(), 2u) << "one highlight per game mode";
    for (size_t n = 0; n < kBuses; ++n) {
        EXPECT_FALSE(garage.Cars[n]->activeSelf());
        EXPECT_FALSE(garage.CarSpecs[n]->activeSelf());
        // With the same parent, the local positions of a bus and of the spawn point are measured
        // in the same space.
        EXPECT_EQ(garage.Cars[n]->transform().parent(), garage.SpawnPoint->transform().parent());
    }
    EXPECT_FALSE(garage.NotEnoughCoin->activeSelf());
    const auto* testDrive = garage.LoadingCanvas->getComponent<kits::LoadingScreen>();
    ASSERT_NE(testDrive, nullptr);
    EXPECT_EQ(testDrive->sceneName, "OffroadBusGamePlay");
    EXPECT_FALSE(garage.LoadingCanvas->activeSelf());

    const game::DailyBonus& calendar = only<game::DailyBonus>();
    for (const auto* list : {&calendar.ClaimBtns, &calendar.aCTIVATEDrEWARDiMG, &calendar.Claimed})
        EXPECT_EQ(list->size(), kDays);
    for (size_t n = 0; n < kDays; ++n) {
        SCOPED_TRACE("day " + std::to_string(n));
        EXPECT_FALSE(calendar.ClaimBtns[n]->activeSelf());
        EXPECT_FALSE(calendar.aCTIVATEDrEWARDiMG[n]->activeSelf());
        EXPECT_FALSE(calendar.Claimed[n]->activeSelf());
        const auto* claim = calendar.ClaimBtns[n]->getComponent<engine::Button>();
        ASSERT_NE(claim, nullptr);
        const engine::EventListener& step = claim->onClick.listeners.back();
        EXPECT_EQ(step.operation, "ClaimReward");
        EXPECT_EQ(step.target.get(), &calendar);
        // Days count from 0 here, while the scene's day objects are named from 1: the button
        // passing 0 belongs to Day1.
        EXPECT_EQ(step.argument, double(n));
    }
    EXPECT_GT(calendar.timeRemaining, 0);
}

// The wiring of every button, slider and hook under `root`, with the object that raises it.
struct Wired {
    // Both pointers lead into the scene and own nothing, so a Wired is good only while the scene
    // lives and its listener lists stay unchanged.
    const engine::GameObject* raiser;
    const engine::EventListener* step;
    // False for sliders and activation hooks. The panel tests skip those, as a player cannot tap
    // them to get in or out, and the argument check skips them because it holds for buttons only.
    bool byButton;
};

std::vector<Wired> wiringOf(const engine::GameObject& root) {
    std::vector<Wired> found;
    auto add = [&](const engine::Component& c, const engine::UIEvent& event, bool byButton) {
        for (const engine::EventListener& l : event.listeners)
            found.push_back({&c.gameObject(), &l, byButton});
    };
    // The true asks for components on switched-off objects too. Panels start closed, so without it
    // most of their buttons would be missed.
    for (const auto* b : root.getComponentsInChildren<engine::Button>(true))
        add(*b, b->onClick, true);
    for (const auto* s : root.getComponentsInChildren<engine::Slider>(true))
        add(*s, s->onValueChanged, false);
    for (const auto* h : root.getComponentsInChildren<engine::ActivationEvents>(true))
        add(*h, h->onEnabled, false);
    return found;
}

// Starts from root objects only, because wiringOf already searches everything below the object it
// is given. Starting from every object would list a nested button once for itself and again for
// its ancestors.
std::vector<Wired> allWiring(const engine::Scene& scene) {
    std::vector<Wired> all;
    for (const auto& object : scene.objects())
        if (!object->transform().parent())
            for (const Wired& w : wiringOf(*object))
                all.push_back(w);
    return all;
}

// Checks the wiring in both directions: first that whatever is wired can run, then that the
// operations named below are wired somewhere. An extra wired operation that is not in the list
// does not fail the test.
TEST_F(MenuSceneContent, EveryButtonOperationIsWiredAndTakesWhatItIsGiven) {
    std::set<std::string> wired;
    for (const Wired& w : allWiring(*scene_)) {
        const engine::EventListener& step = *w.step;
        SCOPED_TRACE(w.raiser->path() + " " + step.operation);
        // A listener with activate set switches an object on or off instead of calling an
        // operation, so it needs an object and has no target to look up.
        if (step.activate) {
            EXPECT_TRUE(step.object);
            continue;
        }
        ASSERT_TRUE(step.target);
        const engine::OperationInfo* op = step.target->type().operation(step.operation);
        // A misspelt operation name ends here, since the lookup by name finds nothing to call.
        ASSERT_NE(op, nullptr);
        // A button passes no value of its own: an operation that takes a number gets it here.
        if (w.byButton) {
            // The two sides must agree: an operation that takes a value needs an argument stored
            // on the button, and one that takes none must not have one.
            EXPECT_EQ(op->arg != engine::ArgKind::None, step.argument.has_value());
        }
        // The type's name is part of the key because controllers share operation names:
        // PlayBtnSound is expected on both MyMenu and SelectionManager.
        wired.insert(step.target->type().name + "." + step.operation);
    }
    for (const char* operation : {"MyMenu.OnSoundValueChanged",
                                  "MyMenu.OnClickSteering",
                                  "MyMenu.OnClickArrow",
                                  "MyMenu.OnClicktILT",
                                  "MyMenu.OnClickmenuStart",
                                  "MyMenu.CloseMediumBanner",
                                  "MyMenu.backFromGarage",
                                  "MyMenu.OnClickGarageStart",
                                  "MyMenu.MoreGames",
                                  "MyMenu.Privacy",
                                  "MyMenu.RateUs",
                                  "MyMenu.OpenUrl",
                                  "MyMenu.PlayBtnSound",
                                  "MyMenu.Exit",
                                  "MyMenu.aCCEPT",
                                  "MyMenu.PlayrewardVideo",
                                  "MyMenu.PlayrewardVideo2",
                                  "MyMenu.OpenSetting",
                                  "MyMenu.CloseSettingPanel",
                                  "MyMenu.OnClickbackFromDailyBonus",
                                  "LevelsData.LevelClick",
                                  "LevelsData.next",
                                  "SelectionManager.Nxtbtn",
                                  "SelectionManager.Prvbtn",
                                  "SelectionManager.Buy_car",
                                  "SelectionManager.Back",
                                  "SelectionManager.PlayBtnSound",
                                  "SelectionManager.PlayrewardVideo",
                                  "SelectionManager.Buycoin",
                                  "SelectionManager.OnClickMode",
                                  "SelectionManager.OnClickNext",
                                  "DailyBonus.ClaimReward"})
        EXPECT_TRUE(wired.count(operation)) << operation;
    const game::MyMenu& menu = only<game::MyMenu>();
    ASSERT_TRUE(menu.slider1);
    // Exactly one listener, so moving the slider sets the sound once.
    ASSERT_EQ(menu.slider1->onValueChanged.listeners.size(), 1u);
    EXPECT_EQ(menu.slider1->onValueChanged.listeners[0].operation, "OnSoundValueChanged");
}

// On while its own flag and every parent's below `top` are on, as the scene file sets them.
bool onBelow(const engine::GameObject& object, const engine::GameObject& top) {
    // Stops at `top` without testing its flag, since a panel starts closed and the question is
    // what shows once it is open. A button inside a closed sub-panel fails the walk and does not
    // count for the outer panel.
    for (const engine::Transform* t = &object.transform(); t && &t->gameObject() != &top;
         t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return true;
}

// Collects the panels that can open, drops those without controls of their own, and looks under
// the rest for a button that shows when the panel does and either switches that panel off or calls
// an operation known to close it. An operation that newly closes a panel has to be added to the
// table below to count.
TEST_F(MenuSceneContent, EveryPanelThatOpensHasAButtonLeadingOut) {
    const game::MyMenu& menu = only<game::MyMenu>();
    const game::DailyBonus& calendar = only<game::DailyBonus>();
    const game::SelectionManager& garage = only<game::SelectionManager>();

    // Operations that close a panel themselves, or leave the scene.
    const std::map<std::string, const engine::GameObject*> closing = {
        {"CloseSettingPanel", menu.SettingPanel.get()},
        {"OnClickbackFromDailyBonus", menu.DailyBonusPanel.get()},
        {"backFromGarage", menu.GaragePanel.get()},
        {"next", menu.LvlsPanel.get()},
        {"OnClickNext", nullptr}};
    // Panels the code opens, and every target of a switch-on.
    std::set<const engine::GameObject*> opened = {
        menu.PrivacyPanel.get(),    menu.RewardPanel.get(),    menu.GaragePanel.get(),
        menu.LvlsPanel.get(),       menu.SettingPanel.get(),   menu.DailyBonusPanel.get(),
        calendar.rEwardPanel.get(), garage.NotEnoughCoin.get()};
    // An operation listener has no activate value and counts as false here, so only real
    // switch-ons add their object.
    for (const Wired& w : allWiring(*scene_))
        if (w.step->activate.value_or(false)) opened.insert(w.step->object.get());

    std::set<std::string> checked;
    for (const engine::GameObject* panel : opened) {
        // Screens without controls: they close or load by themselves.
        if (panel->getComponent<game::FakeLoading>() ||
            panel->getComponentInChildren<kits::LoadingScreen>(true) ||
            !panel->getComponent<engine::Image>() || panel == menu.MenuPanel.get())
            continue;
        // Highlights and markers are not panels.
        if (panel->getComponentsInChildren<engine::Button>(true).empty()) continue;
        SCOPED_TRACE(panel->path());
        checked.insert(panel->path());
        bool wayOut = false;
        for (const Wired& w : wiringOf(*panel)) {
            // A slider or a hook is no way out, and neither is a button that stays hidden while
            // the panel is open.
            if (!w.byButton || !onBelow(*w.raiser, *panel)) continue;
            const engine::EventListener& step = *w.step;
            if (step.activate) {
                // The switch must turn off this very panel; closing something inside it leaves the
                // player where they were.
                wayOut = wayOut || (!*step.activate && step.object.get() == panel);
                continue;
            }
            // A null panel in the table stands for leaving the scene, which counts as a way out of
            // whichever panel holds the button.
            const auto it = closing.find(step.operation);
            wayOut = wayOut || (it != closing.end() && (!it->second || it->second == panel));
        }
        EXPECT_TRUE(wayOut) << "no button under it closes it or leaves the scene";
    }
    // Comparing the full set catches a panel that the filters above skipped by mistake, which
    // would otherwise pass unchecked. It has ten paths against eight panels listed by hand, so at
    // least two are found through switch-ons alone. A new panel with buttons has to be added here.
    EXPECT_EQ(checked, (std::set<std::string>{
                           "/Canvas/GaragePanel", "/Canvas/GaragePanel/ConfirmBuy",
                           "/Canvas/GaragePanel/ModePanel", "/Canvas/GaragePanel/NotEnoughCoins",
                           "/Canvas/LvlsPanel", "/Canvas/SettingPanel", "/Canvas/DailyBonusPanel",
                           "/Canvas/DailyBonusPanel/RewardPopup", "/Canvas/RewardPanel",
                           "/Canvas/PrivacyPanel"}));
}

// The counterpart of the test before: it gathers what buttons open, by a switch-on or by an
// operation in the table, and then asks for the panels one by one. The levels, daily bonus, main
// and mode panels are in no table entry, so a button must switch them on directly.
TEST_F(MenuSceneContent, EveryPanelHasAButtonLeadingIn) {
    const game::MyMenu& menu = only<game::MyMenu>();
    const game::DailyBonus& calendar = only<game::DailyBonus>();
    const game::SelectionManager& garage = only<game::SelectionManager>();
    // Operations that open a panel themselves (through an ad's callback for some).
    const std::map<std::string, const engine::GameObject*> opening = {
        {"OnClickmenuStart", menu.GaragePanel.get()}, {"OpenSetting", menu.SettingPanel.get()},
        {"PlayrewardVideo", menu.RewardPanel.get()},  {"PlayrewardVideo2", menu.RewardPanel.get()},
        {"Buy_car", garage.NotEnoughCoin.get()},      {"ClaimReward", calendar.rEwardPanel.get()},
        {"OnClickNext", garage.LoadingCanvas.get()}};
    std::set<const engine::GameObject*> reached;
    for (const Wired& w : allWiring(*scene_)) {
        if (!w.byButton) continue;
        if (w.step->activate.value_or(false)) reached.insert(w.step->object.get());
        // The table is consulted for operation listeners only; a switch was already dealt with by
        // its own object.
        if (const auto it = opening.find(w.step->operation);
            !w.step->activate && it != opening.end())
            reached.insert(it->second);
    }
    // The privacy question opens at start until it is accepted.
    for (const engine::GameObject* panel :
         {menu.GaragePanel.get(), menu.SettingPanel.get(), menu.RewardPanel.get(),
          menu.LvlsPanel.get(), menu.DailyBonusPanel.get(), menu.MenuPanel.get(),
          garage.NotEnoughCoin.get(), calendar.rEwardPanel.get(),
          scene_->find("/Canvas/GaragePanel/ModePanel"), garage.LoadingCanvas.get()})
        EXPECT_TRUE(reached.count(panel)) << panel->path();
}

TEST_F(MenuSceneContent, ThePanelsStartClosedButTheMainPanel) {
    const game::MyMenu& menu = only<game::MyMenu>();
    // These checks read an object's own flag, not whether it shows. A panel left on inside a
    // closed parent is still caught, though it would stay unseen until the parent opens.
    EXPECT_TRUE(menu.MenuPanel->activeSelf());
    for (const auto& panel :
         {menu.PrivacyPanel, menu.RewardPanel, menu.GaragePanel, menu.LvlsPanel, menu.SettingPanel,
          menu.DailyBonusPanel, menu.FakeLoading, menu.GarageView, menu.GarageCam, menu.Env})
        EXPECT_FALSE(panel->activeSelf()) << panel->path();
    EXPECT_TRUE(menu.MenuView->activeSelf());
    EXPECT_TRUE(menu.MenuCam->activeSelf());
    // No control scheme is highlighted in the scene file itself.
    for (const auto& highlight : {menu.SteeringSlctd, menu.ArrowSlctd, menu.TILTsLCTD})
        EXPECT_FALSE(highlight->activeSelf()) << highlight->path();
}

// The garage camera orbits the middle of the bus on display, above where every bus stands, from
// the radius of its camera points, and leaves the touch control to its start-up to switch on.
TEST_F(MenuSceneContent, TheGarageCameraOrbitsAboveTheSpawnPointWithItsTouchControlOff) {
    // Compares the orbit's set-up with the places it works on: the aim must stand straight above
    // the spawn point, and the camera point of every bus must lie within the orbit's own limits
    // for distance and pitch.
    const game::MyMenu& menu = only<game::MyMenu>();
    const game::SelectionManager& garage = only<game::SelectionManager>();
    ASSERT_EQ(&only<game::OrbitalCamera>().gameObject(), menu.GarageCam.get());
    const game::OrbitalCamera& orbit = only<game::OrbitalCamera>();
    const game::TouchOrbitCam& touch = only<game::TouchOrbitCam>();
    EXPECT_EQ(&touch.gameObject(), menu.GarageCam.get());
    EXPECT_FALSE(touch.enabled());
    // Read through reflection, which gives the reference as the path of the object it points to.
    EXPECT_EQ(touch.type().field("m_CameraOrbit")->read(touch), "/GarageCam");
    ASSERT_TRUE(orbit.Target);
    const engine::Vec3 aim = orbit.Target->position();
    const engine::Vec3 spot = garage.SpawnPoint->transform().position();
    EXPECT_EQ(orbit.Target->parent(), garage.SpawnPoint->transform().parent());
    // Height is zeroed on both sides so that only the ground position is compared, and exactly,
    // with no tolerance. Height has its own check next, where the aim must be the higher one.
    EXPECT_EQ((engine::Vec3{aim.x, 0, aim.z}), (engine::Vec3{spot.x, 0, spot.z}));
    EXPECT_GT(aim.y, spot.y);
    EXPECT_TRUE(orbit.AutoTakeInfo);
    for (const auto& point : garage.CamPoints) {
        // Measured from the aim, not from the spawn point, because the orbit's distance runs from
        // its target. In the clamp, x is the lower bound and y the upper, both allowed.
        const float radius = engine::distance(point->transform().position(), aim);
        EXPECT_GE(radius, orbit.DistanceClamp.x) << point->path();
        EXPECT_LE(radius, orbit.DistanceClamp.y) << point->path();
        // The angle about the x axis is how far the camera point looks up or down. It is held to
        // the same kind of bounds as the distance.
        const float pitch = point->transform().eulerAngles().x;
        EXPECT_GE(pitch, orbit.YLimitClamp.x) << point->path();
        EXPECT_LE(pitch, orbit.YLimitClamp.y) << point->path();
    }
}

TEST(MenuSceneFile, IsFoundUnderBothItsNames) {
    const engine::SceneFileLookup menu = engine::lookUpSceneFile({sceneDirectory()}, kMenuScene);
    const engine::SceneFileLookup alias =
        engine::lookUpSceneFile({sceneDirectory()}, "MainMenuOffroadTulvane");
    EXPECT_EQ(alias.error, "");
    // Without this, two failed lookups would both give an empty file and compare as equal.
    EXPECT_FALSE(menu.file.empty());
    EXPECT_EQ(alias.file, menu.file);
    EXPECT_TRUE(engine::checkSceneAliases(sceneDirectory()).empty());
}

// The committed scenes are what tools/make_menu_scene.py makes of its tables.
TEST(MenuSceneFile, IsWhatTheGeneratorWrites) {
    // The generator is a Python script, so a machine without python3 skips the test instead of
    // failing it.
    if (!support::onPath("python3")) GTEST_SKIP() << "no python3";
    // The scripts and the test scenes are found from the folder that holds the source assets.
    const std::filesystem::path root = std::filesystem::path(OFFROAD_SOURCE_ASSETS).parent_path();
    // Two files go through the check, the menu scene and a scenario's scene. An edit made by hand
    // in either has to be made in the generator too, or this fails; its output is printed to show
    // why.
    const support::ProcessRun run = support::runProcess(
        {"python3", (root / "tools" / "make_menu_scene.py").string(), "--check",
         (sceneDirectory() / "MainMenu.json").string(),
         (root / "tests" / "scenarios" / "scenes" / "MenuDailyReward.json").string()});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
}

// The caption of a button: the text of its label, empty when it has none.
std::string captionOf(const engine::GameObject& button) {
    // Empty labels are passed over, so the first text with words in it wins. Labels that are
    // switched off are searched as well, which lets the level badges below be read while hidden.
    for (const auto* text : button.getComponentsInChildren<engine::Text>(true))
        if (!text->text.empty()) return text->text;
    return {};
}

// Matches by the operation's name whatever its target is, so the same operation on the menu's and
// on the garage's controller counts alike. Switch listeners are left out, as they call nothing.
bool calls(const engine::Button& button, std::string_view operation) {
    for (const engine::EventListener& step : button.onClick.listeners)
        if (!step.activate && step.operation == operation) return true;
    return false;
}

// Every button that plays a rewarded video says what the video pays.
TEST_F(MenuSceneContent, EveryRewardedVideoButtonSaysWhatItPays) {
    // An amount changed in the game's code has to be changed here and in the button's caption as
    // well.
    const struct {
        const char* operation;
        const char* pays;
    } videos[] = {{"PlayrewardVideo", "+500"}, {"PlayrewardVideo2", "+250"}};
    int found = 0;
    for (const auto* button : everywhere<engine::Button>())
        for (const auto& video : videos) {
            if (!calls(*button, video.operation)) continue;
            SCOPED_TRACE(button->gameObject().path());
            ++found;
            // The amount may stand anywhere in the caption, so other words around it are fine.
            EXPECT_NE(captionOf(button->gameObject()).find(video.pays), std::string::npos)
                << captionOf(button->gameObject());
        }
    // The loop alone would pass if no button matched; the exact count also makes a new video
    // button show up here.
    EXPECT_EQ(found, 4) << "the main menu's two videos, the garage's and the not-enough panel's";
}

// The garage's coin grant is there for a finger only: a clear face, no words, no click.
TEST_F(MenuSceneContent, TheGaragesCoinGrantIsAHiddenHitArea) {
    engine::GameObject& grant = at("/Canvas/GaragePanel/CoinsButton");
    const auto* button = grant.getComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    // A single listener means the grant makes no click sound, unlike a button that also calls
    // PlayBtnSound.
    ASSERT_EQ(button->onClick.listeners.size(), 1u);
    EXPECT_EQ(button->onClick.listeners[0].operation, "Buycoin");
    const auto* face = grant.getComponent<engine::Image>();
    // The image must be there although it is fully clear: it is the face of the hit area, and only
    // its alpha is 0.
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->color.a, 0.0f);
    EXPECT_TRUE(grant.getComponentsInChildren<engine::Text>(true).empty());
}

// Escape (and a phone's back gesture) taps a panel's way out: every BACK, CLOSE and OK.
TEST_F(MenuSceneContent, EveryWayOutTakesEscape) {
    int found = 0;
    for (const auto* button : everywhere<engine::Button>()) {
        const std::string caption = captionOf(button->gameObject());
        // Captions are compared whole and in capitals, so a way out worded in another way is not
        // looked at.
        if (caption != "BACK" && caption != "CLOSE" && caption != "OK") continue;
        SCOPED_TRACE(button->gameObject().path());
        ++found;
        EXPECT_EQ(button->shortcut, "escape");
    }
    // A lower bound, not an exact number: more ways out may be added freely, but a renamed caption
    // that drops buttons from the search is noticed once fewer than eight remain.
    EXPECT_GE(found, 8);
}

TEST_F(MenuSceneContent, EachLevelHasACompletedBadgeInTheLocksPlace) {
    const game::LevelsData& list = only<game::LevelsData>();
    ASSERT_EQ(list.completedMark.size(), kLevels);
    for (size_t i = 0; i < kLevels; ++i) {
        SCOPED_TRACE(i);
        // Ends the test before the entry is used, since the lines after it would follow an empty
        // reference.
        ASSERT_TRUE(list.completedMark[i]);
        EXPECT_FALSE(list.completedMark[i]->activeSelf());
        EXPECT_EQ(captionOf(*list.completedMark[i]), "COMPLETED");
        // As a child of its level's button, the badge moves and hides together with it.
        EXPECT_EQ(list.completedMark[i]->transform().parent(), &list.Levels[i]->transform());
    }
}

// Each calendar day's card says what the day gives, as the calendar pays it.
TEST_F(MenuSceneContent, EachCalendarCardShowsItsReward) {
    // The two tables complete each other: a null amount marks a day that gives a bus, and the same
    // place in the second table then holds its name. Index 2 has no amount and gives the COACH. A
    // day must be filled in exactly one of them, as a null text cannot be compared.
    const char* amounts[kDays] = {"1000", "2000", nullptr, "3000", "4000", "5500", nullptr};
    const char* buses[kDays] = {nullptr, nullptr, "COACH",      nullptr,
                                nullptr, nullptr, "OFFROAD BUS"};
    for (size_t n = 0; n < kDays; ++n) {
        SCOPED_TRACE(n);
        // Cards are numbered from 1, so index 6 reads /Canvas/DailyBonusPanel/Days/Day7.
        const std::string card = "/Canvas/DailyBonusPanel/Days/Day" + std::to_string(n + 1);
        const auto* what = at(card + "/Reward/What").getComponent<engine::Text>();
        ASSERT_NE(what, nullptr);
        if (amounts[n]) {
            EXPECT_EQ(at(card + "/Reward/Amount").getComponent<engine::Text>()->text, amounts[n]);
            EXPECT_EQ(what->text, "COINS");
        } else {
            EXPECT_EQ(what->text, buses[n]);
            // A bus day shows a picture of the bus where a coin day shows an amount.
            EXPECT_NE(scene_->find(card + "/Reward/Picture/Body"), nullptr);
        }
    }
    const game::DailyBonus& calendar = only<game::DailyBonus>();
    ASSERT_EQ(calendar.busNames.size(), kBuses);
    // The calendar's own names for buses 3 and 4, counted from 0, must read the same as the cards
    // for the third and seventh day, so a bus is renamed in both places together.
    EXPECT_EQ(calendar.busNames[3], "COACH");
    EXPECT_EQ(calendar.busNames[4], "OFFROAD BUS");
}

}  // namespace
}  // namespace app
