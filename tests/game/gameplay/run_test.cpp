/*
 * Covers a level from start-up through the intro to the countdown and its time-out. Saved
 * preferences pick the level and bus, the controller prepares the scene from them, OnEndCutScene
 * switches the driving view on and StartTimer lets the time run. Some tests edit the scene
 * description before installing it, to see how the controller copes with short lists, fields left
 * unset or a cut scene that calls it through events.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/timeline/cut_scene.h"
#include "game/gameplay/camera_config.h"
#include "gameplay_fixture.h"

namespace game {
namespace {

using test::GameplayTest;
using test::RecordingAds;
using test::SceneShape;

TEST_F(GameplayTest, StartUpKeepsTheSavedLevelBusAndCutSceneAndRemovesTheOthers) {
    // Set before the scene starts, so that reading 1 afterwards shows start-up resets it.
    engine::Time::setTimeScale(0);
    startLevel(1, 1);
    MainGameController& game = controller();

    EXPECT_EQ(MainGameController::instance.get(), &game);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(sent("StrtGamePlay"));
    // The time of index 1; index 0 has 100, so this also shows which entry was used.
    EXPECT_FLOAT_EQ(game.timeRemaining, 101);
    EXPECT_FALSE(game.timerIsRunning);

    EXPECT_TRUE(active("/Levels/Level1"));
    EXPECT_TRUE(active("/CutScenes/Cut1"));
    EXPECT_TRUE(active("/Buses/Bus1"));
    engine::Transform& spawn = object("/Spawns/Spawn1").transform();
    EXPECT_NEAR(length(bus().transform().position() - spawn.position()), 0, 1e-4);
    EXPECT_NEAR(angle(bus().transform().rotation(), spawn.rotation()), 0, 1e-3);

    // Removal is checked only after a frame has run, when the destroyed objects are gone.
    frames(1);
    for (const char* removed : {"/Levels/Level0", "/CutScenes/Cut0", "/Buses/Bus0"})
        EXPECT_EQ(find(removed), nullptr) << removed;
    // References in the lists read as empty once their object is destroyed, so code walking these
    // lists has to expect gaps.
    EXPECT_FALSE(game.Levels[0]);
    EXPECT_FALSE(game.PlayerCar[0]);
    EXPECT_EQ(controller().currentBus(), find("/Buses/Bus1"));
}

TEST_F(GameplayTest, ModeOtherThanLevelPlayLeavesTheSceneAsItIs) {
    // The last argument, 1, sets this start apart from the others. Nothing is removed or switched
    // on, and the time keeps the scene's own 77 instead of the level's.
    startLevel(1, 1, SceneShape{.sceneTime = 77}, 1);
    frames(1);
    for (const char* kept : {"/Levels/Level0", "/Levels/Level1", "/CutScenes/Cut0",
                             "/CutScenes/Cut1", "/Buses/Bus0", "/Buses/Bus1"}) {
        ASSERT_NE(find(kept), nullptr) << kept;
        EXPECT_FALSE(active(kept)) << kept;
    }
    EXPECT_FLOAT_EQ(controller().timeRemaining, 77);
    EXPECT_TRUE(sent("StrtGamePlay"));
    EXPECT_EQ(text("/Canvas/LevelNo"), "LEVEL 02");
}

TEST_F(GameplayTest, LevelLabelsKeepTheirZeroForTwoDigitNumbers) {
    // The title puts a fixed zero before the number, index plus one, so index 9 gives "LEVEL 010";
    // the second label shows the bare number.
    const struct {
        int level;
        const char* title;
        const char* number;
    } cases[] = {{0, "LEVEL 01", "1"}, {8, "LEVEL 09", "9"}, {9, "LEVEL 010", "10"}};
    for (const auto& c : cases) {
        startLevel(c.level, 0, SceneShape{.levels = 10});
        EXPECT_EQ(controller().LevelNo, c.level + 1);
        EXPECT_EQ(text("/Canvas/LevelNo"), c.title);
        EXPECT_EQ(text("/Canvas/LevelNo2"), c.number);
    }
}

TEST_F(GameplayTest, SavedIndexesOutsideTheirListsWarnAndPlayTheFirst) {
    // The default scene has two levels, so 2 is the first index past the end.
    const struct {
        int level, bus;
        const char* warning;
    } cases[] = {
        {2, 0, "saved \"LevelSelected\" = 2 is outside Levels"},
        {-1, 0, "saved \"LevelSelected\" = -1 is outside Levels"},
        {0, 5, "saved \"SelectedVehicle\" = 5 is outside PlayerCar"},
    };
    for (const auto& c : cases) {
        // Emptied on each pass so that a warning from an earlier case cannot match.
        engine::log().clearCapture();
        startLevel(c.level, c.bus);
        EXPECT_TRUE(logged(engine::LogLevel::Warning, c.warning)) << c.warning;
        EXPECT_TRUE(active("/Levels/Level0")) << c.warning;
        EXPECT_TRUE(active("/Buses/Bus0")) << c.warning;
        EXPECT_FLOAT_EQ(controller().timeRemaining, 100) << c.warning;
        EXPECT_EQ(text("/Canvas/LevelNo"), "LEVEL 01") << c.warning;
    }
}

TEST_F(GameplayTest, AShortPerLevelListWarnsAndSkipsItsEntry) {
    test::Json scene = test::gameplayScene(SceneShape{.sceneTime = 42});
    // Reaches the controller by position: the second component of the last object. A fixture that
    // adds an object after it, or reorders its components, breaks these edits.
    test::Json& game = scene["objects"].back()["components"][1];
    // Each list keeps only index 0 while index 1 is played.
    game["levelTime"] = {100};
    game["LvlObj"] = {"/LevelObjects/Obj0"};
    game["LevelReward"] = {50};
    prefs().setInt(keys::kLevelSelected, 1);
    install(scene);

    EXPECT_TRUE(logged(engine::LogLevel::Warning, "levelTime has no entry for level index 1"));
    // With no entry for the level, the time already in the scene stays in use.
    EXPECT_FLOAT_EQ(controller().timeRemaining, 42);
    controller().OnEndCutScene();
    EXPECT_TRUE(logged(engine::LogLevel::Warning, "LvlObj has no entry for level index 1"));
    EXPECT_TRUE(active("/MainCam"));
    controller().LevelComplete();
    EXPECT_EQ(prefs().getInt(keys::levels(2)), 1) << "the unlock does not need a reward";
    // No reward entry means nothing is paid, although the level is unlocked.
    EXPECT_EQ(prefs().getInt(keys::kCash), 0);
}

TEST_F(GameplayTest, TimeLabelShowsTheStartedSecond) {
    startLevel(0);
    // The label shows whole seconds plus one: 59.5 counts as 60 and reads 01:00, and 125 counts as
    // 126 and reads 02:06. Exactly 0 therefore still reads 00:01, and only a negative time reads
    // 00:00. Minutes run on past 59, so 6000 gives 100:01.
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {
        {59.5f, "01:00"}, {0.3f, "00:01"},  {58.2f, "00:59"}, {0, "00:01"},
        {-0.5f, "00:00"}, {6000, "100:01"}, {125, "02:06"},
    };
    for (const auto& c : cases) {
        controller().DisplayTime(c.seconds);
        EXPECT_EQ(text("/Canvas/Time"), c.shown) << c.seconds;
    }
}

TEST_F(GameplayTest, CountdownRunsOnlyAfterStartTimerAndStandsStillAtTimeScaleZero) {
    startLevel(0);
    MainGameController& game = controller();
    waitFor(1);
    EXPECT_FLOAT_EQ(game.timeRemaining, 100) << "no StartTimer, no countdown";

    game.StartTimer();
    waitFor(1.5);
    EXPECT_NEAR(game.timeRemaining, 98.5, 1e-3);
    // 98.5 s left is shown as 99 s, which is 1 minute 39.
    EXPECT_EQ(text("/Canvas/Time"), "01:39");

    engine::Time::setTimeScale(0);
    const float frozen = game.timeRemaining;
    waitFor(2);
    // Compared exactly, because at time scale 0 not even a rounding change is allowed.
    EXPECT_EQ(game.timeRemaining, frozen);
}

TEST_F(GameplayTest, WarningSoundComesOnBelowTwentySecondsUnlessTheLevelIsComplete) {
    startLevel(1);
    MainGameController& game = controller();
    // After 0.4 s there are 20.1 s left and the sound is still off; after another 0.2 s there are
    // 19.9 s left and it must be on.
    game.timeRemaining = 20.5f;
    game.StartTimer();
    waitFor(0.4);
    EXPECT_FALSE(active("/Sounds/Timer"));
    waitFor(0.2);
    EXPECT_TRUE(active("/Sounds/Timer"));

    game.LevelComplete();
    EXPECT_FALSE(active("/Sounds/Timer"));
    // Starts the countdown again below twenty seconds, so the completed state alone has to keep
    // the sound off.
    game.StartTimer();
    waitFor(0.5);
    EXPECT_FALSE(active("/Sounds/Timer")) << "lvlCmplt keeps the warning off";
}

TEST_F(GameplayTest, TimeOutFailsOneFrameAfterTheLastSecondAndOnlyOnce) {
    RecordingAds& ads = addAdManager();
    startLevel(1);
    MainGameController& game = controller();
    // Lasts four frames of 1/60 s: three use 0.05 s and the fourth runs past zero.
    game.timeRemaining = 0.06f;
    game.StartTimer();
    while (game.timeRemaining > 0)
        frames(1);
    // The loop stops right after the frame that ran out, before the frame that reports the
    // failure.
    EXPECT_FALSE(active("/Canvas/FailPanel")) << "the frame that runs out only shows the time";
    EXPECT_EQ(text("/Canvas/Time"), "00:00");

    frames(1);
    EXPECT_TRUE(active("/Canvas/FailPanel"));
    EXPECT_FALSE(game.timerIsRunning);
    EXPECT_EQ(game.timeRemaining, 0);
    // If the time-out were not switched off with the timer, these frames would ask for more ads.
    frames(30);
    EXPECT_EQ(ads.count("PlayIntAd PlayAdAfterLevelFail scaled"), 1);
}

TEST_F(GameplayTest, EndOfTheCutSceneSwitchesTheDrivingViewOn) {
    RecordingAds& ads = addAdManager();
    startLevel(1, 1);
    frames(1);
    controller().OnEndCutScene();

    for (const char* on :
         {"/MainCam", "/Canvas/LvlObjective", "/LevelObjects/Obj1", "/Buses/Bus1/Seated",
          "/Extras/Jeep", "/Extras/Crane", "/Extras/PickPointForNine"})
        EXPECT_TRUE(active(on)) << on;
    // Index 1 is played here; the drop-off belongs to index 4.
    EXPECT_FALSE(active("/Stops/Stop1")) << "only the fifth level has the drop-off";
    EXPECT_EQ(ads.count("ShowMediumBannerAd"), 1);

    auto& camera = *object("/MainCam").getComponent<kits::DrivingCamera>();
    EXPECT_EQ(camera.target.get(), bus().getComponent<kits::CarController>());
    auto& framing = *bus().getComponent<Camera_Config>();
    EXPECT_TRUE(framing.enabled());
    // The camera takes over the bus's own distance and height during a frame, not when the framing
    // is enabled.
    frames(1);
    EXPECT_FLOAT_EQ(camera.thirdPersonDistance, 7);
    EXPECT_FLOAT_EQ(camera.thirdPersonHeight, 3);
}

TEST_F(GameplayTest, LevelsWithTheirOwnStart) {
    const struct {
        int level;
        bool seated;
        bool dropOff;
    } cases[] = {{4, true, true}, {8, false, false}};
    for (const auto& c : cases) {
        startLevel(c.level, 0, SceneShape{.levels = 9});
        frames(1);
        // Checked before the cut scene ends, so the stop seen later was switched on by
        // OnEndCutScene.
        EXPECT_FALSE(active("/Stops/Stop1"));
        controller().OnEndCutScene();
        EXPECT_EQ(active("/Buses/Bus0/Seated"), c.seated) << c.level;
        EXPECT_EQ(active("/Stops/Stop1"), c.dropOff) << c.level;
    }
}

TEST_F(GameplayTest, IntroCutSceneEndsTheIntroAndStartsTheCountdownThroughItsEvents) {
    test::Json scene = test::gameplayScene({});
    // The holder of the cut scenes is also found by position. Each child gets a 1.5 s cut scene
    // whose event, at the very end, calls both controller operations.
    for (test::Json& cut : scene["objects"][6]["children"])
        cut["components"] = {{{"type", "CutScene"},
                              {"duration", 1.5},
                              {"events",
                               {{{"time", 1.5},
                                 {"calls",
                                  {{{"target", "/Game"}, {"call", "OnEndCutScene"}},
                                   {{"target", "/Game"}, {"call", "StartTimer"}}}}}}}}};
    prefs().setInt(keys::kLevelSelected, 1);
    install(scene);
    // 1.4 s is just before the event and the next wait reaches 1.6 s, so neither call may come
    // early.
    waitFor(1.4);
    EXPECT_FALSE(active("/MainCam"));
    EXPECT_FALSE(controller().timerIsRunning);
    waitFor(0.2);
    EXPECT_TRUE(active("/MainCam"));
    EXPECT_TRUE(controller().timerIsRunning);
}

TEST_F(GameplayTest, StartUpHidesTheBannerAndRestoresTheSavedSettings) {
    RecordingAds& ads = addAdManager();
    prefs().setFloat(keys::kSoundVolume, 0.25f);
    prefs().setInt(keys::kArrowSelected, 1);
    startLevel(0);
    EXPECT_EQ(controller().adManager.get(), &ads);
    ASSERT_FALSE(ads.requests.empty());
    // The request to hide the banner has to be the first one start-up makes.
    EXPECT_EQ(ads.requests.front(), "HideMediunBanner");
    EXPECT_FLOAT_EQ(runtime.listener().volume(), 0.25f);
    EXPECT_TRUE(active("/Canvas/ArrowMark"));
}

TEST_F(GameplayTest, ACompleteSceneRunsALevelWithoutAWarning) {
    startLevel(1, 1);
    frames(1);
    controller().OnEndCutScene();
    controller().StartTimer();
    waitFor(1);
    controller().LevelComplete();
    // Runs past the 3 s completion delay, so warnings from the panel step are caught too.
    waitFor(3.5);
    for (const engine::LogLine& line : engine::log().lines())
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

TEST_F(GameplayTest, FieldsTheSceneLeavesUnsetAreNamedAtStartUp) {
    test::Json scene = test::gameplayScene({});
    test::Json& game = scene["objects"].back()["components"][1];
    // Both names must appear in a single warning, separated by a comma.
    game.erase("levelFailPanel");
    game.erase("Music");
    game.erase("Jeep");  // optional: not reported
    install(scene);
    EXPECT_TRUE(logged(engine::LogLevel::Warning,
                       "MainGameController on /Game: not set in the scene: levelFailPanel, Music"));
    // Both calls would use an erased field, and they must carry on without it: the seat-belt sound
    // still comes on with no Music set.
    controller().LevelFailed();
    controller().StartAfetySound();
    EXPECT_TRUE(active("/Sounds/SeatBelt"));
}

}  // namespace
}  // namespace game
