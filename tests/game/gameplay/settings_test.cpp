/*
 * Runs the level controller inside a live test scene and checks how saved settings, pausing,
 * sounds and ad requests behave. Preferences are written before startLevel, because the controller
 * reads them during its start-up; after that the tests call its methods directly and let game time
 * pass with frames or waitFor. Results are read back from the listener, the canvas, the
 * preferences and the recorded events. The control scheme is static state in the vehicle kit, so
 * it outlives a scene load and has to be reset by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "gameplay_fixture.h"
#include "kits/vehicle/control_scheme.h"

namespace game {
namespace {

using kits::ControlScheme;
using kits::VehicleControls;
using test::GameplayTest;
using test::RecordingAds;

float musicVolume(const engine::GameObject& music) {
    return music.getComponent<engine::AudioSource>()->volume();
}

TEST_F(GameplayTest, StartUpAppliesTheSavedVolumeToTheListenerAndTheSlider) {
    prefs().setFloat(keys::kSoundVolume, 0.3f);
    startLevel(0);
    EXPECT_FLOAT_EQ(runtime.listener().volume(), 0.3f);
    EXPECT_FLOAT_EQ(object("/Canvas/Volume").getComponent<engine::Slider>()->value(), 0.3f);
}

TEST_F(GameplayTest, ASavedVolumeOutsideItsRangeWarnsAndIsClamped) {
    // The warning quotes the stored 3.5, while the listener gets the nearest end of the range, 1.
    prefs().setFloat(keys::kSoundVolume, 3.5f);
    startLevel(0);
    EXPECT_TRUE(logged(engine::LogLevel::Warning, "saved \"soundvolume\" = 3.5 is outside 0 to 1"));
    EXPECT_FLOAT_EQ(runtime.listener().volume(), 1);
}

TEST_F(GameplayTest, MovingTheVolumeSliderSetsAndSavesTheVolume) {
    startLevel(0);
    // Going through the widget rather than the controller also covers the slider's wiring in the
    // scene text.
    object("/Canvas/Volume").getComponent<engine::Slider>()->setValue(0.6f);
    EXPECT_FLOAT_EQ(runtime.listener().volume(), 0.6f);
    EXPECT_FLOAT_EQ(prefs().getFloat(keys::kSoundVolume), 0.6f);
}

TEST_F(GameplayTest, SavedControlSchemeShowsItsMarker) {
    // The steering key is looked at first, so 1 and 1 gives the steering mark. Only the value 1
    // counts as chosen: 0 and 0, like 2 and 2, falls through to the tilt mark and leaves the kit's
    // scheme as it was.
    const struct {
        int steering, arrow;
        const char* marker;
        ControlScheme scheme;  // the kit holds Arrows before the start-up
    } cases[] = {
        {1, 0, "/Canvas/SteeringMark", ControlScheme::SteeringWheel},
        {1, 1, "/Canvas/SteeringMark", ControlScheme::SteeringWheel},
        {0, 1, "/Canvas/ArrowMark", ControlScheme::Arrows},
        {0, 0, "/Canvas/TiltMark", ControlScheme::Arrows},
        {2, 2, "/Canvas/TiltMark", ControlScheme::Arrows},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marker);
        // Without this reset the SteeringWheel left by the second row would still be set in the
        // tilt rows, which expect Arrows.
        VehicleControls::selectScheme(ControlScheme::Arrows);
        prefs().setInt(keys::kSteeringWheel, c.steering);
        prefs().setInt(keys::kArrowSelected, c.arrow);
        startLevel(0);
        // Checking the three marks together shows that the other two are off, not just that the
        // expected one is on.
        for (const char* marker : {"/Canvas/SteeringMark", "/Canvas/ArrowMark", "/Canvas/TiltMark"})
            EXPECT_EQ(active(marker), std::string(marker) == c.marker) << marker;
        EXPECT_EQ(VehicleControls::scheme(), c.scheme);
    }
}

TEST_F(GameplayTest, ControlSchemeButtonsSelectAndSaveWithoutTouchingTheMarkers) {
    const struct {
        void (MainGameController::*press)();
        ControlScheme scheme;
        int steering, arrow;
    } cases[] = {
        {&MainGameController::ArrowCntroller, ControlScheme::Arrows, 0, 1},
        {&MainGameController::SteeringController, ControlScheme::SteeringWheel, 1, 0},
        {&MainGameController::OnClicktILT, ControlScheme::Tilt, 0, 0},
    };
    // Started once, outside the loop: the tilt mark lit here has to stay lit through the three
    // presses, since the buttons change the scheme and the keys but not the marks.
    startLevel(0);
    for (const auto& c : cases) {
        (controller().*c.press)();
        EXPECT_EQ(VehicleControls::scheme(), c.scheme);
        EXPECT_EQ(prefs().getInt(keys::kSteeringWheel), c.steering);
        EXPECT_EQ(prefs().getInt(keys::kArrowSelected), c.arrow);
        EXPECT_TRUE(active("/Canvas/TiltMark"));
        EXPECT_FALSE(active("/Canvas/SteeringMark"));
        EXPECT_FALSE(active("/Canvas/ArrowMark"));
    }
}

TEST_F(GameplayTest, PauseWithoutAnAdManagerOnlyLogsItsEvent) {
    prefs().setFloat(keys::kSoundVolume, 0.8f);
    startLevel(0);
    controller().OnClickPause();
    // Gives a delayed freeze or mute time to show up before the checks that neither happened.
    frames(5);
    EXPECT_TRUE(sent("GamePlayPaused"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(runtime.listener().volume(), 0.8f);
}

TEST_F(GameplayTest, PauseFreezesAndMutesAfterTheInterstitialAndResumeRestores) {
    // Added before the level so that it is already there when the controller starts.
    RecordingAds& ads = addAdManager();
    prefs().setFloat(keys::kSoundVolume, 0.8f);
    startLevel(0);
    MainGameController& game = controller();
    // Drops what the start-up asked for, so that the comparison below sees the pause's request
    // alone.
    ads.requests.clear();

    game.OnClickPause();
    EXPECT_TRUE(sent("GamePlayPaused"));
    EXPECT_EQ(ads.requests, std::vector<std::string>{"PlayIntAd AfterAdOfPause scaled"});
    // Time still runs here: the freeze and the mute belong to the callback, which endInterstitial
    // runs.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    ads.endInterstitial();
    EXPECT_EQ(ads.requests.back(), "ShowMediumBannerAd");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(runtime.listener().volume(), 0.0f);

    game.OnResume();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(runtime.listener().volume(), 0.8f);
    EXPECT_TRUE(sent("GamePlayResume"));
    EXPECT_EQ(ads.requests.back(), "HideMediunBanner");
}

TEST_F(GameplayTest, ResumeRestoresTheVolumeTheCompletePanelMuted) {
    prefs().setFloat(keys::kSoundVolume, 0.5f);
    startLevel(1);
    controller().LevelComplete();
    waitFor(3.1);
    // A fatal check, because the resume below would prove nothing if the volume had never gone
    // down.
    ASSERT_EQ(runtime.listener().volume(), 0.0f);
    controller().OnResume();
    EXPECT_FLOAT_EQ(runtime.listener().volume(), 0.5f);
}

TEST_F(GameplayTest, SeatBeltAnnouncementDucksTheMusicForThreeSeconds) {
    startLevel(0);
    MainGameController& game = controller();
    const engine::GameObject& music = object("/Sounds/Music");
    // Each call waits 3 s, ducks the music to 0.1 with the announcement on, and 3 s later sets 0.4
    // and switches it off. The calls at t = 0 and t = 1 therefore overlap, and the first one's end
    // at t = 6 silences the announcement for both.
    game.PlaySafetySound();
    waitFor(1);
    game.PlaySafetySound();  // at t = 1, while the first is still waiting

    waitFor(1.9);  // t = 2.9
    EXPECT_FLOAT_EQ(musicVolume(music), 1);
    EXPECT_FALSE(active("/Sounds/SeatBelt"));
    waitFor(0.2);  // t = 3.1
    EXPECT_FLOAT_EQ(musicVolume(music), 0.1f);
    EXPECT_TRUE(active("/Sounds/SeatBelt"));
    waitFor(1);  // t = 4.1: the second call sets the same again
    EXPECT_FLOAT_EQ(musicVolume(music), 0.1f);
    EXPECT_TRUE(active("/Sounds/SeatBelt"));
    waitFor(1.8);  // t = 5.9
    EXPECT_TRUE(active("/Sounds/SeatBelt"));
    waitFor(0.2);  // t = 6.1
    EXPECT_FLOAT_EQ(musicVolume(music), 0.4f);
    EXPECT_FALSE(active("/Sounds/SeatBelt"));
    waitFor(1.2);  // t = 7.3
    EXPECT_FLOAT_EQ(musicVolume(music), 0.4f);
    EXPECT_FALSE(active("/Sounds/SeatBelt"));
}

TEST_F(GameplayTest, OneShotSoundsPlayOnTheControllersSource) {
    startLevel(0);
    MainGameController& game = controller();
    game.PlYsOUND();
    game.PlayHorn();
    game.PlayHorn();
    EXPECT_EQ(playedCount("CheckpointChime"), 1);
    EXPECT_EQ(playedCount("Horn"), 2);

    game.PlayIndicatorSound();
    EXPECT_TRUE(active("/Sounds/Indicator"));
    game.StopIndicatorSound();
    EXPECT_FALSE(active("/Sounds/Indicator"));
}

TEST_F(GameplayTest, BannerOperationsAndThePlainInterstitialNeedTheAdManager) {
    startLevel(0);
    MainGameController& game = controller();
    // With no ad manager in the scene these three calls have to return quietly.
    game.ShowMedBanner();
    game.CloseMedBanner();
    game.PlayAd();

    RecordingAds& ads = addAdManager();
    // Loading again replaces the controller, so the calls below fetch it anew instead of using
    // `game`.
    startLevel(0);
    ads.requests.clear();
    controller().ShowMedBanner();
    controller().CloseMedBanner();
    controller().PlayAd();
    // The extra parentheses keep the commas of the list from splitting the macro's arguments.
    EXPECT_EQ(ads.requests, (std::vector<std::string>{"ShowMediumBannerAd", "HideMediunBanner",
                                                      "PlayIntAd  unscaled"}));
    // PlayAd asks for nothing to be run afterwards, unlike the pause.
    EXPECT_TRUE(ads.interstitialDone.isDead());
}

}  // namespace
}  // namespace game
