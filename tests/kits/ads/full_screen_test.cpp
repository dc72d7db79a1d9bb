// Full-screen handles of the first network: the show timeline, open failures, one show per
// handle, one ad on screen at a time, and handles that go away before their events.

#include <gtest/gtest.h>

#include "ads_fixture.h"

namespace kits::ads::test {
namespace {

// The two video formats are missing because they are loaded and shown by unit name through
// VideoAds, without a handle.
constexpr AdFormat kFullScreenFormats[] = {AdFormat::Interstitial, AdFormat::MenuInterstitial,
                                           AdFormat::Rewarded, AdFormat::RewardedInterstitial};

bool isRewarded(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

// A loaded handle of any full-screen format, its events heard under "ad".
class AnyAd {
  public:
    // Runs the 16 frames of load latency and demands that "loaded" is the one line heard. So
    // `heard` must be empty when an AnyAd is made, and no other ad may report during those frames.
    // The line is then cleared, so the test starts with an empty list.
    AnyAd(AdsWorld& world, AdFormat format, std::string name = "ad")
        : world_(world), name_(std::move(name)) {
        const std::string unit = unitOf(format);
        if (format == AdFormat::Rewarded)
            RewardedAd::load(unit, {}, keepInto(world, rewarded_));
        else if (format == AdFormat::RewardedInterstitial)
            RewardedInterstitialAd::load(unit, {}, keepInto(world, rewardedInterstitial_));
        else
            InterstitialAd::load(unit, {}, keepInto(world, interstitial_));
        world.frames(16);
        EXPECT_EQ(world.heard, std::vector<std::string>{"loaded"});
        world.heard.clear();
        // The events belong to the handle, so they can be listened to once the load has delivered
        // it.
        if (FullScreenEvents* e = events()) world.listen(*e, name_);
    }

    // The format decides which one of the three pointers gets filled. The result is null when the
    // load failed or after free().
    FullScreenEvents* events() {
        if (interstitial_) return &interstitial_->events;
        if (rewarded_) return &rewarded_->events;
        if (rewardedInterstitial_) return &rewardedInterstitial_->events;
        return nullptr;
    }
    // With no handle left, the last arm gives false, which is the answer for a freed ad.
    bool canShow() const {
        return interstitial_ ? interstitial_->canShowAd()
               : rewarded_   ? rewarded_->canShowAd()
                             : rewardedInterstitial_ && rewardedInterstitial_->canShowAd();
    }
    // The reward callback refers to this object, so the AnyAd must stay alive while its ad can
    // still give a reward. After free() no branch is taken and the call does nothing.
    void show() {
        auto onReward = [this](Reward r) {
            world_.hear(fmt::format("{} reward {} {}", name_, r.amount, r.type));
        };
        if (interstitial_) interstitial_->show();
        if (rewarded_) rewarded_->show(onReward);
        if (rewardedInterstitial_) rewardedInterstitial_->show(onReward);
    }
    // Keeps the pointer, so canShow() and show() still reach the destroyed handle; free() drops
    // the handle itself.
    void destroy() {
        if (interstitial_) interstitial_->destroy();
        if (rewarded_) rewarded_->destroy();
        if (rewardedInterstitial_) rewardedInterstitial_->destroy();
    }
    void free() {
        interstitial_.reset();
        rewarded_.reset();
        rewardedInterstitial_.reset();
    }

  private:
    AdsWorld& world_;
    std::string name_;
    std::unique_ptr<InterstitialAd> interstitial_;
    std::unique_ptr<RewardedAd> rewarded_;
    std::unique_ptr<RewardedInterstitialAd> rewardedInterstitial_;
};

using Lines = std::vector<std::string>;

TEST(AdsFullScreen, AShownAdOpensStaysUpForTheViewAndRewardsBeforeItCloses) {
    for (AdFormat format : kFullScreenFormats) {
        for (bool earns : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, earns {}", adFormatName(format), earns));
            AdsWorld world;
            world.settings().viewerEarns = earns;
            AnyAd ad(world, format);
            ASSERT_TRUE(ad.canShow());
            ad.show();
            // show() takes the screen at once, but its events wait for the next frame.
            EXPECT_TRUE(world.heard.empty());
            EXPECT_EQ(world.simulation().showing(), format);
            EXPECT_FALSE(ad.canShow());

            world.frames(1);
            // Micros are millionths of the currency unit, so 12500 is 0.0125 USD.
            const long long micros = format == AdFormat::Rewarded               ? 25000
                                     : format == AdFormat::RewardedInterstitial ? 20000
                                                                                : 12500;
            EXPECT_EQ(world.heard,
                      (Lines{"ad opened", "ad impression", fmt::format("ad paid {} USD", micros)}));
            world.heard.clear();
            // The view lasts 0.5 s, or 32 frames counted from show(): one has run, these 30 pass
            // in silence, and the next one closes the ad.
            world.frames(30);
            EXPECT_TRUE(world.heard.empty());
            EXPECT_EQ(world.simulation().showing(), format);

            world.frames(1);
            Lines closing;
            // Comparing the whole list also fixes the order: the reward comes before the close, in
            // the same frame. A viewer who does not earn, or a format without rewards, gives the
            // close alone.
            if (isRewarded(format) && earns) closing.push_back("ad reward 10 coins");
            closing.push_back("ad closed");
            EXPECT_EQ(world.heard, closing);
            EXPECT_EQ(world.simulation().showing(), std::nullopt);
        }
    }
}

TEST(AdsFullScreen, TheOpenKnobFailsItsFormatOnlyAtTheNextDelivery) {
    const struct {
        // An empty message is replaced by the default text, while the code stays 0 in both cases.
        AdSimulationSettings::Outcome open;
        std::string heard;
    } cases[] = {
        {{false, 0, ""}, "ad failed Code: 0, Message: The ad failed to show full screen content."},
        {{false, 0, "Not now"}, "ad failed Code: 0, Message: Not now"},
    };
    for (AdFormat format : kFullScreenFormats) {
        for (const auto& c : cases) {
            SCOPED_TRACE(fmt::format("{}, {}", adFormatName(format), c.heard));
            AdsWorld world;
            world.settings().open[size_t(format)] = c.open;
            AnyAd ad(world, format);
            ad.show();
            EXPECT_TRUE(world.heard.empty());
            // Longer than the 32-frame view, so an opening, reward or close after the failure
            // would be heard as well.
            world.frames(40);
            EXPECT_EQ(world.heard, Lines{c.heard});
            EXPECT_EQ(world.simulation().showing(), std::nullopt);
        }
    }
    // Another format's knob leaves this one alone.
    AdsWorld world;
    world.settings().open[size_t(AdFormat::Rewarded)].ok = false;
    AnyAd ad(world, AdFormat::Interstitial);
    ad.show();
    world.frames(1);
    EXPECT_EQ(world.heard.front(), "ad opened");
}

TEST(AdsFullScreen, AHandleShowsOnce) {
    AdsWorld world;
    AnyAd ad(world, AdFormat::Rewarded);
    ad.show();
    // Runs the first show through to its close. The screen is free again, so the refusal below is
    // about the used handle, code 4, and not about a busy screen, code 5.
    world.frames(32);
    world.heard.clear();
    EXPECT_FALSE(ad.canShow());
    ad.show();
    world.frames(40);
    EXPECT_EQ(world.heard, Lines{"ad failed Code: 4, Message: The ad has already been shown."});
}

TEST(AdsFullScreen, OnlyOneFullScreenAdIsUpAtATime) {
    AdsWorld world;
    // The video network is started and its ad loaded before the handles are made, and its lines
    // are cleared, because AnyAd accepts no line but its own "loaded".
    world.startVideo();
    VideoAds::load(unitOf(AdFormat::VideoInterstitial), world.videoLoadListener());
    world.frames(16);
    world.heard.clear();
    AnyAd first(world, AdFormat::Interstitial, "first");
    AnyAd second(world, AdFormat::RewardedInterstitial, "second");
    world.heard.clear();
    // All three shows come before a frame runs, so the first holds the screen although it has not
    // opened yet. Both refusals are delivered in the same frame, after the first ad's events.
    first.show();
    second.show();
    VideoAds::show(unitOf(AdFormat::VideoInterstitial), world.videoShowListener());
    world.frames(1);
    EXPECT_EQ(world.heard,
              (Lines{"first opened", "first impression", "first paid 12500 USD",
                     "second failed Code: 5, Message: Another full-screen ad is showing.",
                     "unit-video-interstitial show failed ALREADY_SHOWING Another full-screen ad "
                     "is showing."}));
    EXPECT_EQ(world.simulation().showing(), AdFormat::Interstitial);
    // The refused handle was not used up.
    EXPECT_TRUE(second.canShow());
}

TEST(AdsFullScreen, AHandleThatGoesAwayDropsItsEventsAndLeavesTheScreen) {
    const struct {
        const char* name;
        // With 0 no event has been delivered yet; with 5 the three opening ones have. In either
        // case the expected lines end there, without the reward or the close.
        int framesBefore;  // after the show
        bool freed;        // else destroyed
        Lines heard;
    } cases[] = {
        {"destroyed before opening", 0, false, {}},
        {"freed before opening", 0, true, {}},
        {"destroyed while up", 5, false, {"ad opened", "ad impression", "ad paid 25000 USD"}},
        {"freed while up", 5, true, {"ad opened", "ad impression", "ad paid 25000 USD"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld world;
        AnyAd ad(world, AdFormat::Rewarded);
        // Loaded before the show, since the events of an ad on screen would break the
        // constructor's check that "loaded" is all that was heard.
        AnyAd other(world, AdFormat::Interstitial, "other");
        ad.show();
        world.frames(c.framesBefore);
        if (c.freed)
            ad.free();
        else
            ad.destroy();
        // The screen is given up at once, without waiting for a frame.
        EXPECT_EQ(world.simulation().showing(), std::nullopt);
        EXPECT_FALSE(ad.canShow());
        // Well past the 32 frames of the view, when the reward and the close would have come.
        world.frames(60);
        EXPECT_EQ(world.heard, c.heard);
        // The other handle is untouched and can take the screen.
        EXPECT_TRUE(other.canShow());
    }
}

TEST(AdsFullScreen, AHandlerMayFreeItsOwnHandle) {
    AdsWorld world;
    std::unique_ptr<RewardedAd> ad;
    RewardedAd::load(unitOf(AdFormat::Rewarded), {}, keepInto(world, ad));
    world.frames(16);
    ASSERT_TRUE(ad);
    // Opening is the first of several events delivered in one frame, so freeing the handle here
    // shows that the rest of that delivery is dropped too. The reset comes last because it can
    // destroy this handler along with the handle, after which its captures must not be used.
    ad->events.onAdFullScreenContentOpened = [&] {
        world.hear("opened");
        ad.reset();
    };
    ad->events.onAdImpressionRecorded = world.note("impression");
    ad->show([&world](Reward) { world.hear("reward"); });
    world.frames(60);
    EXPECT_EQ(world.heard, (Lines{"loaded", "opened"}));
    EXPECT_EQ(world.simulation().showing(), std::nullopt);
}

TEST(AdsFullScreen, AHandleOutlivingItsRuntimeIsInert) {
    // Declared outside the block, so the handle is still there when the world and its runtime are
    // gone.
    std::unique_ptr<InterstitialAd> kept;
    {
        AdsWorld world;
        InterstitialAd::load(unitOf(AdFormat::Interstitial), {}, keepInto(world, kept));
        world.frames(16);
        ASSERT_TRUE(kept);
        EXPECT_TRUE(kept->canShowAd());
    }
    // The same call gave true inside the block, so the change comes from the end of the runtime.
    EXPECT_FALSE(kept->canShowAd());
    EXPECT_FALSE(kept->getResponseInfo());
    // Neither showing nor freeing the handle may touch the runtime that is gone; the test passes
    // by getting through both.
    kept->show();
    kept.reset();
}

}  // namespace
}  // namespace kits::ads::test
