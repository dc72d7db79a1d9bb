/*
 * Checks the coin counter that runs its labels from an old balance to a new one over several
 * frames. The counter takes its first number from the saved cash when it starts; after that
 * EarnCoins and UseCOins change currentCoins at once, while the labels follow in the "AnimateText"
 * sequence. The fixture saves a balance, builds a counter with three labels and starts it, and the
 * tests then step frames and read the labels. Timing tests use frames of 1/60 s, while those on
 * exact rounding use quarter steps.
 */
#include "game/core/coin_text_animator.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/reflect/registry.h"
#include "game/core/pref_keys.h"
#include "game_fixture.h"

namespace game {
namespace {

// Steps of 1/16 s at speed 4 move the count by exactly a quarter per frame, so every
// interpolated value is exact in float.
constexpr double kQuarterStep = 1.0 / 16.0;
constexpr float kQuarterSpeed = 4.0f;

class CoinCounterTest : public test::GameTest {
  protected:
    // A started counter whose three labels sit on objects of their own.
    CoinTextAnimator& counter(int balance) {
        // The balance must be saved before the frame below, in which the counter starts and reads
        // it.
        prefs().setInt(keys::kCash, balance);
        engine::Text& a = make<engine::Text>("Coins");
        engine::Text& b = make<engine::Text>("Coins2");
        engine::Text& c = make<engine::Text>("Coins3");
        labels = {&a, &b, &c};
        // The labels are handed over while the counter is being made, so they are in place when it
        // starts and writes the first number.
        CoinTextAnimator& animator =
            makeWith<CoinTextAnimator>("Counter", [&](CoinTextAnimator& fresh) {
                fresh.coinsText = &a;
                fresh.coinTxt2 = &b;
                fresh.coinTxt3 = &c;
            });
        frames(1);
        return animator;
    }

    // The number the labels show; every label must show the same one.
    std::string shown() const {
        // A label that differs is reported by its object's name without stopping the test. The
        // labels must have been filled by counter() first, because labels[0] does not exist
        // otherwise.
        for (engine::Text* label : labels)
            EXPECT_EQ(label->text, labels[0]->text) << label->gameObject().name();
        return labels[0]->text;
    }
    [[nodiscard]] static bool counting(const CoinTextAnimator& c) {
        return c.isRunningSequence("AnimateText");
    }
    // Runs frames until the count ends, recording what the labels show after each.
    std::vector<int> countToEnd(const CoinTextAnimator& c, double step = 1.0 / 60.0) {
        std::vector<int> values;
        // The limit of 1000 frames keeps a count that never ends from hanging the run; the check
        // after the loop then fails instead.
        for (int i = 0; i < 1000 && counting(c); ++i) {
            frames(1, step);
            // std::stoi throws on text that is no number or does not fit an int, so the values on
            // the way are checked for that too.
            values.push_back(std::stoi(shown()));
        }
        EXPECT_FALSE(counting(c));
        return values;
    }

