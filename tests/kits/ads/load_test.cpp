// Load outcomes of every format: fill, no fill, unknown or mismatched units, no network.

#include <gtest/gtest.h>

#include "ads_fixture.h"

namespace kits::ads::test {
namespace {

// The kinds of load request the kits offer; each takes the formats of its kind.
enum class Request { Banner, Interstitial, Rewarded, RewardedInterstitial, Video };

// The default branch takes the two video formats, VideoInterstitial and VideoRewarded. A new
// format that is not a video needs a case of its own here, or its tests would send it to
// VideoAds::load.
Request requestFor(AdFormat format) {
    switch (format) {
        case AdFormat::BannerLeft:
        case AdFormat::BannerRight:
        case AdFormat::BannerMedium:
            return Request::Banner;
        case AdFormat::Interstitial:
        case AdFormat::MenuInterstitial:
            return Request::Interstitial;
        case AdFormat::Rewarded:
            return Request::Rewarded;
        case AdFormat::RewardedInterstitial:
            return Request::RewardedInterstitial;
        default:
            return Request::Video;
    }
}

// Issues one load and runs frames until it is answered: the answer and the frames it took.
struct Answer {
    // The last line heard. For a video load it begins with the unit's name, as the video listener
    // writes it.
    std::string heard;
    int frames = 0;
};

// Expects `world.heard` to be empty on entry, because any line found there after the request
// counts as a synchronous answer. The four holders live at function scope, outside the switch, so
// that the view or the served ad still exists while the frames run. They are destroyed on return,
// which is why the result carries only text and a frame count.
Answer loadOnce(AdsWorld& world, Request request, const std::string& unit) {
    std::unique_ptr<BannerView> view;
    std::unique_ptr<InterstitialAd> interstitial;
    std::unique_ptr<RewardedAd> rewarded;
    std::unique_ptr<RewardedInterstitialAd> rewardedInterstitial;
    switch (request) {
        case Request::Banner:
            view = std::make_unique<BannerView>(unit, AdSize::banner(), AdPosition::TopLeft);
            // The handlers are set before loadAd, so that even an answer given inside the call
            // would be recorded.
            view->onBannerAdLoaded = world.note("loaded");
            view->onBannerAdLoadFailed = [&world](AdError e) {
                // Uses the same "failed " prefix that the full-screen ads' answers carry, so that
                // one expected string serves banners and those ads alike.
                world.hear("failed " + e.description());
            };
            view->loadAd({});
            break;
        case Request::Interstitial:
            InterstitialAd::load(unit, {}, keepInto(world, interstitial));
            break;
        case Request::Rewarded:
            RewardedAd::load(unit, {}, keepInto(world, rewarded));
            break;
        case Request::RewardedInterstitial:
            RewardedInterstitialAd::load(unit, {}, keepInto(world, rewardedInterstitial));
            break;
        case Request::Video:
            VideoAds::load(unit, world.videoLoadListener());
            break;
    }
    // An answer already present came from inside the load call. It is returned under a text that
    // matches none of the expected strings, so the caller's comparison fails and shows what was
    // heard.
    if (!world.heard.empty()) return {"answered on the calling path: " + world.heard.back(), 0};
    const int frames = world.framesUntilHeard();
    // Silence becomes "nothing", since back() must not be called on an empty vector. The frame
    // count is still returned in that case.
    return {world.heard.empty() ? "nothing" : world.heard.back(), frames};
}

// The answer expected for `format`'s own unit, by the first network's and the video network's
// wording.
struct Expected {
    std::string first;
    std::string video;
};

// `setUp` and `unit` both receive the format, so one row can turn the knob of the format under
// test and choose its unit, and the row then runs for all formats.
struct LoadCase {
    const char* name;
    std::function<void(AdsWorld&, AdFormat)> setUp;
    std::function<std::string(AdFormat)> unit;
    Expected expected;
};

std::string own(AdFormat format) {
    return unitOf(format);
}

// Runs the full product of rows and formats, with a new world for each pair so that a knob turned
// for one pair cannot affect the next.
TEST(AdsLoad, EveryFormatAnswersAfterTheLatencyByItsUnitsFormat) {
    const LoadCase cases[] = {
        {"fills by default", [](AdsWorld&, AdFormat) {}, own, {"loaded", "loaded"}},
        {"no fill with the network's text",
         [](AdsWorld& w, AdFormat f) { w.settings().fill[size_t(f)].ok = false; },
         own,
         {"failed Code: 3, Message: No fill.", "failed NO_FILL No fill."}},
        {"no fill with the knob's text",
         [](AdsWorld& w, AdFormat f) {
             // The code 0 given here does not reach the answer. The first network still says Code:
             // 3 and the video network NO_FILL; only the message is taken from the knob.
             w.settings().fill[size_t(f)] = {false, 0, "Nothing here"};
         },
         own,
         {"failed Code: 3, Message: Nothing here", "failed NO_FILL Nothing here"}},
        {"no fill for every other format",
         [](AdsWorld& w, AdFormat f) {
             // Failing the other formats while this one still loads shows that the fill knob is
             // looked up by the requested format.
             for (AdFormat other : kAllFormats)
                 if (other != f) w.settings().fill[size_t(other)].ok = false;
         },
         own,
         {"loaded", "loaded"}},
        {"an unknown unit",
         [](AdsWorld&, AdFormat) {},
         [](AdFormat) { return std::string("unit-nobody-knows"); },
         {"failed Code: 1, Message: Invalid request: unknown ad unit 'unit-nobody-knows'.",
          "failed INVALID_ARGUMENT Unknown video unit 'unit-nobody-knows'."}},
        {"no network",
         [](AdsWorld& w, AdFormat) { w.network->set(engine::NetworkReachability::None); },
         own,
         {"failed Code: 2, Message: Network error.", "failed INTERNAL_ERROR Network error."}},
        {"carrier data is a network",
         [](AdsWorld& w, AdFormat) { w.network->set(engine::NetworkReachability::CarrierData); },
         own,
         {"loaded", "loaded"}},
    };
    for (const LoadCase& c : cases) {
        for (AdFormat format : kAllFormats) {
            SCOPED_TRACE(fmt::format("{}, {}", c.name, adFormatName(format)));
            AdsWorld world;
            const Request request = requestFor(format);
            // Video loads fail until their network has started. Start-up leaves its own lines in
            // `heard`, so the clear that follows is what lets loadOnce begin with an empty list.
            if (request == Request::Video) world.startVideo();
            world.heard.clear();
            // Applied after the video network's start, so that a row such as "no network" acts on
            // the load alone and not on the start-up.
            c.setUp(world, format);
            const Answer answer = loadOnce(world, request, c.unit(format));
            const std::string& want =
                request == Request::Video ? c.expected.video : c.expected.first;
            // Video lines carry the unit in front, so the unknown unit is expected as
            // "unit-nobody-knows failed INVALID_ARGUMENT ...", while the first network's text is
            // compared as it stands.
            EXPECT_EQ(answer.heard, request == Request::Video ? c.unit(format) + " " + want : want);
            // Failures take as long as fills: 16 frames of 1/64 second, a latency of 0.25 seconds,
            // even when the unit is unknown or there is no network.
            EXPECT_EQ(answer.frames, 16);
        }
    }
}

// The first network knows the unit and names both its real format and the one wanted. The video
// network reports an interstitial unit of the first network as unknown, just like a made-up name.
TEST(AdsLoad, AUnitOfAnotherFormatIsAnInvalidRequest) {
    const struct {
        Request request;
        AdFormat unitFormat;
        std::string heard;
    } cases[] = {
        {Request::Banner, AdFormat::Interstitial,
         "failed Code: 1, Message: Invalid request: ad unit 'unit-interstitial' is of format "
         "interstitial, not a banner."},
        {Request::Interstitial, AdFormat::Rewarded,
         "failed Code: 1, Message: Invalid request: ad unit 'unit-rewarded' is of format rewarded, "
         "not an interstitial."},
        {Request::Rewarded, AdFormat::RewardedInterstitial,
         "failed Code: 1, Message: Invalid request: ad unit 'unit-rewarded-interstitial' is of "
         "format rewarded-interstitial, not a rewarded ad."},
        {Request::RewardedInterstitial, AdFormat::Rewarded,
         "failed Code: 1, Message: Invalid request: ad unit 'unit-rewarded' is of format rewarded, "
         "not a rewarded interstitial."},
        {Request::Video, AdFormat::Interstitial,
         "unit-interstitial failed INVALID_ARGUMENT Unknown video unit 'unit-interstitial'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heard);
        AdsWorld world;
        // Only the Video row needs this, to get past the "not started" failure and reach the check
        // of the unit. The other rows are unaffected once `heard` is cleared.
        world.startVideo();
        world.heard.clear();
        EXPECT_EQ(loadOnce(world, c.request, unitOf(c.unitFormat)).heard, c.heard);
    }
}

TEST(AdsLoad, TheNetworkIsReadWhenTheRequestIsMade) {
    AdsWorld world;
    std::unique_ptr<InterstitialAd> kept;
    world.network->set(engine::NetworkReachability::None);
    InterstitialAd::load(unitOf(AdFormat::Interstitial), {}, keepInto(world, kept));
    // The network is back before the answer falls due, so a check made at delivery would give
    // "loaded". The expected failure therefore shows that the outcome was fixed at the request.
    world.network->set(engine::NetworkReachability::LocalAreaNetwork);
    world.frames(16);
    EXPECT_EQ(world.heard, (std::vector<std::string>{"failed Code: 2, Message: Network error."}));
}

TEST(AdsLoad, FirstNetworkLoadsWorkBeforeItHasStarted) {
    AdsWorld world;
    // With the start-up set to fail, "started" is not heard at all, and the rewarded ad must load
    // without it.
    world.settings().firstInit.ok = false;
    MobileAds::initialize(world.note("started"));
    std::unique_ptr<RewardedAd> rewarded;
    RewardedAd::load(unitOf(AdFormat::Rewarded), {}, keepInto(world, rewarded));
    world.frames(40);
    EXPECT_EQ(world.heard, (std::vector<std::string>{"loaded"}));
    // The pointer is tested first, so a load that served no ad fails the expectation instead of
    // dereferencing null.
    EXPECT_TRUE(rewarded && rewarded->canShowAd());
}

TEST(AdsLoad, ResponseInformationComesWithServedAdsUnlessSwitchedOff) {
    for (bool withInfo : {true, false}) {
        SCOPED_TRACE(withInfo);
        AdsWorld world;
        world.settings().responseInfo = withInfo;
        std::unique_ptr<InterstitialAd> ad;
        BannerView view(unitOf(AdFormat::BannerMedium), AdSize::mediumRectangle(),
                        AdPosition::BottomLeft);
        // Before any load the view has no response information, whichever way the switch is set.
        EXPECT_FALSE(view.getResponseInfo());
        view.loadAd({});
        InterstitialAd::load(unitOf(AdFormat::Interstitial), {}, keepInto(world, ad));
        world.frames(16);
        // Stops the test here if no ad was served, because `ad` is dereferenced below.
        ASSERT_TRUE(ad);
        EXPECT_EQ(view.getResponseInfo().has_value(), withInfo);
        EXPECT_EQ(ad->getResponseInfo().has_value(), withInfo);
        if (withInfo) {
            // The identifiers follow the order of the requests: the banner asked first and has 1,
            // the interstitial has 2. Swapping the two loads above would swap the numbers.
            EXPECT_EQ(view.getResponseInfo()->description(),
                      "Response ID: sim-response-1, Adapter: SimulatedNetworkAdapter");
            EXPECT_EQ(ad->getResponseInfo()->responseId, "sim-response-2");
        }
    }
}

TEST(AdsLoad, AFailedBannerLoadHasNoResponseInformation) {
    AdsWorld world;
    // Only this banner format is refused, so the view gets an answer but no served ad, and has
    // nothing to describe.
    world.settings().fill[size_t(AdFormat::BannerRight)].ok = false;
    BannerView view(unitOf(AdFormat::BannerRight), AdSize::banner(), AdPosition::TopRight);
    view.onBannerAdLoadFailed = [&world](AdError) { world.hear("failed"); };
    view.loadAd({});
    world.frames(16);
    EXPECT_EQ(world.heard, (std::vector<std::string>{"failed"}));
    EXPECT_FALSE(view.getResponseInfo());
}

}  // namespace
}  // namespace kits::ads::test
