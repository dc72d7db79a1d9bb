// The facade's own requests and the loading overlay: rewarded alternation, the overlay's
// timed steps, and how a request while the overlay is up is folded into it.

#include "ads_fixture.h"
#include "engine/core/time.h"

namespace game::test {
namespace {

// Boots with a recording facade in place of the manager. Requests end up as entries in its calls
// list, so these tests check which request is made and when, without ads being involved.
class AdFacade : public AdsTest {
  protected:
    AdFacade() { boot({.facade = "FacadeRecorder"}); }
};

// The format switches with each request, whether or not the previous one could show anything:
// first, second and first again.
TEST_F(AdFacade, RewardedRequestsAlternateBetweenTheTwoFormatsWithNothingLoaded) {
    recorder().PlayRewAD(notifyOf(1));
    recorder().PlayRewAD(notifyOf(2));
    recorder().PlayRewAD(notifyOf(1));
    EXPECT_EQ(recorder().calls,
              (std::vector<std::string>{"RAD_ShowAd Notify", "ShowRewardedInterstitiaiAd Notify",
                                        "RAD_ShowAd Notify"}));
    EXPECT_EQ(screen(1).calls + screen(2).calls, 0) << "never run on the calling path";
}

// Describes one overlay request: through the game or the menu entry point, with or without the
// time-scaled flag, and the call the facade is expected to make.
struct OverlayCase {
    const char* name;
    bool isTimeScaled;
    bool menu;
    const char* asked;
};

class OverlaySteps : public AdFacade, public ::testing::WithParamInterface<OverlayCase> {};

// With times counted from the request, the interstitial is asked for at 0.2 s and the callback
// runs at 0.3 s. The overlay hides in that same step when isTimeScaled is true, and at 0.4 s
// otherwise.
TEST_P(OverlaySteps, AskAt02RunTheCallbackAt03AndHideAt03Or04) {
    const OverlayCase& c = GetParam();
    if (c.menu)
        recorder().PlayIntMenu(notifyOf(1), c.isTimeScaled);
    else
        recorder().PlayIntAd(notifyOf(1), c.isTimeScaled);
    EXPECT_TRUE(overlayObject().activeSelf());

    // Stops at 0.18 s, just short of the first step. The next advance reaches 0.22 s, just past
    // it, which pins the step between the two.
    advance(0.18);
    EXPECT_TRUE(recorder().calls.empty());
    advance(0.04);
    EXPECT_EQ(recorder().calls, std::vector<std::string>{c.asked});
    advance(0.06);  // 0.28 s
    EXPECT_EQ(screen(1).calls, 0);
    EXPECT_TRUE(overlayObject().activeSelf());
    // Each step is timed from the frame its predecessor ran in, so a step may fall up to a
    // frame late: the checks keep that margin.
    advance(0.06);  // 0.34 s
    EXPECT_EQ(screen(1).calls, 1);
    // The flag decides the outcome here: a scaled request has hidden its overlay along with the
    // callback, an unscaled one keeps it for another 0.1 s.
    EXPECT_EQ(overlayObject().activeSelf(), !c.isTimeScaled);
    advance(0.04);  // 0.38 s
    EXPECT_EQ(overlayObject().activeSelf(), !c.isTimeScaled);
    advance(0.07);  // 0.45 s
    EXPECT_FALSE(overlayObject().activeSelf());
    // A further second shows that the steps ran once and do not repeat.
    advance(1);
    EXPECT_EQ(screen(1).calls, 1);
    EXPECT_EQ(recorder().calls.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Requests, OverlaySteps,
                         ::testing::Values(OverlayCase{"GameScaled", true, false, "IadShowAd"},
                                           OverlayCase{"GameUnscaled", false, false, "IadShowAd"},
                                           OverlayCase{"MenuUnscaled", false, true,
                                                       "IadShowAd_MainMenu"}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty callback is a valid request: the steps run as usual and the overlay still hides.
TEST_F(AdFacade, ARequestWithNoCallbackStillAsksForTheInterstitialAndRunsNothing) {
    recorder().PlayIntAd(AdmobHandler::AfterLoading{}, false);
    advance(0.5);
    EXPECT_EQ(recorder().calls, std::vector<std::string>{"IadShowAd"});
    EXPECT_FALSE(overlayObject().activeSelf());
}

// The flags and the callback are read when a step runs, not when the request is made. The menu
// request at 0.1 s therefore changes what the first request's step asks for at 0.2 s, and the
// first callback is lost.
TEST_F(AdFacade, ASecondRequestWhileUpReplacesFlagsAndCallbackWithoutRestarting) {
    recorder().PlayIntAd(notifyOf(1), false);
    advance(0.1);
    recorder().PlayIntMenu(notifyOf(2), true);
    advance(0.15);  // 0.25 s after the first request: its timing holds
    EXPECT_EQ(recorder().calls, std::vector<std::string>{"IadShowAd_MainMenu"});
    advance(0.09);  // 0.34 s
    EXPECT_EQ(screen(1).calls, 0);
    EXPECT_EQ(screen(2).calls, 1);
    EXPECT_FALSE(overlayObject().activeSelf()) << "the second request's IsTimeScaled";
    advance(1);
    EXPECT_EQ(recorder().calls.size(), 1u);
    EXPECT_EQ(screen(2).calls, 1);
}

// Describes the second request only; the first is the same unscaled game request in every row.
struct LateRequestCase {
    const char* name;
    bool secondIsTimeScaled;
    bool secondMenu;
    const char* secondAsked;
};

class LateRequest : public AdFacade, public ::testing::WithParamInterface<LateRequestCase> {};

// The first request's callback has run at 0.3 s and its overlay only waits to hide at 0.4 s.
TEST_P(LateRequest, ARequestWhileTheOverlayWaitsToHideGetsTheStepsAgain) {
    const LateRequestCase& c = GetParam();
    recorder().PlayIntAd(notifyOf(1), false);
    // Lands between the callback at 0.3 s and the hiding at 0.4 s. The first request has to be
    // unscaled, or its overlay would already be gone.
    advance(0.35);
    ASSERT_EQ(screen(1).calls, 1);
    ASSERT_TRUE(overlayObject().activeSelf());
    if (c.secondMenu)
        recorder().PlayIntMenu(notifyOf(2), c.secondIsTimeScaled);
    else
        recorder().PlayIntAd(notifyOf(2), c.secondIsTimeScaled);

    // 0.45 s after the first request, but only 0.1 s after the second. The overlay must have
    // outlived the old hiding time, and the second interstitial is not due yet.
    advance(0.1);  // past the first request's hiding time
    EXPECT_TRUE(overlayObject().activeSelf());
    EXPECT_EQ(recorder().calls, std::vector<std::string>{"IadShowAd"});
    advance(0.12);  // 0.22 s after the second request
    EXPECT_EQ(recorder().calls, (std::vector<std::string>{"IadShowAd", c.secondAsked}));
    EXPECT_EQ(screen(2).calls, 0);
    advance(0.12);  // 0.34 s
    EXPECT_EQ(screen(2).calls, 1);
    EXPECT_EQ(overlayObject().activeSelf(), !c.secondIsTimeScaled);
    advance(0.11);  // 0.45 s
    EXPECT_FALSE(overlayObject().activeSelf());
    // Long enough for a leftover step of either request to show up as an extra call.
    advance(1);
    EXPECT_EQ(screen(1).calls, 1);
    EXPECT_EQ(screen(2).calls, 1);
    EXPECT_EQ(recorder().calls.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, LateRequest,
    ::testing::Values(LateRequestCase{"GameScaled", true, false, "IadShowAd"},
                      LateRequestCase{"GameUnscaled", false, false, "IadShowAd"},
                      LateRequestCase{"MenuUnscaled", false, true, "IadShowAd_MainMenu"}),
    [](const auto& info) { return std::string(info.param.name); });

// A callback that asks for the next interstitial is such a late request too.
TEST_F(AdFacade, ARequestFromTheCallbackGetsItsOwnSteps) {
    // Runs inside the callback step at about 0.3 s, while the overlay is still up, so the second
    // request begins in the middle of the first one's sequence.
    screen(1).onCall = [this] { recorder().PlayIntAd(notifyOf(2), false); };
    recorder().PlayIntAd(notifyOf(1), false);
    advance(0.34);
    ASSERT_EQ(screen(1).calls, 1);
    // Reaches 0.68 s. The second request began at about 0.3 s, so its callback is due near 0.6 s
    // and its overlay hides near 0.7 s, which the last advance passes.
    advance(0.34);
    EXPECT_EQ(screen(2).calls, 1);
    EXPECT_EQ(recorder().calls, (std::vector<std::string>{"IadShowAd", "IadShowAd"}));
    advance(0.12);
    EXPECT_FALSE(overlayObject().activeSelf());
}

// Notify is static and keeps its value after running. A later request without a callback must
// overwrite it with an empty one, or the first screen would be called a second time.
TEST_F(AdFacade, TheStoredCallbackIsReplacedNotClearedAfterItRuns) {
    recorder().PlayIntAd(notifyOf(1), true);
    advance(0.5);
    EXPECT_EQ(LoadingAds::Notify, notifyOf(1));
    recorder().PlayIntAd(AdmobHandler::AfterLoading{}, true);
    EXPECT_TRUE(LoadingAds::Notify.isDead());
    advance(0.5);
    EXPECT_EQ(screen(1).calls, 1);
}

// Losing the screen cancels only the callback: the interstitial is still asked for and the overlay
// still hides.
TEST_F(AdFacade, ACallbackWhoseScreenIsGoneIsDropped) {
    int runs = 0;
    // Counts in a local variable, which outlives the screen that is destroyed below.
    screen(1).onCall = [&runs] { ++runs; };
    recorder().PlayIntAd(notifyOf(1), true);
    runtime.destroy(screen(1).gameObject());
    advance(0.5);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(recorder().calls, std::vector<std::string>{"IadShowAd"});
    EXPECT_FALSE(overlayObject().activeSelf());
}

// The wait before hiding follows game time even though the request is not time-scaled. With the
// scale at 0 the remaining 0.1 s does not pass, and it resumes once the scale is 1 again.
TEST_F(AdFacade, ACallbackThatStopsTimeKeepsAnUnscaledOverlayUpUntilTimeRuns) {
    screen(1).onCall = [] { engine::Time::setTimeScale(0); };
    recorder().PlayIntAd(notifyOf(1), false);
    advance(1);
    EXPECT_EQ(screen(1).calls, 1);
    EXPECT_TRUE(overlayObject().activeSelf());
    engine::Time::setTimeScale(1);
    // Slightly more than the 0.1 s still outstanding, to allow for a step that runs a frame late.
    advance(0.12);
    EXPECT_FALSE(overlayObject().activeSelf());
}

// Without an overlay to run the steps on, the whole request is dropped: neither the interstitial
// nor the callback follows, and the error line is the only trace.
TEST_F(AdFacade, AFacadeWithoutItsOverlaySkipsTheRequestWithAnError) {
    recorder().Loading = nullptr;
    recorder().PlayIntAd(notifyOf(1), false);
    advance(0.5);
    EXPECT_TRUE(logged(engine::LogLevel::Error, "Loading is not set"));
    EXPECT_TRUE(recorder().calls.empty());
    EXPECT_EQ(screen(1).calls, 0);
}

TEST_F(AdFacade, RewardedStateAndBannerStatesCrossTheRegistryAsFields) {
    const engine::TypeInfo& type = recorder().type();
    recorder().PlayRewAD(notifyOf(1));
    // One rewarded request has moved the alternation state to 1.
    EXPECT_EQ(type.field("a")->read(recorder()), Json(1));
    AdmobHandler::Mediumstatus = AdsStatus::NoInventory;
    EXPECT_EQ(type.field("Mediumstatus")->read(recorder()), Json(3));
    // Satisfies the resolver that write requires. A number field refers to no object, so finding
    // nothing is enough.
    struct NoObjects final : engine::RefResolver {
        engine::GameObject* findObject(std::string_view) const override { return nullptr; }
    };
    // The banner states travel as the numbers 0 to 3, with Loaded as 2 and NoInventory as 3. So 4
    // is the first value out of range and is refused with a message.
    EXPECT_EQ(type.field("Mediumstatus")->write(recorder(), Json(4), NoObjects()),
              "expected a banner state 0 to 3, got an integer");
    EXPECT_EQ(type.field("Mediumstatus")->write(recorder(), Json(2), NoObjects()), "");
    // The write must reach the handler's static status, which the manager shares, and not a copy
    // held by the facade.
    EXPECT_EQ(AdmobHandler::Mediumstatus, AdsStatus::Loaded);
}

}  // namespace
}  // namespace game::test
