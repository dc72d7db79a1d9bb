// The manager's full-screen formats over the simulated networks: loads, shows, fall-backs and
// when a rewarded request's callback is run.

#include "ads_fixture.h"

namespace game::test {
namespace {

using engine::LogLevel;
using Lines = std::vector<std::string>;

class FullScreen : public AdsTest {
  protected:
    // The start does not load the game interstitial, so tests that need one ready load it here.
    // The wait covers the simulated load.
    void loadInterstitial() {
        manager().LoadIntAd();
        advance(0.3);
    }
    // Empty when no full-screen ad is up.
    [[nodiscard]] std::optional<AdFormat> showing() { return network().showing(); }
};

// The two load flags choose how far a rewarded request falls: to the rewarded ad, to a loaded
// interstitial, or to the video network when neither is ready.
struct RewardCase {
    const char* name;
    bool rewardedFills;
    bool interstitialLoaded;
    bool viewerEarns;
    AdFormat shown;
    int paid;
    // This line and the next bracket the payment: the first must already be logged when the
    // callback runs, the second must not be.
    const char* lineBeforePayment;  // empty: none checked
    const char* lineAfterPayment;
};

class RewardDelivery : public FullScreen, public ::testing::WithParamInterface<RewardCase> {};

// Opening an ad must not pay. The payment comes while the ad is watched or closed, and a second
// round of watching must not add another.
TEST_P(RewardDelivery, TheCallbackRunsOnceWhenTheShownAdGrantsIt) {
    const RewardCase& c = GetParam();
    // Has to precede boot, because the start loads the rewarded ad on its own.
    fill(AdFormat::Rewarded, c.rewardedFills);
    settings().viewerEarns = c.viewerEarns;
    boot();
    settle();
    if (c.interstitialLoaded) loadInterstitial();
    // The value -1 stands for "not counted", so a callback that did not run cannot be mistaken for
    // a count of 0.
    int before = -1, after = -1;
    // Counts the log lines from inside the callback, which freezes the log as it was at the moment
    // of payment. Counting afterwards would find both lines and say nothing about their order.
    screen(1).onCall = [&] {
        if (*c.lineBeforePayment) before = count(c.lineBeforePayment);
        if (*c.lineAfterPayment) after = count(c.lineAfterPayment);
    };

    manager().PlayRewAD(notifyOf(1));
    advance(0.1);
    EXPECT_EQ(showing(), c.shown);
    EXPECT_EQ(screen(1).calls, 0);
    watch();
    EXPECT_EQ(screen(1).calls, c.paid);
    if (c.paid > 0) {
        if (*c.lineBeforePayment) {
            EXPECT_EQ(before, 1) << c.lineBeforePayment;
        }
        if (*c.lineAfterPayment) {
            EXPECT_EQ(after, 0) << c.lineAfterPayment;
        }
    }
    // The flag marks a payment still owed by a fall-back. Once the request is finished it must be
    // down, or the next interstitial to close would pay again.
    EXPECT_FALSE(manager().RewardBaseIAD);
    watch();
    EXPECT_EQ(screen(1).calls, c.paid) << "closing and reloading pay nothing more";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardDelivery,
    ::testing::Values(
        RewardCase{"RewardedAdEarned", true, true, true, AdFormat::Rewarded, 1,
                   "Rewarded ad granted a reward: 10 coins",
                   "Rewarded ad full screen content closed."},
        RewardCase{"RewardedAdSkipped", true, true, false, AdFormat::Rewarded, 0, "", ""},
        RewardCase{"InterstitialStandsIn", false, true, true, AdFormat::Interstitial, 1,
                   "Interstitial ad full screen content closed.", "Destroying interstitial ad."},
        RewardCase{"VideoStandsInCompleted", false, false, true, AdFormat::VideoInterstitial, 1, "",
                   "Ad_completed"},
        RewardCase{"VideoStandsInSkipped", false, false, false, AdFormat::VideoInterstitial, 1, "",
                   "Ad_completed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FullScreen, ASkippedStandInVideoPaysThenReloadsItsUnitAndLogsCompletion) {
    fill(AdFormat::Rewarded, false);
    // The viewer skips the video, which must not prevent the payment or the completion line.
    settings().viewerEarns = false;
    boot();
    settle();
    manager().PlayRewAD(notifyOf(1));
    watch();
    EXPECT_EQ(screen(1).calls, 1);
    EXPECT_TRUE(loggedExactly("Ad_completed"));
    manager().IadShowAd();  // the reloaded unit shows again
    advance(0.1);
    EXPECT_EQ(network().showing(), AdFormat::VideoInterstitial);
}

// Each row is a way for a fall-back to put nothing on screen, with the log line and level that
// report it.
struct UnshownCase {
    const char* name;
    AdFormat failing;  // fill "no" for the video unit, or "open fail" for the interstitial
    bool interstitialLoaded;
    const char* line;
    LogLevel level;
};

class NothingShown : public FullScreen, public ::testing::WithParamInterface<UnshownCase> {};

// When the fall-back shows nothing, the callback is neither run nor dropped. It stays owed, with
// RewardBaseIAD set, until an interstitial closes, even one requested for another reason.
TEST_P(NothingShown, TheCallbackWaitsForTheNextInterstitialThatClosesForWhateverReason) {
    const UnshownCase& c = GetParam();
    fill(AdFormat::Rewarded, false);
    if (c.failing == AdFormat::VideoInterstitial) fill(c.failing, false);
    // Only opening fails; the interstitial still loads, so the request does choose it.
    if (c.failing == AdFormat::Interstitial) settings().open[size_t(c.failing)].ok = false;
    boot();
    settle();
    if (c.interstitialLoaded) loadInterstitial();

    manager().PlayRewAD(notifyOf(1));
    watch();
    EXPECT_TRUE(loggedExactly(c.line, c.level));
    EXPECT_EQ(screen(1).calls, 0);
    EXPECT_TRUE(manager().RewardBaseIAD);

    // Repairs the row whose interstitial could not open. For the video row this changes nothing.
    settings().open[size_t(AdFormat::Interstitial)].ok = true;
    loadInterstitial();
    // The request carries no callback of its own, so a call on screen 1 can come only from the
    // payment still owed.
    manager().PlayIntAd(AdmobHandler::AfterLoading{}, false);
    watch();
    EXPECT_EQ(screen(1).calls, 1);
    EXPECT_FALSE(manager().RewardBaseIAD);
}

// A video unit that is not loaded is reported as Info, while an interstitial that fails to open is
// reported as an Error.
INSTANTIATE_TEST_SUITE_P(
    Cases, NothingShown,
    ::testing::Values(
        UnshownCase{"VideoUnitNotLoaded", AdFormat::VideoInterstitial, false,
                    "Error showing Ad Unit live-video-interstitial: NOT_READY - The unit "
                    "'live-video-interstitial' is not loaded.",
                    LogLevel::Info},
        UnshownCase{"InterstitialFailsToOpen", AdFormat::Interstitial, true,
                    "Interstitial ad failed to open full screen content with error : Code: 0, "
                    "Message: The ad failed to show full screen content.",
                    LogLevel::Error}),
    [](const auto& info) { return std::string(info.param.name); });

using RewardedShow = void (TulvaneAdsManager::*)(AdmobHandler::RewardAfterAd);

// Pairs a request that shows nothing with a later one that is served by its own format, in both
// orders of the two rewarded formats.
struct ServedLaterCase {
    const char* name;
    AdFormat empty;  // the format of the request that shows nothing
    RewardedShow showsNothing;
    RewardedShow served;  // by its own, ready format
    AdFormat shown;
    bool viewerEarns;
    int paid;
};

class ServedAfterAFallBackShowedNothing : public FullScreen,
                                          public ::testing::WithParamInterface<ServedLaterCase> {};

// Only one payment can be owed at a time. A later request replaces the stored callback and, when
// its own format is ready, also takes down the flag, so the first screen is not paid at all.
TEST_P(ServedAfterAFallBackShowedNothing, OnlyItsOwnRewardPaysNotTheNextInterstitial) {
    const ServedLaterCase& c = GetParam();
    // With this format and the video unit both empty, and no interstitial loaded yet, the first
    // request falls through every stage.
    fill(c.empty, false);
    fill(AdFormat::VideoInterstitial, false);
    settings().viewerEarns = c.viewerEarns;
    boot();
    settle();
    (manager().*c.showsNothing)(notifyOf(1));
    watch();
    ASSERT_TRUE(manager().RewardBaseIAD);

    (manager().*c.served)(notifyOf(2));
    // Checked before time advances: the flag goes down with the request itself, not when the ad
    // opens or closes.
    EXPECT_FALSE(manager().RewardBaseIAD);
    advance(0.1);
    EXPECT_EQ(showing(), c.shown);
    watch();
    EXPECT_EQ(screen(2).calls, c.paid);

    // Loaded only now, since an interstitial ready earlier would have served as the first
    // request's fall-back.
    loadInterstitial();
    manager().PlayIntAd(AdmobHandler::AfterLoading{}, false);
    // Covers the overlay's 0.2 s before it asks for the interstitial, plus the time the ad needs
    // to open.
    advance(0.4);
    EXPECT_EQ(showing(), AdFormat::Interstitial);
    watch();
    EXPECT_EQ(screen(2).calls, c.paid) << "the closing interstitial pays nothing more";
    EXPECT_EQ(screen(1).calls, 0) << "its callback was replaced by the later request's";
    EXPECT_FALSE(manager().RewardBaseIAD);
}

// The skipped row is the strictest: its own ad pays 0, and the interstitial that closes afterwards
// must not make up for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServedAfterAFallBackShowedNothing,
    ::testing::Values(ServedLaterCase{"ThenRewardedInterstitial", AdFormat::Rewarded,
                                      &TulvaneAdsManager::RAD_ShowAd,
                                      &TulvaneAdsManager::ShowRewardedInterstitiaiAd,
                                      AdFormat::RewardedInterstitial, true, 1},
                      ServedLaterCase{"ThenRewardedAd", AdFormat::RewardedInterstitial,
                                      &TulvaneAdsManager::ShowRewardedInterstitiaiAd,
                                      &TulvaneAdsManager::RAD_ShowAd, AdFormat::Rewarded, true, 1},
                      ServedLaterCase{"ThenRewardedAdSkipped", AdFormat::RewardedInterstitial,
                                      &TulvaneAdsManager::ShowRewardedInterstitiaiAd,
                                      &TulvaneAdsManager::RAD_ShowAd, AdFormat::Rewarded, false,
                                      0}),
    [](const auto& info) { return std::string(info.param.name); });

// The payment is still owed when its screen disappears. The next interstitial to close then
// settles the debt by clearing the flag, without calling anything.
TEST_F(FullScreen, APendingCallbackWhoseScreenIsGoneIsDroppedWhenItWouldBePaid) {
    fill(AdFormat::Rewarded, false);
    fill(AdFormat::VideoInterstitial, false);
    boot();
    settle();
    int runs = 0;
    // A local counter stays readable after the screen is destroyed.
    screen(1).onCall = [&runs] { ++runs; };
    manager().PlayRewAD(notifyOf(1));
    watch();
    runtime.destroy(screen(1).gameObject());
    loadInterstitial();
    manager().PlayIntAd(notifyOf(2), false);
    watch();
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(manager().RewardBaseIAD);
    // The overlay's callback is kept apart from the owed reward, so losing one does not affect the
    // other.
    EXPECT_EQ(screen(2).calls, 1) << "the overlay's own callback still runs";
}

// The first request is paid by its own rewarded ad, so nothing is owed. This guards against its
// old callback being run again when a later interstitial closes.
TEST_F(FullScreen, AnOrdinaryInterstitialPaysNothingWhenNoFallBackIsPending) {
    boot();
    settle();
    loadInterstitial();
    manager().PlayRewAD(notifyOf(1));
    watch();
    ASSERT_EQ(screen(1).calls, 1);
    manager().PlayIntAd(AdmobHandler::AfterLoading{}, false);
    advance(0.4);
    EXPECT_EQ(network().showing(), AdFormat::Interstitial);
    watch();
    EXPECT_EQ(screen(1).calls, 1);
}

// Watching each ad to its end also lets that format reload, so the third request finds the
// rewarded ad ready again. Two of the three shows are therefore rewarded ads.
TEST_F(FullScreen, RewardedRequestsAlternateBetweenTheReadyFormats) {
    boot();
    settle();
    std::vector<std::optional<AdFormat>> shown;
    for (int i = 0; i < 3; ++i) {
        manager().PlayRewAD(notifyOf(1));
        advance(0.1);
        shown.push_back(network().showing());
        watch();
    }
    EXPECT_EQ(shown, (std::vector<std::optional<AdFormat>>{
                         AdFormat::Rewarded, AdFormat::RewardedInterstitial, AdFormat::Rewarded}));
    EXPECT_EQ(screen(1).calls, 3);
    EXPECT_TRUE(loggedExactly("Rewarded interstitial ad rewarded : 10"));
    EXPECT_EQ(count("Showing rewarded ad."), 2);
}

TEST_F(FullScreen, AShownInterstitialLogsItsEventsThenReloads) {
    boot();
    settle();
    loadInterstitial();
    const size_t from = mark();
    manager().IadShowAd();
    watch();
    Lines lines = linesSince(from);
    ASSERT_EQ(lines.size(), 8u);
    // The last line carries a varying response ID, so it is checked by its beginning and then
    // removed. The other seven can be compared exactly, including that the old ad is destroyed
    // before the next load.
    EXPECT_EQ(lines.back().rfind("Interstitial ad loaded with response : Response ID: ", 0), 0u);
    lines.pop_back();
    EXPECT_EQ(lines,
              (Lines{"Showing interstitial ad.", "Interstitial ad full screen content opened.",
                     "Interstitial ad recorded an impression.", "Interstitial ad paid 12500 USD.",
                     "Interstitial ad full screen content closed.", "Destroying interstitial ad.",
                     "Loading interstitial ad."}));
}

// The load must give up before it touches the stored ad. No other line is logged, so nothing was
// destroyed, and the ad can still be shown with the network out of reach.
TEST_F(FullScreen, WithoutReachabilityLoadIntAdLogsAnErrorAndKeepsTheStoredInterstitial) {
    boot();
    settle();
    loadInterstitial();
    reachability->set(engine::NetworkReachability::None);
    const size_t from = mark();
    manager().LoadIntAd();
    EXPECT_EQ(linesSince(from, LogLevel::Error), Lines{"No internet connection. Cannot load ad."});
    EXPECT_EQ(linesSince(from), Lines{});
    manager().IadShowAd();
    advance(0.1);
    EXPECT_EQ(network().showing(), AdFormat::Interstitial);
}

// With no menu interstitial loaded, the direct call does nothing and does not turn to the video
// network. Through the overlay the callback still runs, because the overlay's steps do not depend
// on an ad being shown.
TEST_F(FullScreen, TheMenuInterstitialHasNoFallBackButTheOverlayCallbackStillRuns) {
    boot();
    settle();
    const size_t from = mark();
    manager().IadShowAd_MainMenu();
    manager().PlayIntMenu(notifyOf(1), false);
    // Outlasts the whole overlay sequence, which ends at 0.4 s for an unscaled request.
    advance(0.5);
    EXPECT_EQ(linesSince(from), Lines{});
    EXPECT_EQ(network().showing(), std::nullopt);
    EXPECT_EQ(screen(1).calls, 1);
}

TEST_F(FullScreen, TheMenuInterstitialShowsOnceLoadedAndReloadsItselfOnClose) {
    boot();
    settle();
    manager().Load_IAD_Ad_MainMenu();
    advance(0.3);
    manager().PlayIntMenu(AdmobHandler::AfterLoading{}, true);
    // Just past the overlay's step at 0.2 s, with a little time left for the ad to open.
    advance(0.25);
    EXPECT_EQ(network().showing(), AdFormat::MenuInterstitial);
    const size_t from = mark();
    watch();
    // One load was asked for above and the second follows from closing the ad.
    EXPECT_EQ(count("Loading interstitial ad."), 2);
    EXPECT_EQ(linesSince(from).back().rfind("Interstitial ad loaded with response : ", 0), 0u);
}

// After a failed load there is no ad object to ask, so the queries must answer false by
// themselves. The second half shows that they turn true once a load succeeds.
TEST_F(FullScreen, CanShowQueriesAnswerFalseWithoutAHandle) {
    fill(AdFormat::Rewarded, false);
    fill(AdFormat::RewardedInterstitial, false);
    boot();
    settle();
    EXPECT_FALSE(manager().RAD_CanShowAd());
    EXPECT_FALSE(manager().IRAD_CanShowAd());
    fill(AdFormat::Rewarded, true);
    fill(AdFormat::RewardedInterstitial, true);
    manager().RAD_Load_Ad();
    manager().LoadRewardedInterstitial();
    advance(0.3);
    EXPECT_TRUE(manager().RAD_CanShowAd());
    EXPECT_TRUE(manager().IRAD_CanShowAd());
}

// The expected line holds both the prefix and the error; level is checked with it because it
// differs between formats.
struct LoadFailureCase {
    const char* name;
    AdFormat format;
    void (TulvaneAdsManager::*load)();     // after the start's own loads
    bool (TulvaneAdsManager::*canShow)();  // none for the interstitials
    const char* line;
    LogLevel level;
};

class LoadFailure : public FullScreen, public ::testing::WithParamInterface<LoadFailureCase> {};

TEST_P(LoadFailure, LogsThePrefixAndTheErrorAndStoresNothing) {
    const LoadFailureCase& c = GetParam();
    boot();
    settle();
    // Switched off only after the start's loads, so the rewarded formats already hold an ad. The
    // failed reload must give that one up as well, which the query below confirms.
    fill(c.format, false);
    (manager().*c.load)();
    advance(0.3);
    EXPECT_TRUE(loggedExactly(c.line, c.level)) << c.line;
    if (c.canShow) {
        EXPECT_FALSE((manager().*c.canShow)()) << "the old handle went with the load";
    }
}

// The game and menu interstitials log the same text, so only the level tells them apart: Error for
// the game, Info for the menu.
INSTANTIATE_TEST_SUITE_P(
    Formats, LoadFailure,
    ::testing::Values(
        LoadFailureCase{
            "Interstitial", AdFormat::Interstitial, &TulvaneAdsManager::LoadIntAd, nullptr,
            "Interstitial ad failed to load an ad with error : Code: 3, Message: No fill.",
            LogLevel::Error},
        LoadFailureCase{
            "MenuInterstitial", AdFormat::MenuInterstitial,
            &TulvaneAdsManager::Load_IAD_Ad_MainMenu, nullptr,
            "Interstitial ad failed to load an ad with error : Code: 3, Message: No fill.",
            LogLevel::Info},
        LoadFailureCase{"Rewarded", AdFormat::Rewarded, &TulvaneAdsManager::RAD_Load_Ad,
                        &TulvaneAdsManager::RAD_CanShowAd,
                        "Rewarded ad failed to load an ad with error : Code: 3, Message: No fill.",
                        LogLevel::Error},
        LoadFailureCase{"RewardedInterstitial", AdFormat::RewardedInterstitial,
                        &TulvaneAdsManager::LoadRewardedInterstitial,
                        &TulvaneAdsManager::IRAD_CanShowAd,
                        "Rewarded interstitial ad failed to load an ad with error : Code: 3, "
                        "Message: No fill.",
                        LogLevel::Error}),
    [](const auto& info) { return std::string(info.param.name); });

// The game interstitial has a fall-back, unlike the menu one: with none stored, the show goes to
// the video network.
TEST_F(FullScreen, AFailedGameInterstitialLoadFallsBackToTheVideoNetwork) {
    fill(AdFormat::Interstitial, false);
    boot();
    settle();
    loadInterstitial();
    manager().IadShowAd();
    advance(0.1);
    EXPECT_EQ(network().showing(), AdFormat::VideoInterstitial);
}

TEST_F(FullScreen, InterstitialsWaitForTheFirstNetworkRewardedLoadsDoNot) {
    // All the waits here add up to half a second, so the first network is still starting at the
    // end.
    settings().initSeconds = 5;
    boot();
    manager().RAD_Load_Ad();
    advance(0.3);
    EXPECT_TRUE(manager().RAD_CanShowAd());
    const size_t from = mark();
    manager().LoadIntAd();
    manager().IadShowAd();
    manager().PlayRewAD(notifyOf(1));  // the rewarded ad is ready: no interstitial needed
    manager().PlayRewAD(notifyOf(2));  // falls back to IadShowAd, which does nothing yet
    advance(0.2);
    // Every expected line belongs to the rewarded ad, so the interstitial load and show requested
    // before it were silently ignored.
    EXPECT_EQ(linesSince(from),
              (Lines{"Showing rewarded ad.", "Rewarded ad full screen content opened.",
                     "Rewarded ad recorded an impression.", "Rewarded ad paid 25000 USD."}));
    // The second request found neither its own format nor a fall-back, so its callback remains
    // owed.
    EXPECT_TRUE(manager().RewardBaseIAD);
}

}  // namespace
}  // namespace game::test
