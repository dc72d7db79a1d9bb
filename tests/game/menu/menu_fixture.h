/*
 * Turns a MenuShape into a JSON scene, lets the engine parse and install it, and gives tests short
 * ways to reach its objects by path. The builder functions produce plain JSON; startMenu passes it
 * through the scene parser to the runtime, and the accessors then look in the active scene.
 * Runtime, preferences and clock belong to the fixture and not to the scene, so a second startMenu
 * acts as another launch on the same save. Ad managers are added before startMenu so that start-up
 * requests reach them, and references into the scene should be fetched again after each start.
 */
#pragma once

// A small menu scene built from scene-file text: the main menu with its panels, the level
// list, the garage, the fake loading panel and, when asked, one of the two calendars; a
// settable device clock; the recording ad manager of the gameplay tests.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/platform/device_clock.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/widgets.h"
#include "game/core/pref_keys.h"
#include "game/menu/claim_time.h"
#include "game/menu/fake_loading.h"
#include "game/menu/levels_data.h"
#include "game/menu/my_menu.h"
#include "game/menu/selection_manager.h"
#include "game_fixture.h"
#include "gameplay_fixture.h"

namespace game::test {

// None leaves the calendar out of the scene; the other two pick the component type that
// calendarObject writes.
enum class CalendarKind { None, DailyBonus, MyDailyReward };

// Tests rely on the defaults: the garage tests expect these five prices, and the level tests
// expect four levels.
struct MenuShape {
    int levels = 4;
    std::vector<int> prices = {0, 500, 1200, 3000, 8000};  // one bus per price
    // Written to fakeLoadingSpeed. Tests that wait for the loading to end raise it to 50.
    float loadingSpeed = 2;
    CalendarKind calendar = CalendarKind::None;
    float calendarTime = 86400;  // the calendar's timeRemaining as the scene sets it
};

inline Json textNode(const std::string& name, bool active = true) {
    // A list with one component. The JSON library reads {{"type", "Text"}} as an object because
    // each element is a pair that begins with a string.
    return node(name, active, Json::array({{{"type", "Text"}}}));
}

// Paths numbered from 0: a count of 2 with the prefix /Garage/Cars/Bus gives /Garage/Cars/Bus0 and
// /Garage/Cars/Bus1. They have to match the names of the nodes built elsewhere, and a count of 0
// gives an empty list, not null.
inline Json pathList(const std::string& prefix, int count) {
    Json paths = Json::array();
    for (int n = 0; n < count; ++n)
        paths.push_back(prefix + std::to_string(n));
    return paths;
}

// Siblings numbered in the same way as pathList, each with its own copy of the components, so
// nodes("Claim", 7, false) fits pathList("/DailyPanel/Claim", 7).
inline Json nodes(const std::string& name, int count, bool active,
                  Json components = Json::array()) {
    Json list = Json::array();
    for (int n = 0; n < count; ++n)
        list.push_back(node(name + std::to_string(n), active, components));
    return list;
}

// Adds the items one by one. Pushing `more` itself would nest the whole list as a single element.
inline void append(Json& list, const Json& more) {
    for (const Json& item : more)
        list.push_back(item);
}

// Returns two root objects: a hidden panel and an active object that holds the component. Kept
// apart like this, the calendar can start while its panel is still closed.
inline Json calendarObject(const MenuShape& shape) {
    // Any kind but DailyBonus builds a MyDailyReward, so the caller has to rule out None first.
    const bool bonus = shape.calendar == CalendarKind::DailyBonus;
    Json panel = Json::array();
    append(panel, nodes("Claim", 7, false));
    append(panel, nodes("Glow", 7, false));
    append(panel, nodes("Done", 7, false));
    panel.push_back(
        node("Reward", false, Json::array(), Json::array({textNode("Text"), textNode("What")})));
    panel.push_back(node("Close"));
    panel.push_back(textNode("Time"));
    // Fields that both calendars share. The keys must be spelled exactly as the components name
    // them, odd capitals included.
    Json calendar = {{"type", bonus ? "DailyBonus" : "MyDailyReward"},
                     {"ClaimBtns", pathList("/DailyPanel/Claim", 7)},
                     {"aCTIVATEDrEWARDiMG", pathList("/DailyPanel/Glow", 7)},
                     {"Claimed", pathList("/DailyPanel/Done", 7)},
                     {"ThisPanel", "/DailyPanel"},
                     {"timeRemaining", shape.calendarTime}};
    // The two types differ in their remaining fields: the reward panel and its text go by other
    // names, and the close button, time label, second reward text and bus names are given to
    // DailyBonus alone.
    if (bonus) {
        calendar["rEwardPanel"] = "/DailyPanel/Reward";
        calendar["CloseBtn"] = "/DailyPanel/Close";
        calendar["timeText"] = "/DailyPanel/Time";
        calendar["rewardtxt"] = "/DailyPanel/Reward/Text";
        calendar["rewardWhat"] = "/DailyPanel/Reward/What";
        calendar["busNames"] = {"CITY BUS", "SCHOOL BUS", "MOUNTAIN BUS", "COACH", "OFFROAD BUS"};
    } else {
        calendar["RewardPanel"] = "/DailyPanel/Reward";
        calendar["RewardText"] = "/DailyPanel/Reward/Text";
    }
    // The calendar's object gets its own counter, with all three label fields pointing to the same
    // text. A scene with a calendar therefore holds two counters, so a test should fetch the one
    // it means by path.
    const Json counter = {{"type", "CoinTextAnimator"},
                          {"coinsText", "/DailyPanel/Coins"},
                          {"coinTxt2", "/DailyPanel/Coins"},
                          {"coinTxt3", "/DailyPanel/Coins"}};
    panel.push_back(textNode("Coins"));
    return Json::array({node("DailyPanel", false, Json::array(), panel),
                        node("Calendar", true, Json::array({calendar, counter}))});
}

// Builds the whole scene as data without touching the runtime. Components refer to objects by
// absolute path, so renaming or moving a node means changing each path that mentions it.
inline Json menuScene(const MenuShape& shape) {
    // Taken from the prices, so that buses, spec sheets, camera points and prices have the same
    // length.
    const int buses = int(shape.prices.size());

    Json levels = Json::array();
    for (int n = 0; n < shape.levels; ++n) {
        const std::string i = std::to_string(n);
        // The button starts out not pressable and passes its own index to LevelClick on the panel.
        // The list has to open it.
        levels.push_back(node(
            "Level" + i, true,
            Json::array(
                {{{"type", "Button"},
                  {"interactable", false},
                  {"onClick",
                   {{{"target", "/Canvas/LvlsPanel"}, {"call", "LevelClick"}, {"arg", n}}}}}})));
        levels.push_back(node("Lock" + i, true, Json::array({{{"type", "Image"}}})));
        levels.push_back(node("Clicked" + i, false));
    }
    levels.push_back(node("Next", false));
    // This component sits on the panel it controls, which starts inactive, so the list comes to
    // life when the panel is first shown.
    const Json levelList = {{"type", "LevelsData"},
                            {"Levels", pathList("/Canvas/LvlsPanel/Level", shape.levels)},
                            {"ClickedLvl", pathList("/Canvas/LvlsPanel/Clicked", shape.levels)},
                            {"lockImage", pathList("/Canvas/LvlsPanel/Lock", shape.levels)},
                            {"LoadingCanvas", "/Loading"},
                            {"NEXT", "/Canvas/LvlsPanel/Next"},
                            {"loadingSceneName", "/Loading/Screen"}};

    Json canvas = Json::array(
        {textNode("Coins"), textNode("Coins2"), textNode("Coins3"), textNode("RewardText")});
    // Set to 0.5, which is neither the first-run volume of 1 nor a value the tests store, so they
    // can see whether start-up moved the slider.
    canvas.push_back(node(
        "Volume", true,
        Json::array(
            {{{"type", "Slider"},
              {"value", 0.5},
              {"onValueChanged", {{{"target", "/Menu"}, {"call", "OnSoundValueChanged"}}}}}})));
    // Hidden at first, so finding one of these active means that the code under test switched it
    // on.
    for (const char* off : {"SteeringMark", "ArrowMark", "TiltMark", "PrivacyPanel", "RewardPanel",
                            "GaragePanel", "SettingPanel", "DailyBonusPanel"})
        canvas.push_back(node(off, false));
    canvas.push_back(node("MenuPanel"));
    canvas.push_back(node("LvlsPanel", false, Json::array({levelList}), levels));
    canvas.push_back(node(
        "FakeLoading", false,
        Json::array({{{"type", "FakeLoading"},
                      {"loadingSlider", "/Canvas/FakeLoading/Bar"},
                      {"loadingText", "/Canvas/FakeLoading/Label"},
                      {"fakeLoadingSpeed", shape.loadingSpeed}}}),
        Json::array({node("Bar", true, Json::array({{{"type", "Slider"}}})), textNode("Label")})));

    const Json menu = {{"type", "MyMenu"},
                       {"slider1", "/Canvas/Volume"},
                       {"SteeringSlctd", "/Canvas/SteeringMark"},
                       {"ArrowSlctd", "/Canvas/ArrowMark"},
                       {"PrivacyPanel", "/Canvas/PrivacyPanel"},
                       {"TILTsLCTD", "/Canvas/TiltMark"},
                       {"Env", "/Env"},
                       {"RewardPanel", "/Canvas/RewardPanel"},
                       {"MenuPanel", "/Canvas/MenuPanel"},
                       {"GaragePanel", "/Canvas/GaragePanel"},
                       {"LvlsPanel", "/Canvas/LvlsPanel"},
                       {"SettingPanel", "/Canvas/SettingPanel"},
                       {"DailyBonusPanel", "/Canvas/DailyBonusPanel"},
                       {"FakeLoading", "/Canvas/FakeLoading"},
                       {"MoreGamesLink", "https://example.com/more"},
                       {"privacyLink", "https://example.com/privacy"},
                       {"RateUsLink", "http://example.com/rate"},
                       {"ADLInk", "https://example.com/ad"},
                       {"RewardTxt", "/Canvas/RewardText"},
                       {"ButtonSound", "MenuClick"},
                       {"MenuView", "/MenuView"},
                       {"GarageView", "/GarageView"},
                       {"MenuCam", "/MenuCam"},
                       {"GarageCam", "/GarageCam"}};
    const Json counter = {{"type", "CoinTextAnimator"},
                          {"coinsText", "/Canvas/Coins"},
                          {"coinTxt2", "/Canvas/Coins2"},
                          {"coinTxt3", "/Canvas/Coins3"}};

    Json garage = Json::array();
    Json cars = Json::array(), specs = Json::array(), points = Json::array();
    for (int n = 0; n < buses; ++n) {
        const std::string i = std::to_string(n);
        cars.push_back(node("Bus" + i, false));
        specs.push_back(node("Specs" + i, false));
        // Position and yaw grow with the index, so one number tells which point the camera took:
        // point 2 stands at x = 20 with a yaw of 60.
        Json point = node("CamPoint" + i);
        point["position"] = {10.0 * n, 2, -5};
        point["rotation"] = {0, 30.0 * n, 0};
        points.push_back(point);
    }
    garage.push_back(node("Cars", true, Json::array(), cars));
    garage.push_back(node("Specs", true, Json::array(), specs));
    garage.push_back(node("CamPoints", true, Json::array(), points));
    // These start visible and the next group hidden. The garage has to set the buttons to suit the
    // bus on show, which the tests notice as a change from this state.
    for (const char* on : {"Next", "Prev", "Buy", "Lock", "Select", "Price"})
        garage.push_back(node(on));
    for (const char* off : {"NotEnough", "Mode0", "Mode1", "Loading"})
        garage.push_back(node(off, false));
    Json spawn = node("Spawn");
    // The position and yaw differ from zero, so a bus that was never moved would not pass for one
    // standing here.
    spawn["position"] = {1, 0.5, 2};
    spawn["rotation"] = {0, 45, 0};
    garage.push_back(spawn);
    garage.push_back(node("Particles", true,
                          Json::array({{{"type", "ParticleSystem"}, {"playOnAwake", false}}})));
    garage.push_back(node("Cam"));
    garage.push_back(textNode("PriceLabel"));
    const Json selection = {{"type", "SelectionManager"},
                            {"Cars", pathList("/Garage/Cars/Bus", buses)},
                            {"CarSpecs", pathList("/Garage/Specs/Specs", buses)},
                            {"Slctr", {"/Garage/Mode0", "/Garage/Mode1"}},
                            {"CamPoints", pathList("/Garage/CamPoints/CamPoint", buses)},
                            {"carprice", shape.prices},
                            {"NxtBtn", "/Garage/Next"},
                            {"PrvBtn", "/Garage/Prev"},
                            {"BuyCar", "/Garage/Buy"},
                            {"LockImg", "/Garage/Lock"},
                            {"SelectBtn", "/Garage/Select"},
                            {"NotEnoughCoin", "/Garage/NotEnough"},
                            {"LoadingCanvas", "/Garage/Loading"},
                            {"SpawnPoint", "/Garage/Spawn"},
                            {"Slctnparticle", "/Garage/Particles"},
                            {"Price", "/Garage/Price"},
                            {"garageCam", "/Garage/Cam"},
                            {"Carprices", "/Garage/PriceLabel"},
                            {"ButtonSound", "MenuClick"}};

    // The menu's view and camera start on and the garage's off, which matches a menu that opens on
    // its main panel.
    Json objects = Json::array({
        node("Wallet", true, Json::array({{{"type", "DatabaseSaver"}}})),
        node("Env", false),
        node("MenuView"),
        node("GarageView", false),
        node("MenuCam"),
        node("GarageCam", false),
        node("Canvas", true, Json::array(), canvas),
        node(
            "Loading", false, Json::array(),
            Json::array({node("Screen", true,
                              Json::array({{{"type", "LoadingScreen"}, {"minimumSeconds", 0}}}))})),
        node("Menu", true,
             Json::array({{{"type", "AudioSource"}, {"playOnAwake", false}}, menu, counter})),
        node("Garage", true,
             Json::array({{{"type", "AudioSource"}, {"playOnAwake", false}}, selection}), garage),
    });
    // Leaving the calendar out for None also keeps calendarObject from being called with a kind it
    // does not tell apart.
    if (shape.calendar != CalendarKind::None) append(objects, calendarObject(shape));
    return Json{{"objects", objects}};
}

// Base of the menu tests. It owns the device clock, remembers the ad manager and drives frames;
// each derived fixture adds its own way of opening a screen.
class MenuTest : public GameTest {
  protected:
    static constexpr const char* kStartTime = "2026-03-10 09:00:00";

