// The video-ad network: start first, load a unit, show it once per load; the show completes or
// is skipped by the viewer knob.

#include <gtest/gtest.h>

#include "ads_fixture.h"

namespace kits::ads::test {
namespace {

using Lines = std::vector<std::string>;

const std::string kInterstitial = unitOf(AdFormat::VideoInterstitial);
const std::string kRewarded = unitOf(AdFormat::VideoRewarded);

TEST(AdsVideo, BeforeItHasStartedLoadsAndShowsFail) {
    AdsWorld world;
    // The empty listener keeps the start-up itself silent, so `heard` holds only the answers to
    // the two requests below.
    VideoAds::initialize("game", false, {});  // still starting while the requests are made
    VideoAds::load(kInterstitial, world.videoLoadListener());
    VideoAds::show(kInterstitial, world.videoShowListener());
    EXPECT_TRUE(world.heard.empty());
    world.frames(16);
    // The show was asked second but is answered first: a refused show is reported at the next
    // delivery, while a refused load waits the full 16 frames of latency.
    EXPECT_EQ(world.heard,
              (Lines{kInterstitial + " show failed NOT_INITIALIZED The network has not started.",
                     kInterstitial + " failed INITIALIZATION The network has not started."}));
}

TEST(AdsVideo, AUnitMustBeLoadedBeforeEachShow) {
    AdsWorld world;
    world.startVideo();
    world.heard.clear();
    const std::string notReady =
        kRewarded + " show failed NOT_READY The unit '" + kRewarded + "' is not loaded.";
    VideoAds::show(kRewarded, world.videoShowListener());
    world.frames(1);
    EXPECT_EQ(world.heard, Lines{notReady});

    world.heard.clear();
    VideoAds::load(kRewarded, world.videoLoadListener());
    // Readiness is judged when show is called, so this fails even though the load succeeds later.
    // The refusal is heard before "loaded" for that reason.
    VideoAds::show(kRewarded, world.videoShowListener());  // the load is still in flight
    world.frames(16);
    EXPECT_EQ(world.heard, (Lines{notReady, kRewarded + " loaded"}));

    world.heard.clear();
    VideoAds::show(kRewarded, world.videoShowListener());
    world.frames(32);
    EXPECT_EQ(world.heard, (Lines{kRewarded + " started", kRewarded + " completed"}));

    world.heard.clear();
    // The completed show used up the load, so the same unit is not ready again until another load.
    VideoAds::show(kRewarded, world.videoShowListener());
    world.frames(1);
    EXPECT_EQ(world.heard, Lines{notReady});
}

TEST(AdsVideo, AShowStartsAtTheNextDeliveryAndEndsAfterTheView) {
    for (bool earns : {true, false}) {
        for (AdFormat format : {AdFormat::VideoInterstitial, AdFormat::VideoRewarded}) {
            SCOPED_TRACE(fmt::format("{}, earns {}", adFormatName(format), earns));
            AdsWorld world;
            world.settings().viewerEarns = earns;
            world.startVideo();
            const std::string unit = unitOf(format);
            VideoAds::load(unit, world.videoLoadListener());
            world.frames(16);
            world.heard.clear();
            VideoAds::show(unit, world.videoShowListener());
            EXPECT_TRUE(world.heard.empty());
            // The format counts as showing as soon as show returns, although "started" is heard
            // only at the next delivery.
            EXPECT_EQ(world.simulation().showing(), format);
            // The view lasts 32 frames from the call to show. After 31 only "started" has been
            // heard and the ad is still up; the next frame brings the end and clears showing().
            world.frames(31);
            EXPECT_EQ(world.heard, Lines{unit + " started"});
            EXPECT_EQ(world.simulation().showing(), format);
            world.frames(1);
            // The viewer knob alone decides between "completed" and "skipped", and it does so for
            // interstitial and rewarded units alike.
            EXPECT_EQ(world.heard,
                      (Lines{unit + " started", unit + (earns ? " completed" : " skipped")}));
            EXPECT_EQ(world.simulation().showing(), std::nullopt);
        }
    }
}

TEST(AdsVideo, TheOpenKnobFailsTheShowAndKeepsTheUnitLoaded) {
    // An empty message gets the player's own text; a given one replaces it, and the error name
    // stays the same.
    const struct {
        std::string message;
        std::string heard;
    } cases[] = {
        {"", " show failed VIDEO_PLAYER_ERROR The video player failed."},
        {"Codec missing", " show failed VIDEO_PLAYER_ERROR Codec missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heard);
        AdsWorld world;
        world.startVideo();
        VideoAds::load(kInterstitial, world.videoLoadListener());
        world.frames(16);
        world.heard.clear();
        // Turned after the load has finished, so the failure belongs to opening the ad and not to
        // loading it.
        world.settings().open[size_t(AdFormat::VideoInterstitial)] = {false, 0, c.message};
        VideoAds::show(kInterstitial, world.videoShowListener());
        // 40 frames go past the 32 of a full view, so a stray "started" or "completed" after the
        // failure would be caught.
        world.frames(40);
        EXPECT_EQ(world.heard, Lines{kInterstitial + c.heard});
        EXPECT_EQ(world.simulation().showing(), std::nullopt);

        world.heard.clear();
        world.settings().open[size_t(AdFormat::VideoInterstitial)].ok = true;
        // There is no second load in between. Hearing "started" now proves that the failed show
        // did not use up the first one.
        VideoAds::show(kInterstitial, world.videoShowListener());
        world.frames(1);
        EXPECT_EQ(world.heard, Lines{kInterstitial + " started"});
    }
}

}  // namespace
}  // namespace kits::ads::test
