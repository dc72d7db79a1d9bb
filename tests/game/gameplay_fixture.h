/*
 * Gives the gameplay tests a whole level without asset files. startLevel saves the selection,
 * gameplayScene writes the objects as JSON, and install parses that text and makes the scene
 * active, which starts the controller. The lookup helpers search the active scene anew on every
 * call, so they follow a reload, whereas references a test holds belong to the scene they came
 * from. Object names act as the contract here: the controller's fields, the helpers and the tests
 * all refer to objects by path, so a renamed node has to be changed in each place.
 */
#pragma once

// A small gameplay scene (levels, buses, panels, sounds, stops) built from scene-file text, an
// ad manager that records requests and runs their callbacks when told, and the helpers the
// gameplay tests share.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/widgets.h"
#include "game/ads/admob_handler.h"
#include "game/core/pref_keys.h"
#include "game/gameplay/main_game_controller.h"
#include "game/gameplay/passengers_manager.h"
#include "game_fixture.h"
#include "kits/scene_loader/loading_screen.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/driving_camera.h"

namespace game::test {

// Records every request; holds the latest callbacks until the test runs them, as a real manager
// runs them later than the request.
class RecordingAds final : public AdmobHandler {
  public:
    // Holds the requests in call order as full text, such as "PlayIntAd AfterAdOfPause scaled".
    // Tests compare whole entries, so a change of wording here breaks them.
    std::vector<std::string> requests;
    AfterLoading interstitialDone;
    RewardAfterAd rewardGranted;

    // The entry joins the callback's operation name and the time-scale flag, so one comparison
    // covers both arguments. The callback is stored and not run, which lets a test look at the
    // game while the advertisement would be showing.
    void PlayIntAd(AfterLoading afterLoading, bool IsTimeScaled) override {
        requests.push_back("PlayIntAd " + afterLoading.operation() +
                           (IsTimeScaled ? " scaled" : " unscaled"));
        interstitialDone = afterLoading;
    }
    void PlayRewAD(RewardAfterAd rewardAfterAd) override {
        requests.push_back("PlayRewAD " + rewardAfterAd.operation());
        rewardGranted = rewardAfterAd;
    }
    void ShowMediumBannerAd() override { requests.push_back("ShowMediumBannerAd"); }
    void HideMediunBanner() override { requests.push_back("HideMediunBanner"); }
    // The rest of the facade: recorded, with no ads to answer for.
    bool LeftBannerReady() override { return false; }
    void LoadLeftBannerAd() override { requests.push_back("LoadLeftBannerAd"); }
    void ShowLeftBannerAd() override { requests.push_back("ShowLeftBannerAd"); }
    void HideLeftBanner() override { requests.push_back("HideLeftBanner"); }
    bool RightBannerReady() override { return false; }
    void LoadRightBannerAd() override { requests.push_back("LoadRightBannerAd"); }
    void PlayRightBannAd() override { requests.push_back("PlayRightBannAd"); }
    void HideRightBanner() override { requests.push_back("HideRightBanner"); }
    bool MediumBannerReady() override { return false; }
    void LoadMedBannAd() override { requests.push_back("LoadMedBannAd"); }
    void IadShowAd() override { requests.push_back("IadShowAd"); }
    void LoadIntAd() override { requests.push_back("LoadIntAd"); }
    void IadShowAd_MainMenu() override { requests.push_back("IadShowAd_MainMenu"); }
    void Load_IAD_Ad_MainMenu() override { requests.push_back("Load_IAD_Ad_MainMenu"); }
    bool RAD_CanShowAd() override { return false; }
    // The callback is dropped here and in RAD_ShowAd, so grantReward answers PlayRewAD alone.
    void ShowRewardedInterstitiaiAd(RewardAfterAd) override {
        requests.push_back("ShowRewardedInterstitiaiAd");
    }
    bool IRAD_CanShowAd() override { return false; }
    void RAD_ShowAd(RewardAfterAd) override { requests.push_back("RAD_ShowAd"); }