    // The result of parseClaimTime is dereferenced unchecked, so kStartTime must stay in a form it
    // can parse. The platform gets the same shared clock, so advancing it here moves the time that
    // the menu reads.
    MenuTest() : clock(std::make_shared<engine::SettableDeviceClock>(*parseClaimTime(kStartTime))) {
        engine::registerType<RecordingAds>("RecordingAds");
        runtime.platform().setDeviceClock(clock);
    }

    // Builds and installs the menu scene; every start-up has run when this returns. Called
    // again, it is the next start of the menu on the same save and clock.
    void startMenu(const MenuShape& shape = {}) {
        // Goes through text rather than handing over JSON, so the scene is read by the engine's
        // own scene parser. The error it returns is printed if parsing fails.
        engine::SceneFileResult result =
            engine::parseSceneText(runtime, menuScene(shape).dump(), "Menu.json", "MainMenu");
        // ASSERT leaves startMenu but not the test that called it, so after a failure here the
        // later lines of the test run without the new scene.
        ASSERT_TRUE(result.scene) << result.error;
        runtime.installScene(std::move(result.scene));
    }

    // An ad manager that survives scene loads, as the boot scene's does.
    RecordingAds& addAdManager() {
        engine::GameObject& object = runtime.createObject("AdManager");
        RecordingAds& manager = object.addComponent<RecordingAds>();
        // Without this the object would go away with the next installed scene, and `ads` would
        // point to a destroyed component.
        runtime.keepAcrossLoads(object);
        ads = &manager;
        return manager;
    }

