/*
 * Checks that the random generator is repeatable, stays within its bounds and spreads its values
 * evenly. Each test seeds its own Random, so even the statistical checks see the same draws on
 * each run. Float ranges include both ends and accept them in either order, while integer ranges
 * leave out the maximum and fall back to the minimum when empty.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/random.h"

namespace engine {
namespace {

// Float and integer draws alternate, so both kinds must advance the sequence alike. other makes
// the same calls to stay in step, and a few chance matches out of 1000 are tolerated.
TEST(MathRandom, SameSeedGivesSameSequence) {
    Random a(77);
    Random b(77);
    Random other(78);
    int differences = 0;
    for (int i = 0; i < 1000; ++i) {
        float x = a.range(-5, 5);
        EXPECT_EQ(x, b.range(-5, 5));
        EXPECT_EQ(a.rangeInt(0, 1000), b.rangeInt(0, 1000));
        if (x != other.range(-5, 5)) ++differences;
        (void)other.rangeInt(0, 1000);
    }
    EXPECT_GT(differences, 990);
}

// The integers must be drawn before the floats, since both come from one sequence. Nine
// significant digits are enough to name a float exactly, so the comparison needs no tolerance.
TEST(MathRandom, SequenceIsPinnedAcrossPlatforms) {
    // Recorded once; any change to the generator or to the mapping alters these.
    Random random(12345);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i)
        ints.push_back(random.rangeInt(0, 1000));
    std::vector<float> floats;
    for (int i = 0; i < 4; ++i)
        floats.push_back(random.range(0, 1));
    EXPECT_EQ(ints, (std::vector<int>{346, 521, 285, 954, 996, 45}));
    EXPECT_EQ(floats, (std::vector<float>{0.0838873386f, 0.613611341f, 0.115677953f, 0.56085211f}));
}

TEST(MathRandom, RangeStaysInsideTheClosedRange) {
    struct Case {
        float a, b;
    };
    // The width from -big to big overflows a float, and 1e-40 is below the smallest normal float;
    // both ends of the scale must still give finite values in range.
    const float big = std::numeric_limits<float>::max();
    const Case cases[] = {{0, 1},      {-3, 7},         {3, 1},     {5, 5},
                          {-big, big}, {1e30f, 1e-30f}, {0, 1e-40f}};
    Random random(9);
    for (const auto& c : cases) {
        float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        // A float sum would overflow for the widest case, hence double.
        double sum = 0;
        for (int i = 0; i < 20000; ++i) {
            float x = random.range(c.a, c.b);
            ASSERT_TRUE(std::isfinite(x));
            ASSERT_GE(x, lo) << c.a << " " << c.b;
            ASSERT_LE(x, hi) << c.a << " " << c.b;
            sum += x;
        }
        double mid = (double(lo) + double(hi)) / 2;
        // The mean of 20000 even draws strays by about 0.2% of the width, so 1% leaves ample room.
        // For {5, 5} the tolerance is 0 and the sum must be exact.
        EXPECT_NEAR(sum / 20000, mid, (double(hi) - double(lo)) * 0.01) << c.a << " " << c.b;
    }
}

TEST(MathRandom, RangeOfUnitIsAGridOf24BitSteps) {
    Random random(3);
    for (int i = 0; i < 10000; ++i) {
        float x = random.range(0, 1);
        // 16777216 is 2 to the 24th. Multiplying by a power of two is exact here, so any fraction
        // left shows a value off the grid.
        float steps = x * 16777216.0f;
        ASSERT_EQ(steps, std::floor(steps)) << x;
    }
}

TEST(MathRandom, RangeIntCoversEveryValueEvenlyAndNeverTheMax) {
    Random random(5);
    std::array<int, 4> counts{};
    for (int i = 0; i < 40000; ++i) {
        int v = random.rangeInt(10, 14);
        ASSERT_GE(v, 10);
        ASSERT_LT(v, 14);
        ++counts[v - 10];
    }
    // Four values share 40000 draws, 10000 each; the standard deviation is about 87, so 400 is a
    // loose bound.
    for (int c : counts)
        EXPECT_NEAR(c, 10000, 400);

    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(random.rangeInt(-3, -2), -3);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width of this range does not fit in an int, so it shows whether the mapping avoids
        // signed overflow.
        int v = random.rangeInt(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

// Crossed limits also count as empty and are not swapped as in range: the first argument comes
// back, even when it is INT_MAX.
TEST(MathRandom, EmptyIntRangeGivesTheMinimum) {
    Random random(1);
    EXPECT_EQ(random.rangeInt(5, 5), 5);
    EXPECT_EQ(random.rangeInt(5, 3), 5);
    EXPECT_EQ(random.rangeInt(INT_MAX, INT_MIN), INT_MAX);
}

}  // namespace
}  // namespace engine
