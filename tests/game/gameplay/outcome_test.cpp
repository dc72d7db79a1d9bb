/*
 * Follows a level to its end: completion, failure, skipping and leaving. Each test builds a scene
 * with startLevel, calls the controller directly and reads the result from object states, labels,
 * preferences, sent events and the requests recorded by a fake ad manager. An ad finishes only
 * when a test calls endInterstitial or grantReward, so what happens before and after it can be
 * checked separately. Waits add up within a test, and their order is part of what is checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/database_saver.h"
#include "gameplay_fixture.h"

namespace game {
namespace {

using test::GameplayTest;
using test::RecordingAds;
using test::SceneShape;

// The rig must have a camera in it, because the result is dereferenced unchecked.
float farPlane(const engine::GameObject& rig) {
    return rig.getComponentInChildren<engine::Camera>(true)->farClipPlane;
}

TEST_F(GameplayTest, CompletionOpensThePanelAfterTheLevelsDelay) {
    // Index 0 is left out because it completes through its own boarding sequence, tested below.
    // Index 10 shows that the 5 s delay does not depend on figures getting off.
    const struct {
        int level;
        double panelAfter;
        const char* gettingOff;  // figures of the bus switched on by the completion
    } cases[] = {
        {1, 3, nullptr}, {3, 3, nullptr},     {2, 5, "InBus"},
        {4, 5, "InBus"}, {5, 5, "WorkerOut"}, {10, 5, nullptr},
    };
    // Added once and used through the whole loop, which is why its requests are cleared at the
    // start of each pass.
    RecordingAds& ads = addAdManager();
    for (const auto& c : cases) {
        SCOPED_TRACE("level index " + std::to_string(c.level));
        ads.requests.clear();
        startLevel(c.level, 0, SceneShape{.levels = 11});
        frames(1);
        MainGameController& game = controller();
        game.OnEndCutScene();
        // Emptied so that the events checked below can only come from this completion.
        runtime.platform().sentEvents().clear();
        const std::string level = std::to_string(c.level);

        game.LevelComplete();
        EXPECT_TRUE(sent("LvlCmpltNo is " + level));
        EXPECT_TRUE(game.lvlCmplt);
        EXPECT_FALSE(game.timerIsRunning);
        EXPECT_TRUE(active("/Canvas/LvlCmpltImg"));
        EXPECT_TRUE(active("/CompleteCams/Cam" + level));
        EXPECT_FALSE(active("/MainCam"));
        EXPECT_FLOAT_EQ(busBody().drag, 10.25f);
        EXPECT_EQ(active("/Buses/Bus0/Seated"), c.panelAfter == 3) << "seated hidden on 5 s";
        // Both groups are checked on each pass, so a figure belonging to another level must stay
        // off, and with nullptr both must.
        for (const char* group : {"InBus", "WorkerOut"})
            EXPECT_EQ(active(std::string("/Buses/Bus0/") + group),
                      c.gettingOff && std::string(c.gettingOff) == group)
                << group;
        waitFor(0.6);
        EXPECT_EQ(doorOpen(), c.gettingOff != nullptr);

        // For a 3 s level this reaches 0.6 + 2.3 = 2.9 s, just before the panel, and the next wait
        // reaches 3.05 s, just after it. For a 5 s level the two points are 4.9 s and 5.05 s.
        waitFor(c.panelAfter - 0.7);
        EXPECT_FALSE(active("/Canvas/CompletePanel"));
        waitFor(0.15);
        EXPECT_TRUE(active("/Canvas/CompletePanel"));
        EXPECT_TRUE(sent("LvlFailtNo " + level));
        EXPECT_FALSE(active("/Canvas/GameplayBtns"));
        EXPECT_EQ(runtime.listener().volume(), 0.0f);
        EXPECT_FLOAT_EQ(farPlane(object("/CompleteCams/Cam" + level)), 10);
        // The panel is up but the ad has not been asked for yet; the request follows within the
        // next 0.1 s.
        EXPECT_EQ(ads.count("PlayIntAd ShowMedBanner scaled"), 0);

        waitFor(0.1);
        EXPECT_EQ(ads.count("PlayIntAd ShowMedBanner scaled"), 1);
        // Compared as a difference because banners may already have been requested earlier in the
        // level.
        const int bannersBefore = ads.count("ShowMediumBannerAd");
        ads.endInterstitial();
        EXPECT_EQ(ads.count("ShowMediumBannerAd"), bannersBefore + 1);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the game runs on under the panel";
    }
}

// Starts from Level1End instead of LevelComplete. The waits bracket each step: passengers move
// from the stop to the bus by 1.1 s, the door opens by 1.6 s, the level completes between 2.4 and
// 2.6 s, the door closes around 5 s and the panel is open by 5.6 s.
TEST_F(GameplayTest, FirstLevelCompletesThroughItsBoardingAtTheFinish) {
    startLevel(0);
    frames(1);
    MainGameController& game = controller();
    game.Level1End();
    EXPECT_FLOAT_EQ(busBody().drag, 10);
    EXPECT_FALSE(game.lvlCmplt);

    waitFor(0.9);
    EXPECT_TRUE(active("/Stops/Waiting1"));
    waitFor(0.2);  // t = 1.1
    EXPECT_FALSE(active("/Stops/Waiting1"));
    EXPECT_TRUE(active("/Buses/Bus0/Waiting"));
    EXPECT_FALSE(doorOpen());
    waitFor(0.5);  // t = 1.6
    EXPECT_TRUE(doorOpen());
    waitFor(0.8);  // t = 2.4
    EXPECT_FALSE(game.lvlCmplt);
    waitFor(0.2);  // t = 2.6
    EXPECT_TRUE(game.lvlCmplt);
    EXPECT_TRUE(sent("LvlCmpltNo is 0"));
    waitFor(2.3);  // t = 4.9
    EXPECT_TRUE(doorOpen());
    waitFor(0.2);  // t = 5.1
    EXPECT_FALSE(doorOpen());
    EXPECT_FALSE(active("/Canvas/CompletePanel"));
    waitFor(0.5);  // t = 5.6
    EXPECT_TRUE(active("/Canvas/CompletePanel"));
    EXPECT_TRUE(sent("LvlFailtNo 0"));
    // Counted over the whole run, in which the door is seen to open once and close once.
    EXPECT_EQ(playedCount("DoorOpen"), 2);
}

TEST_F(GameplayTest, CompletionPaysTheRewardAndUnlocksTheNextLevel) {
    prefs().setInt(keys::kCash, 100);
    startLevel(1);
    controller().LevelComplete();
    // 100 saved plus the level's 70. The labels below show the 70 earned, not the new balance.
    EXPECT_EQ(prefs().getInt(keys::kCash), 170);
    // Completing index 1 unlocks index 2.
    EXPECT_EQ(prefs().getInt(keys::levels(2)), 1);
    EXPECT_EQ(text("/Canvas/RewardText"), "70");
    EXPECT_EQ(text("/Canvas/TotalText"), "70");
}

TEST_F(GameplayTest, TheRewardSaturatesAtTheLargestBalance) {
    // Adding 70 would give 2147483670, which is 23 above the largest int, so the sum has to stop
    // at the limit instead of wrapping to a negative balance.
    prefs().setInt(keys::kCash, 2147483600);
    startLevel(1);
    controller().LevelComplete();
    EXPECT_EQ(prefs().getInt(keys::kCash), 2147483647);
}

TEST_F(GameplayTest, DoubleRewardPaysTheRewardOnceMoreOnlyOnce) {
    RecordingAds& ads = addAdManager();
    startLevel(1);
    MainGameController& game = controller();
    game.LevelComplete();
    // Asserted because the later amounts build on this 70.
    ASSERT_EQ(prefs().getInt(keys::kCash), 70);

    // The labels change to 140 at once, but the balance waits for the ad: the second 70 is paid by
    // the grant.
    game.DoubleReward();
    EXPECT_EQ(ads.count("PlayRewAD AddDoubleCash"), 1);
    EXPECT_TRUE(sent("dbleRewClkd"));
    EXPECT_EQ(text("/Canvas/RewardText"), "140");
    EXPECT_EQ(text("/Canvas/TotalText"), "140");
    EXPECT_EQ(prefs().getInt(keys::kCash), 70) << "nothing is paid before the reward is granted";
    EXPECT_FALSE(active("/Canvas/Rewardpanel"));

    EXPECT_TRUE(active("/Canvas/DoubleRewardBtn"));

    ads.grantReward();
    EXPECT_EQ(prefs().getInt(keys::kCash), 140);
    EXPECT_TRUE(active("/Canvas/Rewardpanel"));
    EXPECT_EQ(text("/Canvas/RewardPanelText"), "70");
    EXPECT_FALSE(active("/Canvas/DoubleRewardBtn")) << "the button goes with the payment";

    // Twice the reward in all: a second granted ad (one asked for before the first was granted)
    // pays nothing more.
    game.DoubleReward();
    ads.grantReward();
    // Called directly, without an ad, to show that the payment itself refuses to run twice.
    game.AddDoubleCash();
    EXPECT_EQ(prefs().getInt(keys::kCash), 140);
    EXPECT_TRUE(game.doubleRewardPaid);
}

TEST_F(GameplayTest, WithoutAnAdManagerDoubleRewardOnlyShowsTheSumsAndSkipGrantsNothing) {
    startLevel(1);
    MainGameController& game = controller();
    game.LevelComplete();
    game.DoubleReward();
    game.SkipLevel();
    frames(10);
    // The label already shows the doubled sum while the balance below stays at 70, since no ad can
    // grant the rest.
    EXPECT_EQ(text("/Canvas/RewardText"), "140");
    EXPECT_TRUE(sent("dbleRewClkd"));
    EXPECT_EQ(prefs().getInt(keys::kCash), 70);
    EXPECT_FALSE(active("/Canvas/Rewardpanel"));
    EXPECT_TRUE(active("/Canvas/SkipBtn"));
}

TEST_F(GameplayTest, SkipLevelOpensTheSkipPanelWhenTheRewardIsGranted) {
    RecordingAds& ads = addAdManager();
    startLevel(1);
    controller().SkipLevel();
    EXPECT_EQ(ads.count("PlayRewAD OnClickSkipLevel"), 1);
    EXPECT_TRUE(active("/Canvas/SkipBtn"));
    // The skip button stays until this point; the grant replaces it with the panel and pays no
    // cash.
    ads.grantReward();
    EXPECT_FALSE(active("/Canvas/SkipBtn"));
    EXPECT_TRUE(active("/Canvas/SkipPanel"));
    EXPECT_EQ(prefs().getInt(keys::kCash), 0);
}

TEST_F(GameplayTest, FailureWithoutAnAdManagerShowsThePanelAndLeavesTheGameRunning) {
    startLevel(1);
    frames(1);
    MainGameController& game = controller();
    game.OnEndCutScene();
    game.StartTimer();
    // Switched on by hand so that finding it off afterwards shows LevelFailed did it.
    game.TimerSOund->setActive(true);
    game.LevelFailed();
    EXPECT_TRUE(active("/Canvas/FailPanel"));
    EXPECT_FALSE(active("/Sounds/Timer"));
    EXPECT_FALSE(game.timerIsRunning);
    EXPECT_FLOAT_EQ(farPlane(object("/MainCam")), 10);
    frames(10);
    // The freeze belongs to the end of the interstitial, so without an ad manager time keeps
    // running.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameplayTest, FailureFreezesTheGameOnceTheInterstitialIsOver) {
    RecordingAds& ads = addAdManager();
    startLevel(1);
    controller().LevelFailed();
    EXPECT_EQ(ads.count("PlayIntAd PlayAdAfterLevelFail scaled"), 1);
    // Time still runs while the ad is pending. It stops only when the ad ends, and the banner is
    // then the latest request.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    ads.endInterstitial();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(ads.requests.back(), "ShowMediumBannerAd");
}

TEST_F(GameplayTest, ACompletedLevelCannotFail) {
    RecordingAds& ads = addAdManager();
    startLevel(1);
    MainGameController& game = controller();
    game.LevelComplete();
    game.LevelFailed();
    EXPECT_FALSE(active("/Canvas/FailPanel"));
    EXPECT_EQ(ads.count("PlayIntAd PlayAdAfterLevelFail scaled"), 0);
    // Just past the 3 s delay of this level, so the completion must still be under way after the
    // refused failure.
    waitFor(3.2);
    EXPECT_TRUE(active("/Canvas/CompletePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameplayTest, NextGoesBackToTheLevelListExceptAfterTheLastLevel) {
    startLevel(3, 0, SceneShape{.levels = 11});
    controller().Next();
    EXPECT_TRUE(sent("NxtLvlClkd"));
    EXPECT_EQ(prefs().getInt(keys::kMenuAfterLvlCmplt), 1);
    // Next leaves the selection at 3: choosing another level is left to the menu it loads.
    EXPECT_EQ(prefs().getInt(keys::kLevelSelected), 3);
    EXPECT_TRUE(active("/Loading"));
    EXPECT_EQ(loadingTarget(), "MainMenu");

    // Cleared because the first half set it to 1, which would hide whether the last level writes
    // it.
    prefs().setInt(keys::kMenuAfterLvlCmplt, 0);
    startLevel(10, 0, SceneShape{.levels = 11});
    controller().Next();
    EXPECT_TRUE(active("/Canvas/GameCmpltPanel"));
    EXPECT_FALSE(active("/Loading"));
    EXPECT_EQ(prefs().getInt(keys::kMenuAfterLvlCmplt), 0);
}

TEST_F(GameplayTest, NextAfterASkipUnlocksAndStartsTheNextLevelExceptAfterTheLastOne) {
    startLevel(3, 0, SceneShape{.levels = 11});
    // Set after startLevel, because start-up puts the time scale back to 1.
    engine::Time::setTimeScale(0);
    controller().NextAfterSkip();
    EXPECT_TRUE(sent("NxtLvlClkd"));
    EXPECT_EQ(prefs().getInt(keys::levels(4)), 1) << "the key a completion writes";
    EXPECT_EQ(prefs().getInt(keys::kLevelSelected), 4);
    EXPECT_EQ(prefs().getInt(keys::kCash), 0) << "a skip pays nothing";
    EXPECT_EQ(prefs().getInt(keys::kMenuAfterLvlCmplt), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the next level starts unfrozen";
    EXPECT_TRUE(active("/Loading"));
    EXPECT_EQ(loadingTarget(), "OffroadBusGamePlay");

    // After the last level there is none to start: the game-complete panel, as Next shows.
    startLevel(10, 0, SceneShape{.levels = 11});
    controller().NextAfterSkip();
    EXPECT_TRUE(active("/Canvas/GameCmpltPanel"));
    EXPECT_FALSE(active("/Loading"));
    // With 11 levels the last index is 10, so no key may appear for 11 and the selection must not
    // move past the end.
    EXPECT_EQ(prefs().getInt(keys::levels(11)), 0);
    EXPECT_EQ(prefs().getInt(keys::kLevelSelected), 10);
}

TEST_F(GameplayTest, LeavingTheLevelUnfreezesTheGameAndLoadsItsScene) {
    // Member pointers let one loop run the four ways out; `banner` tells whether that exit asks
    // for a medium banner.
    const struct {
        void (MainGameController::*leave)();
        const char* name;
        const char* scene;
        bool banner;
    } cases[] = {
        {&MainGameController::Restart, "Restart", "OffroadBusGamePlay", true},
        {&MainGameController::BackToHome, "BackToHome", "MainMenuOffroadTulvane", true},
        {&MainGameController::GoToHome, "GoToHome", "MainMenu", false},
        {&MainGameController::GoToHomefROMTESTdRIVE, "GoToHomefROMTESTdRIVE", "MainMenu", false},
    };
    RecordingAds& ads = addAdManager();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startLevel(1);
        engine::Time::setTimeScale(0);
        // Drops the requests made by start-up, so the banner count below belongs to the exit
        // alone.
        ads.requests.clear();
        (controller().*c.leave)();
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_TRUE(active("/Loading"));
        EXPECT_EQ(loadingTarget(), c.scene);
        EXPECT_EQ(ads.count("ShowMediumBannerAd"), c.banner ? 1 : 0);
    }
    // Looked up once after the loop, so it does not tell which of the four calls sent the event.
    EXPECT_TRUE(sent("GamePlayRestart"));
}

TEST_F(GameplayTest, RespawnBeforeAnyCheckpointUsesTheMarkersScenePosition) {
    startLevel(1);
    frames(1);
    bus().transform().setPosition({-40, 2, 7});
    controller().Respawn();
    // No frame runs after Respawn, so the bus has to be moved within the call and the tolerance
    // can be tight.
    EXPECT_NEAR(engine::distance(bus().transform().position(), {100, 0, 50}), 0, 1e-4);
    EXPECT_NEAR(engine::angle(bus().transform().rotation(),
                              object("/LastCheckPoint").transform().rotation()),
                0, 1e-3);
    EXPECT_FALSE(busBody().isKinematic);
}

}  // namespace
}  // namespace game
