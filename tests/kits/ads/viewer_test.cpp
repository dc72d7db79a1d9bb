// What a window's viewer does with the simulated networks: the time left of a full-screen ad,
// closing it before its end, the size and fill of a banner view, and answering a shown
// consent form.

#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "kits/ads/network_state.h"

namespace kits::ads::test {
namespace {

using Lines = std::vector<std::string>;

// Results arrive while frames run, not inside the calls that cause them, so the tests here act,
// step the world by frames and then read. What the listeners report is kept as text lines in
// world.heard, which is cleared just before the act under study so that a comparison covers only
// what that act caused. The viewer's own acts go through world.simulation(), where closing an ad
// or answering a form gives false while none is showing. After the expected line, more frames run
// to show that no second outcome follows.
TEST(AdsViewer, AFullScreenAdTellsItsTimeLeftAndClosesOnceWhenTheViewerClosesIt) {
    const struct {
        AdFormat format;
        int framesBeforeClose;
        Lines closing;
    } cases[] = {
        {AdFormat::Interstitial, 8, {"ad closed"}},
        // Closed before its end, a rewarded ad earns nothing.
        {AdFormat::Rewarded, 8, {"ad closed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(adFormatName(c.format));
        AdsWorld world;
        std::unique_ptr<InterstitialAd> interstitial;
        std::unique_ptr<RewardedAd> rewarded;
        if (c.format == AdFormat::Rewarded)
            RewardedAd::load(unitOf(c.format), {}, keepInto(world, rewarded));
        else
            InterstitialAd::load(unitOf(c.format), {}, keepInto(world, interstitial));
        world.frames(16);
        world.heard.clear();
        EXPECT_EQ(world.simulation().fullScreenSecondsLeft(), std::nullopt);
        EXPECT_FALSE(world.simulation().closeFullScreen());
        // The load has to arrive within the 16 frames. Only the pointer of the loaded format is
        // filled, so it also picks the branch.
        if (rewarded) {
            world.listen(rewarded->events, "ad");
            rewarded->show([&world](Reward) { world.hear("ad reward"); });
        } else {
            world.listen(interstitial->events, "ad");
            interstitial->show();
        }
        world.frames(c.framesBeforeClose);
        // Drops whatever the show itself reported, leaving the list to the close alone.
        world.heard.clear();
        // The ad lasts 0.5 s from its show and loses one kFrame per frame, so 0.5 - 8 * kFrame is
        // left after 8 frames. The optional is dereferenced, so the ad must still be up here.
        EXPECT_DOUBLE_EQ(*world.simulation().fullScreenSecondsLeft(),
                         0.5 - c.framesBeforeClose * kFrame);
        EXPECT_TRUE(world.simulation().closeFullScreen());
        EXPECT_TRUE(world.heard.empty()) << "closes between frames, later than the call";
        world.frames(1);
        EXPECT_EQ(world.heard, c.closing);
        EXPECT_EQ(world.simulation().showing(), std::nullopt);
        world.frames(40);
        EXPECT_EQ(world.heard, c.closing) << "the ad's own end is dropped";
    }
}

TEST(AdsViewer, AVideoClosedBeforeItsEndIsSkipped) {
    AdsWorld world;
    world.startVideo();
    const std::string unit = unitOf(AdFormat::VideoRewarded);
    VideoAds::load(unit, world.videoLoadListener());
    world.frames(16);
    VideoAds::show(unit, world.videoShowListener());
    world.frames(4);
    // Load and show lines go, so the single line below proves that the ad ended as skipped and
    // didn't also report a normal end.
    world.heard.clear();
    EXPECT_TRUE(world.simulation().closeFullScreen());
    world.frames(40);
    EXPECT_EQ(world.heard, Lines{unit + " skipped"});
}

TEST(AdsViewer, ABannerViewKeepsItsSizeAndIsFilledOnlyByASuccessfulLoad) {
    AdsWorld world;
    MobileAds::initialize(nullptr);
    world.frames(8);
    BannerView view(unitOf(AdFormat::BannerMedium), AdSize::mediumRectangle(), AdPosition::Top);
    // The world's only view owns the first entry. The reference is taken once and read again after
    // each load, which works only while the loads update this same entry.
    const NetworkState::Banner& banner = world.simulation().state().banners.begin()->second;
    EXPECT_EQ(banner.size.width, 300);
    EXPECT_EQ(banner.size.height, 250);
    EXPECT_FALSE(banner.loaded);
    view.loadAd({});
    world.frames(16);
    EXPECT_TRUE(banner.loaded);
    // The knob is turned after a good load, so the second load has to clear a fill that was
    // already there, not just leave an empty view empty.
    world.settings().fill[size_t(AdFormat::BannerMedium)].ok = false;
    view.loadAd({});
    world.frames(16);
    EXPECT_FALSE(banner.loaded);
}

TEST(AdsViewer, AShownConsentFormWaitsForAnAnswerThatIsGivenOnce) {
    const struct {
        bool consents;
        ConsentStatus after;
    } cases[] = {{true, ConsentStatus::Obtained}, {false, ConsentStatus::Required}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.consents);
        AdsWorld world;
        world.settings().consentState = ConsentStatus::Required;
        world.settings().consentChoice = AdSimulationSettings::Choice::Fail;
        ConsentInformation::update({}, nullptr);
        std::unique_ptr<ConsentForm> form;
        ConsentForm::load([&form](std::unique_ptr<ConsentForm> loaded, std::optional<FormError>) {
            form = std::move(loaded);
        });
        world.frames(16);
        ASSERT_TRUE(form);
        // The form is loaded but not shown yet, so there is nothing to answer.
        EXPECT_FALSE(world.simulation().answerConsentForm(true));
        // The knob's own answer would fail the show; an answer needs a form shown.
        world.settings().consentChoice = AdSimulationSettings::Choice::Required;
        form->show([&world](std::optional<FormError> error) {
            world.hear(error ? error->toString() : "dismissed");
        });
        EXPECT_TRUE(world.simulation().consentFormShowing());
        // The answer is accepted at once, but the dismissal is heard only in the next frame. In
        // the first case the status ends as Obtained although the knob says Required, so the
        // viewer's choice wins over the simulated one.
        EXPECT_TRUE(world.simulation().answerConsentForm(c.consents));
        EXPECT_TRUE(world.heard.empty());
        world.frames(1);
        EXPECT_EQ(world.heard, Lines{"dismissed"});
        EXPECT_FALSE(world.simulation().consentFormShowing());
        EXPECT_EQ(ConsentInformation::consentStatus(), c.after);
        world.frames(20);
        EXPECT_EQ(world.heard, Lines{"dismissed"}) << "the form's own dismissal is dropped";
    }
}

}  // namespace
}  // namespace kits::ads::test