    // Finds inactive objects too, which the tests need for closed panels. The path must exist.
    // EXPECT is used because gtest allows ASSERT only in functions that return void, so a miss is
    // reported with its path and does not stop here.
    [[nodiscard]] engine::GameObject& object(const std::string& path) const {
        engine::GameObject* found = runtime.activeScene()->find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // The object's own flag, not its visibility: a child can be active inside a closed panel.
    [[nodiscard]] bool active(const std::string& path) const { return object(path).activeSelf(); }
    // The object must carry a Text component; unlike component() below, this does not report a
    // missing one.
    [[nodiscard]] const std::string& text(const std::string& path) const {
        return object(path).getComponent<engine::Text>()->text;
    }
    // Looks the component up anew on each call, so it follows the scene of the latest startMenu.
    // The same holds for the accessors built on it.
    template <class T>
    [[nodiscard]] T& component(const std::string& path) const {
        T* found = object(path).getComponent<T>();
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    [[nodiscard]] MyMenu& menu() const { return component<MyMenu>("/Menu"); }
    [[nodiscard]] LevelsData& levelList() const {
        return component<LevelsData>("/Canvas/LvlsPanel");
    }
    [[nodiscard]] SelectionManager& garage() const {
        return component<SelectionManager>("/Garage");
    }
    [[nodiscard]] FakeLoading& loading() const {
        return component<FakeLoading>("/Canvas/FakeLoading");
    }
    // Reads the stored balance, not the counter's labels, which lag behind it while they count.
    [[nodiscard]] int cash() { return prefs().getInt(keys::kCash); }

    // Counts over the whole life of the runtime: startMenu does not clear the sent events, so
    // those of an earlier start are included.
    [[nodiscard]] int eventCount(const std::string& event) const {
        int n = 0;
        for (const engine::AnalyticsEvent& e : runtime.platform().sentEvents().entries())
            n += e.name == event ? 1 : 0;
        return n;
    }
    // The names in the order they were sent, so tests can check the sequence or take the last one
    // with back().
    [[nodiscard]] std::vector<std::string> events() const {
        std::vector<std::string> names;
        for (const engine::AnalyticsEvent& e : runtime.platform().sentEvents().entries())
            names.push_back(e.name);
        return names;
    }

    // Game time advances by `seconds` in frames of 1/60 s; the device clock moves with it.
    void waitFor(double seconds) {
        // waitFor(2.5) runs 150 frames. Rounding matters, because a product just below a whole
        // number would lose a frame if it were cut off.
        const int count = int(std::lround(seconds * 60));
        for (int n = 0; n < count; ++n) {
            // The clock moves before the frame runs, so code in that frame already sees the new
            // device time.
            clock->advance(1.0 / 60.0);
            runtime.frame(1.0 / 60.0);
        }
    }
    // Moves the device clock alone: 2 hours add 7200 seconds, but no frame runs and game time
    // stands still. A test must run frames afterwards for per-frame code to notice.
    void advanceClockHours(double hours) { clock->advance(hours * 3600); }

    std::shared_ptr<engine::SettableDeviceClock> clock;
    // Not owned, and null until addAdManager is called, so tests without an ad manager must not
    // use it.
    RecordingAds* ads = nullptr;
};

}  // namespace game::test
