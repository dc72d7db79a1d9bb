// The answer queue and the networks' start-up: answers come between frames, after their
// latency, in request order, and never on the path of the call that asked.

#include <gtest/gtest.h>

#include "ads_fixture.h"

namespace kits::ads::test {
namespace {

TEST(AdsQueue, AnswersFallDueByLatencyAndKeepRequestOrderOnATie) {
    AdsWorld world;
    std::unique_ptr<InterstitialAd> a, b, c;
    // Makes a load callback that records its label and the frame of delivery. The label is
    // captured by value, so each callback keeps its own after heardAs has returned. The ad passed
    // in is dropped when the callback ends.
    auto heardAs = [&world](std::string name) {
        return [&world, name](std::unique_ptr<InterstitialAd>, std::optional<AdError>) {
            world.hear(fmt::format("{} at frame {}", name, world.runtime.clock().frameCount));
        };
    };
    const std::string unit = unitOf(AdFormat::Interstitial);
    InterstitialAd::load(unit, {}, heardAs("a"));  // due at 16/64
    world.frames(4);
    // Latency is read when a request is made, so this change leaves the due time of "a" at frame
    // 16. From frame 4, 0.125 seconds is 8 frames, giving 12; the later 0.1875 is 12 frames,
    // giving 16.
    world.settings().latencySeconds = 0.125;
    InterstitialAd::load(unit, {}, heardAs("b"));  // due at 12/64
    world.settings().latencySeconds = 0.1875;
    InterstitialAd::load(unit, {}, heardAs("c"));  // due at 16/64, asked after a
    world.frames(20);
    // "b" overtakes "a" because it is due earlier. "a" and "c" are both due at frame 16 and come
    // in the order they were asked.
    EXPECT_EQ(world.heard,
              (std::vector<std::string>{"b at frame 12", "a at frame 16", "c at frame 16"}));
}

TEST(AdsQueue, AZeroLatencyAnswerStillWaitsForTheNextFrame) {
    AdsWorld world;
    world.settings().latencySeconds = 0;
    std::unique_ptr<RewardedAd> ad;
    RewardedAd::load(unitOf(AdFormat::Rewarded), {}, keepInto(world, ad));
    // Nothing may be heard yet: even an answer due at once must not call back from inside load.
    EXPECT_TRUE(world.heard.empty());
    world.frames(1);
    EXPECT_EQ(world.heard, (std::vector<std::string>{"loaded"}));
}

TEST(AdsQueue, AnAnswerAskedForWhileDeliveringWaitsForTheNextFrame) {
    AdsWorld world;
    world.settings().latencySeconds = 0;
    AdNetworkSimulation& simulation = world.simulation();
    // Uses the queue directly, without ad objects. The closure holds references to `world` and
    // `simulation`, which both outlive the frames run below.
    simulation.answerAfter(0, [&] {
        world.hear("first");
        // This answer is already due when it is asked for, yet it is left for the next frame. If
        // it joined the current delivery, a callback that asks again with zero latency could keep
        // one frame running forever.
        simulation.answerAfter(0, world.note("asked by first"));
    });
    simulation.answerAfter(0, world.note("second"));
    world.frames(1);
    EXPECT_EQ(world.heard, (std::vector<std::string>{"first", "second"}));
    world.frames(1);
    EXPECT_EQ(world.heard, (std::vector<std::string>{"first", "second", "asked by first"}));
}

TEST(AdsQueue, AnswersComeBeforeTheFramesObjectsRun) {
    AdsWorld world;
    world.settings().latencySeconds = 0;
    std::unique_ptr<InterstitialAd> ad;
    InterstitialAd::load(
        unitOf(AdFormat::Interstitial), {},
        [&world](std::unique_ptr<InterstitialAd>, std::optional<AdError>) {
            // The clock has already moved on when the answer is delivered: the callback reads
            // frame 1 and a time of one kFrame, not the values from when it asked.
            world.hear(fmt::format("frame {}, time {}", world.runtime.clock().frameCount,
                                   world.runtime.clock().unscaledTime));
        });
    world.frames(1);
    EXPECT_EQ(world.heard, (std::vector<std::string>{fmt::format("frame 1, time {}", kFrame)}));
}

TEST(AdsQueue, TheFirstNetworkStartsAfterItsStartTimeOrNever) {
    for (bool starts : {true, false}) {
        SCOPED_TRACE(starts);
        AdsWorld world;
        world.settings().firstInit = {starts, starts ? 0 : 7, starts ? "" : "No app id."};
        MobileAds::setRaiseAdEventsOnMainThread(true);
        MobileAds::initialize(world.note("started"));
        // Seven frames are still within the start-up time, so neither outcome may show yet. The
        // 100 frames that follow are ample for the start and would also expose a second callback.
        world.frames(7);
        EXPECT_TRUE(world.heard.empty());
        world.frames(100);
        // A failed start does not call the callback. Its only trace is the single log line checked
        // below, which carries the code and message from the knob.
        EXPECT_EQ(world.heard,
                  starts ? std::vector<std::string>{"started"} : std::vector<std::string>{});
        EXPECT_TRUE(MobileAds::raiseAdEventsOnMainThread());
        const auto& lines = engine::log().lines();
        if (starts) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].text,
                      "ads simulation: the first ad network did not start: Code: 7, Message: No "
                      "app id.");
        }
    }
}

// An empty message gets the network's own text, as with "Internal error.". Codes 1 and 2 select
// named errors, while 99 matches none and falls back to INTERNAL_ERROR but keeps its message.
TEST(AdsQueue, TheVideoNetworkReportsItsStartOnceByTheKnob) {
    const struct {
        AdSimulationSettings::Outcome outcome;
        std::string heard;
    } cases[] = {
        {{}, "complete"},
        {{false, 0, ""}, "failed INTERNAL_ERROR Internal error."},
        {{false, 1, "Bad game id"}, "failed INVALID_ARGUMENT Bad game id"},
        {{false, 2, "Blocked"}, "failed AD_BLOCKER_DETECTED Blocked"},
        {{false, 99, "Odd"}, "failed INTERNAL_ERROR Odd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heard);
        AdsWorld world;
        world.settings().videoInit = c.outcome;
        VideoAds::initialize(
            "1234", false,
            {world.note("complete"), [&world](VideoInitializationError e, std::string message) {
                 world.hear(fmt::format("failed {} {}", errorName(e), message));
             }});
        world.frames(7);
        EXPECT_TRUE(world.heard.empty());
        // Asking for the start is not enough: isInitialized stays false until the start has
        // succeeded, and remains false after a failed one.
        EXPECT_FALSE(VideoAds::isInitialized());
        world.frames(100);
        EXPECT_EQ(world.heard, std::vector<std::string>{c.heard});
        EXPECT_EQ(VideoAds::isInitialized(), c.outcome.ok);
    }
}

}  // namespace
}  // namespace kits::ads::test