    // Runs the stored callback without clearing it, so a second call runs the same one again.
    void endInterstitial() const { interstitialDone.run(); }
    void grantReward() const { rewardGranted.run(); }
    // Matches the entire entry, including the operation and the "scaled" or "unscaled" ending.
    [[nodiscard]] int count(const std::string& request) const {
        int n = 0;
        for (const std::string& r : requests)
            n += r == request ? 1 : 0;
        return n;
    }
};

// Tells the engine's type description that RecordingAds is an AdmobHandler. It is inline because
// the header can be included by several test files.
inline void describe(engine::Type<RecordingAds>& t) {
    t.base<AdmobHandler>();
}

// The counts must be larger than the highest index a test selects: startLevel(8) needs nine
// levels, while the default two serve indexes 0 and 1.
struct SceneShape {
    int levels = 2;
    int buses = 2;
    float sceneTime = 77;  // the controller's timeRemaining as the scene sets it
};

using engine::Json;

// The defaults are empty arrays rather than null, so a leaf still writes both lists. Callers add
// optional keys, such as a position or a tag, to the returned object.
inline Json node(const std::string& name, bool active = true, Json components = Json::array(),
                 Json children = Json::array()) {
    return Json{{"name", name},
                {"active", active},
                {"components", std::move(components)},
                {"children", std::move(children)}};
}

// Builds the nodes first and collects their paths along the way, then writes the controller with
// those paths as field values. Entry i of each per-level list belongs to level i, so a new
// per-level field needs one entry per pass of the loop.
inline Json gameplayScene(const SceneShape& shape) {
    Json levels = Json::array(), spawns = Json::array(), cuts = Json::array(), objs = Json::array(),
         cams = Json::array(), buses = Json::array();
    // Started as arrays because a default Json is null and would stay null if a count were 0.
    Json levelPaths = Json::array(), spawnPaths = Json::array(), cutPaths = Json::array(),
         objPaths = Json::array(), camPaths = Json::array(), busPaths = Json::array(),
         rewards = Json::array(), times = Json::array();
    for (int i = 0; i < shape.levels; ++i) {
        const std::string n = std::to_string(i);
        // Off in the text, like the cut scenes, level objects and cameras below, so that one found
        // active was switched on by the running game.
        levels.push_back(node("Level" + n, false));
        Json spawn = node("Spawn" + n);
        // Spawn points lie 10 apart along x, giving (5, 1, 3) for level 0 and (15, 1, 3) for level
        // 1, so a test can tell from the position which one was used.
        spawn["position"] = {10.0 * i + 5, 1, 3};
        spawn["rotation"] = {0, 90, 0};
        spawns.push_back(spawn);
        cuts.push_back(node("Cut" + n, false));
        objs.push_back(node("Obj" + n, false));
        // The camera sits on an active child, so switching the parent is enough to turn the view
        // on or off.
        cams.push_back(
            node("Cam" + n, false, Json::array(),
                 Json::array({node("View", true, Json::array({{{"type", "Camera"}}}))})));
        levelPaths.push_back("/Levels/Level" + n);
        spawnPaths.push_back("/Spawns/Spawn" + n);
        cutPaths.push_back("/CutScenes/Cut" + n);
        objPaths.push_back("/LevelObjects/Obj" + n);
        camPaths.push_back("/CompleteCams/Cam" + n);
        // Rewards run 50, 70, 90 and so on, different for each level so that a wrong index shows.
        rewards.push_back(50 + 20 * i);
        // Times run 100, 101 and so on. With the default two levels they cannot be mistaken for
        // the scene's own 77.
        times.push_back(100.0 + i);
    }
    for (int b = 0; b < shape.buses; ++b) {
        const std::string n = std::to_string(b);
        const std::string path = "/Buses/Bus" + n;
        Json figures = Json::array();
        // These names are repeated in the PassengersManager paths further down and must stay the
        // same in both places.
        for (const char* group : {"Waiting", "InBus", "WaitingWorker", "WorkerOut", "Seated"})
            figures.push_back(node(group, false));
        // The door needs no animation, just the OpenDoor parameter, which starts false and is what
        // doorOpen reads.
        figures.push_back(
            node("Door", true,
                 Json::array({{{"type", "Animator"}, {"parameters", {{"OpenDoor", false}}}}})));
        Json body =
            node("Body", true, Json::array({{{"type", "BoxCollider"}, {"size", {2, 2, 6}}}}));
        // The collider sits on this child, so the child needs the tag too: triggers are handed
        // this object's collider, not the bus root.
        body["tag"] = "Player";
        figures.push_back(body);
        // Gravity is off because the scene has no ground, and the bus would otherwise fall from
        // where a test puts it. The camera settings differ by bus: distance 6 and height 2 for bus
        // 0, 7 and 3 for bus 1. The root has no collider of its own, so contacts come from Body or
        // from parts a test adds.
        Json bus = node("Bus" + n, false,
                        Json::array({
                            {{"type", "Rigidbody"}, {"useGravity", false}},
                            {{"type", "AudioSource"}, {"playOnAwake", false}},
                            {{"type", "PassengersManager"},
                             {"Waitingcharacters", {path + "/Waiting"}},
                             {"InBusCharacters", {path + "/InBus"}},
                             {"WaitingWorkers", {path + "/WaitingWorker"}},
                             {"WorkerForOut", {path + "/WorkerOut"}},
                             {"SittingCharactersInBus", {path + "/Seated"}},
                             {"doorOpenSound", "DoorOpen"},
                             {"Door", path + "/Door"}},
                            {{"type", "Camera_Config"},
                             {"enabled", false},
                             {"Distance", 6 + b},
                             {"Height", 2 + b}},
                            {{"type", "CarController"}},
                        }),
                        figures);
        bus["tag"] = "Player";
        buses.push_back(bus);
        // Added in loop order, so that the index in PlayerCar is the bus number saved as the
        // selected vehicle.
        busPaths.push_back(path);
    }

    Json canvas = Json::array();
    for (const char* label :
         {"Time", "LevelNo", "LevelNo2", "RewardText", "TotalText", "RewardPanelText"})
        canvas.push_back(node(label, true, Json::array({{{"type", "Text"}}})));
    // The event calls OnSoundValueChanged on "/Game", the object that carries the controller, so
    // setting the slider in a test runs the real handler.
    canvas.push_back(node(
        "Volume", true,
        Json::array(
            {{{"type", "Slider"},
              {"onValueChanged", {{{"target", "/Game"}, {"call", "OnSoundValueChanged"}}}}}})));
    // Things that start hidden are listed here and things that start visible below, so a test can
    // observe a change in either direction.
    for (const char* off :
         {"CompletePanel", "FailPanel", "SkipPanel", "GameCmpltPanel", "Rewardpanel",
          "LvlObjective", "LvlCmpltImg", "SteeringMark", "ArrowMark", "TiltMark", "RespawnBtn"})
        canvas.push_back(node(off, false));
    for (const char* on : {"SkipBtn", "GameplayBtns", "StartBtn", "DoubleRewardBtn"})
        canvas.push_back(node(on));

    Json lastCheckPoint = node("LastCheckPoint");
    // Well away from the spawn row at z = 3 and turned the other way, so a respawn here cannot be
    // confused with a level start.
    lastCheckPoint["position"] = {100, 0, 50};
    lastCheckPoint["rotation"] = {0, 180, 0};

    // The keys are the controller's field names and have to keep their exact spelling, odd
    // capitals included. Strings that start with a slash point to nodes built in this function,
    // while "sound" and "HornSound" name clips that the tests count.
    const Json controller = {
        {"type", "MainGameController"},
        {"PlayerCar", busPaths},
        {"Levels", levelPaths},
        {"LevelSpawnPoint", spawnPaths},
        {"lvlCmpltCams", camPaths},
        {"LvlCutScens", cutPaths},
        {"LvlObj", objPaths},
        {"levelCmpltPanel", "/Canvas/CompletePanel"},
        {"levelFailPanel", "/Canvas/FailPanel"},
        {"SkipBtn", "/Canvas/SkipBtn"},
        {"SkipPanel", "/Canvas/SkipPanel"},
        {"SteeringSlctd", "/Canvas/SteeringMark"},
        {"ArrowSlctd", "/Canvas/ArrowMark"},
        {"LoadingScreen", "/Loading"},
        {"mainCam", "/MainCam"},
        {"StartBtn", "/Canvas/StartBtn"},
        {"TILTsLCTD", "/Canvas/TiltMark"},
        {"GameCmpltPanel", "/Canvas/GameCmpltPanel"},
        {"GameplayBtns", "/Canvas/GameplayBtns"},
        {"LvlObjective", "/Canvas/LvlObjective"},
        {"Rewardpanel", "/Canvas/Rewardpanel"},
        {"DoubleRewardBtn", "/Canvas/DoubleRewardBtn"},
        {"slider1", "/Canvas/Volume"},
        {"LevelReward", rewards},
        {"levelTime", times},
        {"LevelRewardText", "/Canvas/RewardText"},
        {"TotalCashtext", "/Canvas/TotalText"},
        {"timeText", "/Canvas/Time"},
        {"LevelNoTxt", "/Canvas/LevelNo"},
        {"LevelNoTxt2", "/Canvas/LevelNo2"},
        {"Rewardtxt", "/Canvas/RewardPanelText"},
        {"LastCheckPoint", "/LastCheckPoint"},
        {"RespawnBtn", "/Canvas/RespawnBtn"},
        {"LvlCmpltImg", "/Canvas/LvlCmpltImg"},
        {"TimerSOund", "/Sounds/Timer"},
        {"IndicatorSound", "/Sounds/Indicator"},
        {"Crane", "/Extras/Crane"},
        {"Jeep", "/Extras/Jeep"},
        {"Music", "/Sounds/Music"},
        {"SeatBeltSound", "/Sounds/SeatBelt"},
        {"LvlPickPointForNine", "/Extras/PickPointForNine"},
        {"LoadingSceneName", "/Loading/Screen"},
        {"Lvl5Stop1Cam", "/Stops/StopCam"},
        {"lvl5Stop1", "/Stops/Stop1"},
        {"Eng1", "/Stops/Eng1"},
        {"Eng2", "/Stops/Eng2"},
        {"PassengersWaitinglvl1", "/Stops/Waiting1"},
        {"timeRemaining", shape.sceneTime},
        {"sound", "CheckpointChime"},
        {"HornSound", "Horn"},
    };

    // The loading screen has a minimum of 0 seconds, so it adds no fixed wait to a test. Music
    // starts at volume 1, the level from which the announcement test sees it drop. Among the
    // stops, Waiting1 alone starts active, which lets a test check that a later level leaves it
    // on.
    Json objects = Json::array({
        node("Wallet", true, Json::array({{{"type", "DatabaseSaver"}}})),
        node("Canvas", true, Json::array(), canvas),
        node(
            "Loading", false, Json::array(),
            Json::array({node("Screen", true,
                              Json::array({{{"type", "LoadingScreen"}, {"minimumSeconds", 0}}}))})),
        node("MainCam", false, Json::array({{{"type", "DrivingCamera"}}}),
             Json::array({node("View", true, Json::array({{{"type", "Camera"}}}))})),
        node("Levels", true, Json::array(), levels),
        node("Spawns", true, Json::array(), spawns),
        node("CutScenes", true, Json::array(), cuts),
        node("LevelObjects", true, Json::array(), objs),
        node("CompleteCams", true, Json::array(), cams),
        node("Buses", true, Json::array(), buses),
        node("Sounds", true, Json::array(),
             Json::array(
                 {node("Timer", false), node("Indicator", false), node("SeatBelt", false),
                  node("Music", true,
                       Json::array(
                           {{{"type", "AudioSource"}, {"playOnAwake", false}, {"volume", 1}}}))})),
        node("Extras", true, Json::array(),
             Json::array(
                 {node("Crane", false), node("Jeep", false), node("PickPointForNine", false)})),
        node("Stops", true, Json::array(),
             Json::array({node("StopCam", false), node("Stop1", false), node("Eng1", false),
                          node("Eng2", false), node("Waiting1")})),
        lastCheckPoint,
        node("Game", true,
             Json::array({{{"type", "AudioSource"}, {"playOnAwake", false}}, controller})),
    });
    return Json{{"objects", objects}};
}

class GameplayTest : public GameTest {
  protected:
    // Done in the constructor so that the type is known before a test body can call addAdManager.
    GameplayTest() { engine::registerType<RecordingAds>("RecordingAds"); }

