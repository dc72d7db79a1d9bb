/*
 * Tests the main menu's MyMenu component: the first-run gift and defaults, control schemes,
 * volume, ads, links and the moves between menu, garage and level list. A test writes preferences,
 * adds an ad manager if it needs one, and then calls startMenu, since start-up reads both. Buttons
 * that go through an ad work in two halves: the press records a request, and endInterstitial or
 * grantReward runs the callback that changes the screen or pays. Calling startMenu twice stands
 * for two launches on the same save.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/listener.h"
#include "game/core/coin_text_animator.h"
#include "kits/vehicle/control_scheme.h"
#include "menu_fixture.h"

namespace game {
namespace {

using kits::ControlScheme;
using kits::VehicleControls;
using test::MenuShape;
using test::MenuTest;

// One highlight per control scheme. Tests loop over all three, so a mark left on by mistake fails
// as well as a missing one.
constexpr const char* kMarks[] = {"/Canvas/SteeringMark", "/Canvas/ArrowMark", "/Canvas/TiltMark"};

TEST_F(MenuTest, FirstRunGivesTheGiftAndTheDefaults) {
    startMenu();
    EXPECT_TRUE(active("/Canvas/PrivacyPanel"));
    // This log line belongs to the first-run branch; the next test uses its absence to show that
    // the branch was skipped.
    EXPECT_TRUE(logged(engine::LogLevel::Info, "here"));
    EXPECT_EQ(cash(), 1000);
    EXPECT_EQ(prefs().getInt(keys::kSteeringWheel), 1);
    EXPECT_EQ(prefs().getInt(keys::kOnceAdded), 1);
    EXPECT_FLOAT_EQ(prefs().getFloat(keys::kSoundVolume), 1.0f);
    // The scene sets the slider to 0.5, so reading 1 means that start-up moved it.
    EXPECT_FLOAT_EQ(component<engine::Slider>("/Canvas/Volume").value(), 1.0f);
    EXPECT_FLOAT_EQ(runtime.listener().volume(), 1.0f);
    EXPECT_TRUE(active("/Canvas/SteeringMark"));
    EXPECT_FALSE(active("/Canvas/TiltMark"));
    EXPECT_TRUE(active("/Env"));

    // The counter on the menu's object counts up to the gift.
    const auto& counter = component<CoinTextAnimator>("/Menu");
    // coinsEarnedSaver holds the amount last added, here the whole gift. The labels reach it over
    // the following frames.
    EXPECT_EQ(counter.coinsEarnedSaver, 1000);
    EXPECT_TRUE(counter.isRunningSequence("AnimateText"));
    waitFor(0.5);
    EXPECT_EQ(text("/Canvas/Coins"), "1000");
    EXPECT_EQ(text("/Canvas/Coins3"), "1000");
}

TEST_F(MenuTest, LaterRunsGiveNoGiftAndLeaveTheSliderWhereTheSceneHasIt) {
    prefs().setInt(keys::kOnceAdded, 1);
    prefs().setInt(keys::kCash, 40);
    prefs().setFloat(keys::kSoundVolume, 0.3f);
    startMenu();
    EXPECT_EQ(cash(), 40);
    EXPECT_FALSE(logged(engine::LogLevel::Info, "here"));
    EXPECT_FLOAT_EQ(runtime.listener().volume(), 0.3f);
    // The stored 0.3 goes to the listener but not to the slider, which keeps the scene's 0.5. The
    // check after it makes sure that 0.5 is not saved over the 0.3.
    EXPECT_FLOAT_EQ(component<engine::Slider>("/Canvas/Volume").value(), 0.5f);
    EXPECT_FLOAT_EQ(prefs().getFloat(keys::kSoundVolume), 0.3f);
}

TEST_F(MenuTest, ThePrivacyPanelShowsAtEveryStartUntilAccepted) {
    startMenu();
    EXPECT_TRUE(active("/Canvas/PrivacyPanel"));
    // A second start without accepting: showing the panel must not count as consent. The stored
    // kPolicy key is what ends it.
    startMenu();
    EXPECT_TRUE(active("/Canvas/PrivacyPanel"));
    menu().aCCEPT();
    EXPECT_EQ(prefs().getInt(keys::kPolicy), 1);
    startMenu();
    EXPECT_FALSE(active("/Canvas/PrivacyPanel"));
}

TEST_F(MenuTest, TheStoredSchemeShowsOneHighlightAndLeavesTheKitAlone) {
    const struct {
        int steering, arrow;
        // Steering equal to 1 wins even when arrow is 1 too, then arrow equal to 1, and everything
        // else means tilt. The pair {2, 2} shows that non-zero values other than 1 count as not
        // set.
        const char* mark;
    } cases[] = {
        {1, 0, "/Canvas/SteeringMark"}, {1, 1, "/Canvas/SteeringMark"}, {0, 1, "/Canvas/ArrowMark"},
        {0, 0, "/Canvas/TiltMark"},     {2, 2, "/Canvas/TiltMark"},
    };
    // The first run stores 1 for the steering wheel, which would spoil the cases where it should
    // be 0.
    prefs().setInt(keys::kOnceAdded, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        // Gives the kit a known scheme in each round, so the check at the end can tell that
        // start-up did not select another.
        VehicleControls::selectScheme(ControlScheme::Arrows);
        prefs().setInt(keys::kSteeringWheel, c.steering);
        prefs().setInt(keys::kArrowSelected, c.arrow);
        startMenu();
        for (const char* mark : kMarks)
            EXPECT_EQ(active(mark), std::string(mark) == c.mark) << mark;
        EXPECT_EQ(VehicleControls::scheme(), ControlScheme::Arrows);
    }
}

TEST_F(MenuTest, SchemeButtonsSelectSaveAndHighlight) {
    const struct {
        // Pointer to the button's method, so one loop body can press each of the three.
        void (MyMenu::*press)();
        ControlScheme scheme;
        int steering, arrow;
        const char* mark;
    } cases[] = {
        {&MyMenu::OnClickArrow, ControlScheme::Arrows, 0, 1, "/Canvas/ArrowMark"},
        {&MyMenu::OnClicktILT, ControlScheme::Tilt, 0, 0, "/Canvas/TiltMark"},
        {&MyMenu::OnClickSteering, ControlScheme::SteeringWheel, 1, 0, "/Canvas/SteeringMark"},
    };
    startMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        (menu().*c.press)();
        EXPECT_EQ(VehicleControls::scheme(), c.scheme);
        EXPECT_EQ(prefs().getInt(keys::kSteeringWheel), c.steering);
        EXPECT_EQ(prefs().getInt(keys::kArrowSelected), c.arrow);
        for (const char* mark : kMarks)
            EXPECT_EQ(active(mark), std::string(mark) == c.mark) << mark;
    }
}

TEST_F(MenuTest, MovingTheSliderSetsAndSavesTheVolume) {
    startMenu();
    // setValue fires the onValueChanged event that the scene wires to OnSoundValueChanged on the
    // menu, so the wiring is tested along with the handler.
    component<engine::Slider>("/Canvas/Volume").setValue(0.25f);
    EXPECT_FLOAT_EQ(runtime.listener().volume(), 0.25f);
    EXPECT_FLOAT_EQ(prefs().getFloat(keys::kSoundVolume), 0.25f);
}

TEST_F(MenuTest, AfterACompletedLevelTheMenuOpensOnTheLevelList) {
    prefs().setInt(keys::kMenuAfterLvlCmplt, 1);
    startMenu();
    EXPECT_FALSE(active("/Canvas/MenuPanel"));
    EXPECT_TRUE(active("/Canvas/LvlsPanel"));
    // The flag is used up by one start, which is why the second start below opens on the menu
    // panel again.
    EXPECT_EQ(prefs().getInt(keys::kMenuAfterLvlCmplt), 0);
    EXPECT_FALSE(component<engine::Image>("/Canvas/LvlsPanel/Lock0").enabled());

    startMenu();
    EXPECT_TRUE(active("/Canvas/MenuPanel"));
    EXPECT_FALSE(active("/Canvas/LvlsPanel"));
}

TEST_F(MenuTest, StartUpPreparesTheAdsInOrder) {
    addAdManager();
    startMenu();
    EXPECT_EQ(menu().admanager.get(), ads);
    // Comparing the whole list fixes the order as well as the calls: an extra, missing or swapped
    // request fails.
    EXPECT_EQ(ads->requests, (std::vector<std::string>{"LoadIntAd", "LoadMedBannAd",
                                                       "HideMediunBanner", "PlayRightBannAd"}));
}

TEST_F(MenuTest, MenuToGarageSwitchesTheSettingWhenTheLoadingEnds) {
    addAdManager();
    MenuShape shape;
    // A faster bar than the default 2, so that the loading is over within the 2.5 seconds waited
    // below.
    shape.loadingSpeed = 50;
    startMenu(shape);
    // Start-up has already sent one HideMediunBanner. Without this the count of 1 at the end would
    // be 2.
    ads->requests.clear();

    menu().OnClickmenuStart();
    EXPECT_EQ(eventCount("MenuStrtClckd"), 1);
    // The flag tells the end of the loading which way to switch. Panels change at the press,
    // hidden by the loading, while views and cameras wait until it is done.
    EXPECT_TRUE(menu().MenuToGarage);
    EXPECT_TRUE(active("/Canvas/FakeLoading"));
    EXPECT_FALSE(active("/Canvas/MenuPanel"));
    EXPECT_TRUE(active("/Canvas/GaragePanel"));
    EXPECT_EQ(ads->requests, std::vector<std::string>{"ShowMediumBannerAd"});
    EXPECT_TRUE(active("/MenuView")) << "the setting changes only when the loading ends";

    waitFor(2.5);
    EXPECT_FALSE(active("/Canvas/FakeLoading"));
    EXPECT_FALSE(menu().MenuToGarage);
    EXPECT_FALSE(active("/MenuView"));
    EXPECT_TRUE(active("/GarageView"));
    EXPECT_FALSE(active("/MenuCam"));
    EXPECT_TRUE(active("/GarageCam"));
    EXPECT_EQ(ads->count("HideMediunBanner"), 1);
}

TEST_F(MenuTest, GarageToMenuRunsBehindAnInterstitialThenTheLoading) {
    addAdManager();
    MenuShape shape;
    shape.loadingSpeed = 50;
    startMenu(shape);
    // Goes to the garage first and waits out the loading, so that the views and cameras really
    // stand on the garage side before the way back is tested.
    menu().OnClickmenuStart();
    waitFor(2.5);
    ads->requests.clear();

    menu().backFromGarage();
    EXPECT_TRUE(menu().GarageToMenu);
    EXPECT_EQ(ads->requests, std::vector<std::string>{"PlayIntAd AfterAdGotoMenu unscaled"});
    EXPECT_TRUE(active("/Canvas/GaragePanel")) << "nothing changes before the callback";

    // On the way back the callback switches views, cameras and panels together, as the loading
    // starts. The end of the loading then just clears the flag and hides the panel and banner.
    ads->endInterstitial();
    EXPECT_TRUE(active("/Canvas/FakeLoading"));
    EXPECT_TRUE(active("/MenuView"));
    EXPECT_FALSE(active("/GarageView"));
    EXPECT_TRUE(active("/MenuCam"));
    EXPECT_FALSE(active("/GarageCam"));
    EXPECT_FALSE(active("/Canvas/GaragePanel"));
    EXPECT_TRUE(active("/Canvas/MenuPanel"));
    EXPECT_EQ(ads->count("ShowMediumBannerAd"), 1);

    waitFor(2.5);
    EXPECT_FALSE(menu().GarageToMenu);
    EXPECT_FALSE(active("/Canvas/FakeLoading"));
    EXPECT_EQ(ads->count("HideMediunBanner"), 1);
}

TEST_F(MenuTest, WithNoAdManagerTheGarageBackButtonLeavesTheGarageOnScreen) {
    startMenu();
    menu().OnClickmenuStart();
    menu().backFromGarage();
    // The press sets the flag before it looks for an ad manager. The panels are changed by the
    // ad's callback, which never runs here.
    EXPECT_TRUE(menu().GarageToMenu);
    EXPECT_TRUE(active("/Canvas/GaragePanel"));
    EXPECT_FALSE(active("/Canvas/MenuPanel"));
}

TEST_F(MenuTest, SettingsOpenBehindAnInterstitialAndCloseWithTheBanner) {
    addAdManager();
    startMenu();
    ads->requests.clear();
    menu().OpenSetting();
    EXPECT_EQ(ads->requests, std::vector<std::string>{"PlayIntAd AfterSettingAd unscaled"});
    EXPECT_FALSE(active("/Canvas/SettingPanel"));
    // The callback AfterSettingAd opens the panel and shows the banner; closing needs no ad and
    // takes the banner away.
    ads->endInterstitial();
    EXPECT_TRUE(active("/Canvas/SettingPanel"));
    EXPECT_EQ(ads->count("ShowMediumBannerAd"), 1);
    menu().CloseSettingPanel();
    EXPECT_FALSE(active("/Canvas/SettingPanel"));
    EXPECT_EQ(ads->count("HideMediunBanner"), 1);
}

TEST_F(MenuTest, LeavingTheDailyRewardPanelGoesBehindAnInterstitial) {
    addAdManager();
    startMenu();
    // Puts the screen in the state the button is pressed from, since the scene opens on the menu
    // panel with this one hidden.
    object("/Canvas/DailyBonusPanel").setActive(true);
    object("/Canvas/MenuPanel").setActive(false);
    menu().OnClickbackFromDailyBonus();
    EXPECT_EQ(ads->requests.back(), "PlayIntAd AfterdailyBonusAd unscaled");
    ads->endInterstitial();
    EXPECT_FALSE(active("/Canvas/DailyBonusPanel"));
    EXPECT_TRUE(active("/Canvas/MenuPanel"));
}

TEST_F(MenuTest, WithNoAdManagerTheAdGatedButtonsDoNothing) {
    startMenu();
    object("/Canvas/DailyBonusPanel").setActive(true);
    menu().OpenSetting();
    menu().OnClickbackFromDailyBonus();
    menu().ShowAd();
    menu().PlayrewardVideo();
    EXPECT_FALSE(active("/Canvas/SettingPanel"));
    EXPECT_TRUE(active("/Canvas/DailyBonusPanel"));
    EXPECT_FALSE(active("/Canvas/RewardPanel"));
    // PlayrewardVideo writes the amount before asking for a video, so the 500 is there although
    // nothing is paid.
    EXPECT_EQ(menu().amount, 500) << "the amount is set with or without an ad manager";
    // The 1000 is the first-run gift, untouched by the four presses.
    EXPECT_EQ(cash(), 1000);
}

TEST_F(MenuTest, ARewardedVideoPaysItsAmountOnlyWhenGranted) {
    const struct {
        void (MyMenu::*press)();
        int coins;
        const char* label;
    } cases[] = {
        {&MyMenu::PlayrewardVideo, 500, "500COINS"},
        {&MyMenu::PlayrewardVideo2, 250, "250COINS"},
    };
    addAdManager();
    startMenu();
    // Lets the labels finish counting up to the gift before the first case starts them again.
    waitFor(0.5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The round before left this panel open, which would hide a reward that fails to open it.
        object("/Canvas/RewardPanel").setActive(false);
        const int before = cash();
        (menu().*c.press)();
        EXPECT_EQ(ads->requests.back(), "PlayRewAD GiveRewardAfterAd");
        EXPECT_EQ(cash(), before) << "nothing is paid before the reward";
        // Pays in the callback: the balance goes from 1000 to 1500 in the first round and to 1750
        // in the second.
        ads->grantReward();
        EXPECT_TRUE(active("/Canvas/RewardPanel"));
        EXPECT_EQ(ads->requests.back(), "ShowMediumBannerAd");
        EXPECT_EQ(text("/Canvas/RewardText"), c.label);
        EXPECT_EQ(cash(), before + c.coins);
        EXPECT_EQ(menu().RewardAmount, c.coins);
        const auto& counter = component<CoinTextAnimator>("/Menu");
        // currentCoins is the new total and coinsEarnedSaver the part just added, so 1500 and 500
        // after the first video.
        EXPECT_EQ(counter.currentCoins, before + c.coins);
        EXPECT_EQ(counter.coinsEarnedSaver, c.coins);
        waitFor(0.5);
        EXPECT_EQ(text("/Canvas/Coins"), std::to_string(before + c.coins));
    }
}

TEST_F(MenuTest, ShowAdAsksForAnInterstitialWithNoFollowUp) {
    addAdManager();
    startMenu();
    menu().ShowAd();
    // The two spaces enclose an empty callback name.
    EXPECT_EQ(ads->requests.back(), "PlayIntAd  unscaled");
}

TEST_F(MenuTest, LinkButtonsOpenTheirWebLinks) {
    startMenu();
    menu().MoreGames();
    menu().Privacy();
    menu().RateUs();
    menu().OpenUrl();
    // The rate link in the scene uses plain http, so this covers both accepted schemes as well as
    // the order of the presses.
    EXPECT_EQ(runtime.application().openedUrls(),
              (std::vector<std::string>{"https://example.com/more", "https://example.com/privacy",
                                        "http://example.com/rate", "https://example.com/ad"}));
}

TEST_F(MenuTest, LinksThatAreNotWebLinksAreRefusedWithAWarning) {
    // Covers an empty link, other schemes, a missing host, a space, a line break and a missing
    // scheme. Each must be refused before it reaches the application.
    const char* refused[] = {"",
                             "ftp://example.com/file",
                             "javascript:alert(1)",
                             "file:///etc/passwd",
                             "https://",
                             "https:///path",
                             "https://example.com/a b",
                             "https://example.com/;\nrm -rf /",
                             "example.com"};
    startMenu();
    for (const char* link : refused) {
        SCOPED_TRACE(link);
        // Clears the warnings of earlier links, so each link has to cause its own.
        engine::log().clearCapture();
        menu().MoreGamesLink = link;
        menu().MoreGames();
        EXPECT_TRUE(logged(engine::LogLevel::Warning, "MoreGamesLink \""));
        EXPECT_TRUE(logged(engine::LogLevel::Warning, "is not an http or https link; not opened"));
    }
    // Checked before the last link of this test, which is accepted and does open.
    EXPECT_TRUE(runtime.application().openedUrls().empty());
    // The line break must appear in the log as the four characters \x0a, directly followed by the
    // rm of the link.
    menu().MoreGamesLink = "https://example.com/;\nrm -rf /";
    menu().MoreGames();
    EXPECT_TRUE(logged(engine::LogLevel::Warning, "https://example.com/;\\x0arm -rf /"))
        << "a control character stays on the warning's one line";

    // The scheme is matched without regard to case, and the link is opened exactly as written, not
    // lowercased.
    menu().MoreGamesLink = "HTTPS://Example.com/More";
    menu().MoreGames();
    EXPECT_EQ(runtime.application().openedUrls(),
              std::vector<std::string>{"HTTPS://Example.com/More"});
}

TEST_F(MenuTest, ExitAsksTheApplicationToQuit) {
    startMenu();
    // Makes sure that start-up has not asked to quit already, which would make the check after
    // Exit worthless.
    EXPECT_FALSE(runtime.quitRequested());
    menu().Exit();
    EXPECT_TRUE(runtime.quitRequested());
}

TEST_F(MenuTest, TheButtonSoundPlaysOnTheMenusOwnSource) {
    startMenu();
    menu().PlayBtnSound();
    ASSERT_EQ(runtime.platform().playedSounds().size(), 1u);
    EXPECT_EQ(runtime.platform().playedSounds().entries()[0].clip, "MenuClick");
}

TEST_F(MenuTest, TheGarageStartButtonOnlyLogsItsEvent) {
    startMenu();
    menu().OnClickGarageStart();
    EXPECT_EQ(events(), std::vector<std::string>{"GarageStartBtnClckd"});
    // Panels stay as they were: this press sends an event and nothing more.
    EXPECT_TRUE(active("/Canvas/MenuPanel"));
}

}  // namespace
}  // namespace game