    std::vector<engine::Text*> labels;
};

TEST_F(CoinCounterTest, StartShowsTheSavedBalanceOnAllThreeLabels) {
    CoinTextAnimator& c = counter(1500);
    EXPECT_EQ(shown(), "1500");
    EXPECT_EQ(c.currentCoins, 1500);
    EXPECT_EQ(CoinTextAnimator::instance.get(), &c);
}

TEST_F(CoinCounterTest, EarningCountsUpForAboutAFifthOfASecond) {
    CoinTextAnimator& c = counter(0);
    const double began = engine::Time::time();
    c.EarnCoins(1000);
    EXPECT_EQ(c.currentCoins, 1000);
    EXPECT_EQ(c.coinsEarnedSaver, 1000);
    // Read before any further frame has run, so this is what EarnCoins itself put on the labels.
    const int first = std::stoi(shown());
    EXPECT_GT(first, 0) << "the first step runs inside the call";
    EXPECT_LT(first, 1000);

    std::vector<int> values = countToEnd(c);
    const double lasted = engine::Time::time() - began;
    // At 1/60 s a frame these limits allow 12 to 14 frames.
    EXPECT_GE(lasted, 0.19);
    EXPECT_LE(lasted, 0.24);
    int intermediate = 0;
    int previous = first;
    for (int v : values) {
        EXPECT_GE(v, previous);
        previous = v;
        if (v > 0 && v < 1000) ++intermediate;
    }
    // Counting the values strictly between the two ends rules out a label that waits out the time
    // and then jumps to 1000.
    EXPECT_GE(intermediate, 9);
    EXPECT_EQ(shown(), "1000");
}

TEST_F(CoinCounterTest, SpendingCountsDownAndHoldsTheNewBalanceAtOnce) {
    CoinTextAnimator& c = counter(1000);
    c.UseCOins(300);
    EXPECT_EQ(c.currentCoins, 700);
    // The saver holds the size of the latest change, positive for spending as well.
    EXPECT_EQ(c.coinsEarnedSaver, 300);
    int previous = std::stoi(shown());
    EXPECT_LT(previous, 1000);
    EXPECT_GT(previous, 700);
    for (int v : countToEnd(c)) {
        EXPECT_LE(v, previous);
        EXPECT_GE(v, 700);
        previous = v;
    }
    EXPECT_EQ(shown(), "700");
}

TEST_F(CoinCounterTest, OverlappingCountsEndOnTheLastTarget) {
    CoinTextAnimator& c = counter(0);
    c.EarnCoins(100);
    frames(1);
    // The first count is still running here. The new target builds on currentCoins, already 100,
    // and not on the number shown, so no coins are lost: 100 + 100 = 200.
    c.EarnCoins(100);
    EXPECT_EQ(c.currentCoins, 200);
    countToEnd(c);
    EXPECT_EQ(shown(), "200");
}

TEST_F(CoinCounterTest, CountOfNothingKeepsTheNumberUntilItEnds) {
    CoinTextAnimator& c = counter(500);
    c.EarnCoins(0);
    EXPECT_EQ(shown(), "500");
    std::vector<int> values = countToEnd(c);
    // A count from 500 to 500 is not cut short; it takes its usual time and shows the same number
    // throughout.
    EXPECT_GE(values.size(), 10u);
    for (int v : values)
        EXPECT_EQ(v, 500);
}

// Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4, 7.5 -> 8, 10.5 -> 10.
TEST_F(CoinCounterTest, InterpolatedHalvesRoundToEven) {
    // For 10 coins the quarters are 2.5, 5, 7.5 and 10, shown as 2, 5, 8 and 10. The target comes
    // twice because one more step writes the exact number after the interpolation has reached it.
    // Negative amounts mirror this, with -2.5 shown as -2.
    const struct {
        int earned;
        std::vector<std::string> expected;  // at the call, then after each frame
    } cases[] = {
        {10, {"2", "5", "8", "10", "10"}},
        {14, {"4", "7", "10", "14", "14"}},
        {-10, {"-2", "-5", "-8", "-10", "-10"}},
        {-14, {"-4", "-7", "-10", "-14", "-14"}},
    };
    CoinTextAnimator& c = counter(0);
    c.animationSpeed = kQuarterSpeed;
    // The step made inside EarnCoins needs a frame of this length before it, or the first value
    // would not be a quarter of the way.
    frames(1, kQuarterStep);
    for (const auto& tc : cases) {
        // Each case must count from 0, and the case before it left its own target here.
        c.currentCoins = 0;
        c.EarnCoins(tc.earned);
        std::vector<std::string> seen = {shown()};
        while (counting(c)) {
            frames(1, kQuarterStep);
            seen.push_back(shown());
        }
        EXPECT_EQ(seen, tc.expected) << "earned " << tc.earned;
    }
}

// Beyond 2^24 a float cannot hold the target, so the interpolated value at t = 1 is off by one
// and only the step after it shows the exact number.
TEST_F(CoinCounterTest, ExactTargetIsShownOneFrameAfterTheCountCompletes) {
    CoinTextAnimator& c = counter(0);
    c.animationSpeed = kQuarterSpeed;
    frames(1, kQuarterStep);
    // This is 2^24 + 1, which as a float becomes 16777216. The call covers the first quarter and
    // the three frames the rest, so the rounded number is showing while the count still runs.
    c.EarnCoins(16777217);
    frames(3, kQuarterStep);
    EXPECT_EQ(shown(), "16777216");
    EXPECT_TRUE(counting(c));
    frames(1, kQuarterStep);
    EXPECT_EQ(shown(), "16777217");
    EXPECT_FALSE(counting(c));
}

TEST_F(CoinCounterTest, CountStandsStillAtTimeScaleZero) {
    CoinTextAnimator& c = counter(0);
    c.EarnCoins(1000);
    frames(3);
    const std::string frozen = shown();
    // At scale zero frames go by without adding game time, so the count neither advances nor ends,
    // and it goes on from the same place once the scale is back.
    engine::Time::setTimeScale(0);
    frames(60);
    EXPECT_EQ(shown(), frozen);
    EXPECT_TRUE(counting(c));
    engine::Time::setTimeScale(1);
    countToEnd(c);
    EXPECT_EQ(shown(), "1000");
}

TEST_F(CoinCounterTest, DeactivatingTheCounterStopsTheCount) {
    CoinTextAnimator& c = counter(0);
    c.EarnCoins(1000);
    frames(3);
    const std::string last = shown();
    ASSERT_NE(last, "1000");
    c.gameObject().setActive(false);
    frames(30);
    EXPECT_FALSE(counting(c));
    EXPECT_EQ(shown(), last);
    // The balance was complete when EarnCoins returned; only the display is cut off, and it stays
    // at the number it had reached.
    EXPECT_EQ(c.currentCoins, 1000);
}

TEST_F(CoinCounterTest, CounterSaturatesAsTheWalletDoes) {
    constexpr int kMax = std::numeric_limits<int>::max();
    CoinTextAnimator& c = counter(kMax - 10);
    // The sum would pass the int maximum by 15, so the balance stops at the maximum instead of
    // wrapping round.
    c.EarnCoins(25);
    EXPECT_EQ(c.currentCoins, kMax);
    countToEnd(c);
    EXPECT_EQ(shown(), "2147483647");

    // Writing the field directly sets up the lower end: taking 25 from the minimum plus 5 would
    // fall 20 below the range.
    c.currentCoins = std::numeric_limits<int>::min() + 5;
    c.UseCOins(25);
    EXPECT_EQ(c.currentCoins, std::numeric_limits<int>::min());
    countToEnd(c);
    EXPECT_EQ(shown(), "-2147483648");
}

TEST_F(CoinCounterTest, LabelsThatAreNotSetAreSkipped) {
    prefs().setInt(keys::kCash, 40);
    engine::Text& only = make<engine::Text>("Coins2");
    CoinTextAnimator& c = makeWith<CoinTextAnimator>(
        "Counter", [&](CoinTextAnimator& fresh) { fresh.coinTxt2 = &only; });
    frames(1);
    EXPECT_EQ(only.text, "40");
    c.EarnCoins(60);
    // The loop is written out because countToEnd() reads the fixture's labels, which are empty
    // when counter() was not called.
    for (int i = 0; i < 100 && counting(c); ++i)
        frames(1);
    EXPECT_EQ(only.text, "100");
}

TEST_F(CoinCounterTest, LastCounterToStartIsTheInstance) {
    counter(0);
    // This counter has no labels and starts a frame later than the first, which still exists but
    // gives up its place.
    CoinTextAnimator& second = make<CoinTextAnimator>("Second");
    frames(1);
    EXPECT_EQ(CoinTextAnimator::instance.get(), &second);
}

TEST_F(CoinCounterTest, OperationsAreCallableByTheirNames) {
    CoinTextAnimator& c = counter(100);
    // The names are looked up as strings, so renaming a method, odd spelling included, would break
    // callers that use them.
    const engine::OperationInfo* earn = c.type().operation("EarnCoins");
    const engine::OperationInfo* use = c.type().operation("UseCOins");
    ASSERT_NE(earn, nullptr);
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(earn->arg, engine::ArgKind::Int);
    EXPECT_EQ(use->arg, engine::ArgKind::Int);
    earn->call(c, 50);
    EXPECT_EQ(c.currentCoins, 150);
    use->call(c, 120);
    EXPECT_EQ(c.currentCoins, 30);
    EXPECT_EQ(c.coinsEarnedSaver, 120);
}

}  // namespace
}  // namespace game