    // Saves the level and bus choice (Mode 0 unless told), then installs the scene; the
    // controller's start-up has run when this returns.
    void startLevel(int level, int bus = 0, SceneShape shape = {}, int mode = 0) {
        // The three keys have to be saved before install, because the controller reads its
        // selection while the scene starts.
        prefs().setInt(keys::kLevelSelected, level);
        prefs().setInt(keys::kSelectedVehicle, bus);
        prefs().setInt(keys::kMode, mode);
        install(gameplayScene(shape));
    }

    void install(const Json& scene) {
        // The JSON is written out as text and parsed again, so the tests load their scene through
        // the engine's own scene-file reader.
        engine::SceneFileResult result =
            engine::parseSceneText(runtime, scene.dump(), "Gameplay.json", "OffroadBusGamePlay");
        // A fatal check returns from install alone. The error text is reported, the scene is not
        // installed, and the calling test goes on.
        ASSERT_TRUE(result.scene) << result.error;
        runtime.installScene(std::move(result.scene));
    }

    // An ad manager that survives scene loads, as the boot scene's does.
    RecordingAds& addAdManager() {
        engine::GameObject& object = runtime.createObject("AdManager");
        RecordingAds& ads = object.addComponent<RecordingAds>();
        // Without this the manager would go away with the current scene at the next startLevel.
        runtime.keepAcrossLoads(object);
        return ads;
    }

    // Needs a running level, since the result of the search is used directly. Call it again after
    // a reload to get the new controller.
    [[nodiscard]] MainGameController& controller() const {
        return *runtime.findObjectOfType<MainGameController>();
    }
    // Gives null when nothing is at the path, which is how tests check that an object was removed.
    // Inactive objects are found as well.
    [[nodiscard]] engine::GameObject* find(const std::string& path) const {
        return runtime.activeScene()->find(path);
    }
    // For paths that must exist: the failure message names the one that is missing. Use find where
    // absence is a possible result.
    [[nodiscard]] engine::GameObject& object(const std::string& path) const {
        engine::GameObject* found = find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // Reads the object's own switch, without regard to its parents.
    [[nodiscard]] bool active(const std::string& path) const { return object(path).activeSelf(); }
    [[nodiscard]] const std::string& text(const std::string& path) const {
        return object(path).getComponent<engine::Text>()->text;
    }
    // The bus the controller has picked, so it depends on the saved vehicle and on a started
    // level.
    [[nodiscard]] engine::GameObject& bus() const { return *controller().currentBus(); }
    [[nodiscard]] engine::Rigidbody& busBody() const {
        return *bus().getComponent<engine::Rigidbody>();
    }
    // Looks at the animator's parameter, so it reports the order given to the door and not how far
    // it has swung.
    [[nodiscard]] bool doorOpen() const {
        return bus()
            .transform()
            .find("Door")
            ->gameObject()
            .getComponent<engine::Animator>()
            ->getBool("OpenDoor");
    }
    [[nodiscard]] engine::Collider& busCollider() const {
        return *bus().transform().find("Body")->gameObject().getComponent<engine::Collider>();
    }
    // A collider of something that is not the bus.
    engine::Collider& strangerCollider() {
        // Left without a tag, which is what makes the triggers ignore it. Each call adds another
        // object to the current scene.
        engine::GameObject& stranger = runtime.createObject("Traffic");
        return stranger.addComponent<engine::BoxCollider>();
    }
    // Another tagged collider on the bus.
    engine::Collider& extraBusCollider(const std::string& name) {
        // Made a child of the bus so that it moves along, and tagged itself because the parent's
        // tag does not stand in for its own.
        engine::GameObject& part = runtime.createObject(name, &bus().transform());
        part.setTag("Player");
        return part.addComponent<engine::BoxCollider>();
    }

    // Game time advances by `seconds` in frames of 1/60 s.
    void waitFor(double seconds) { frames(int(std::lround(seconds * 60))); }

    [[nodiscard]] bool sent(const std::string& event) const { return eventCount(event) > 0; }
    // Counts exact names over the platform's whole log, so events sent before a reload in the same
    // test are included.
    [[nodiscard]] int eventCount(const std::string& event) const {
        int n = 0;
        for (const engine::AnalyticsEvent& e : runtime.platform().sentEvents().entries())
            n += e.name == event ? 1 : 0;
        return n;
    }
    // Counts by clip name, whichever source played it. Clear the log first when a test repeats a
    // scenario.
    [[nodiscard]] int playedCount(const std::string& clip) const {
        int n = 0;
        for (const engine::PlayedSound& s : runtime.platform().playedSounds().entries())
            n += s.clip == clip ? 1 : 0;
        return n;
    }
    // The scene name held by the loading screen, from which a test can tell where the game is
    // heading.
    [[nodiscard]] std::string loadingTarget() const {
        return object("/Loading/Screen").getComponent<kits::LoadingScreen>()->sceneName;
    }
};

}  // namespace game::test
