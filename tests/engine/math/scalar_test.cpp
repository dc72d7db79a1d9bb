/*
 * Tables of worked values for the scalar helpers: rounding, interpolation, clamping, stepping,
 * wrapping and tolerant comparison. Most rows sit where float arithmetic goes wrong, such as
 * halves, huge values, NaN and sums that round onto a forbidden bound. EXPECT_EQ is used where a
 * result must be exact, such as landing on a target, and EXPECT_FLOAT_EQ where the last few bits
 * may differ.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/math/scalar.h"

namespace engine {
namespace {

struct RoundCase {
    float value;
    int expected;
};

// Adding 0.5 and taking the floor would fail several rows: 0.49999997 + 0.5 rounds to 1 in float,
// and 8388609 + 0.5 rounds up to 8388610. 2147483520 is the largest float that fits in an int;
// beyond it a plain cast is undefined, so the result saturates, and NaN gives 0.
TEST(MathScalar, RoundToIntSendsHalvesToEvenAndSaturates) {
    const RoundCase cases[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {3.5f, 4},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {-3.5f, -4},
        {2.4999998f, 2},
        {2.5000002f, 3},
        {-2.5000002f, -3},
        {0.49999997f, 0},
        {7.0f, 7},
        {-7.0f, -7},
        {8388609.0f, 8388609},
        {2147483520.0f, 2147483520},
        {2147483648.0f, INT_MAX},
        {1e10f, INT_MAX},
        {-2147483648.0f, INT_MIN},
        {-1e10f, INT_MIN},
        {std::numeric_limits<float>::infinity(), INT_MAX},
        {-std::numeric_limits<float>::infinity(), INT_MIN},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundToInt(c.value), c.expected) << "value " << c.value;
    }
}

struct LerpCase {
    float a, b, t, clamped, unclamped;
};

// Computing a + (b - a) * t for {1e8, 1, 1} gives 0 and not 1: floats near 1e8 are 8 apart, so 1 -
// 1e8 rounds to -1e8. Both functions must treat the far end with care.
TEST(MathScalar, LerpClampsItsFactorAndUnclampedDoesNot) {
    const LerpCase cases[] = {
        {0, 10, 0.25f, 2.5f, 2.5f}, {10, 0, 0.25f, 7.5f, 7.5f},  {0, 10, -1, 0, -10},
        {0, 10, 2, 10, 20},         {-4, 4, 0.5f, 0, 0},         {3, 3, 7, 3, 3},
        {1e8f, 1, 1, 1, 1},         {0.1f, 0.7f, 1, 0.7f, 0.7f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(lerp(c.a, c.b, c.t), c.clamped) << c.a << " " << c.b << " " << c.t;
        EXPECT_FLOAT_EQ(lerpUnclamped(c.a, c.b, c.t), c.unclamped)
            << c.a << " " << c.b << " " << c.t;
    }
    // The far end is reached bit for bit, even where a + (b - a) would round away.
    EXPECT_EQ(lerp(1e8f, 1.0f, 1.0f), 1.0f);
    EXPECT_EQ(lerp(0.1f, 0.7f, 5.0f), 0.7f);
}

struct ClampCase {
    float value, min, max, expected;
};

// With limits 5 and 1, the value 3 is below 5 and gives 5. The value 5 is not below 5, so the
// second test finds it above 1 and gives 1. Testing the greatest first would turn the 3 row into
// 1.
TEST(MathScalar, ClampTestsTheLeastFirstSoCrossedLimitsGiveOneOfThem) {
    const ClampCase cases[] = {
        {3, 1, 5, 3},
        {0, 1, 5, 1},
        {9, 1, 5, 5},
        {1, 1, 5, 1},
        {5, 1, 5, 5},
        {-7, -5, -1, -5},
        {0.5f, 1.5f, 5, 1.5f},
        // Crossed limits: below the least gives the least, anything else the greatest.
        {0, 5, 1, 5},
        {3, 5, 1, 5},
        {5, 5, 1, 1},
        {9, 5, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clamp(c.value, c.min, c.max), c.expected)
            << c.value << " " << c.min << " " << c.max;
}

TEST(MathScalar, ClampAndSmoothStepStayInUnitRange) {
    const float inputs[] = {-2.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 3.0f};
    // The curve is t * t * (3 - 2 * t): 0.25 gives 0.0625 * 2.5 = 0.15625. The input must be
    // clamped first, as -2 would otherwise give 28.
    const float smooth[] = {0.0f, 0.0f, 0.15625f, 0.5f, 0.84375f, 1.0f, 1.0f};
    const float clamped[] = {0.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
    for (size_t i = 0; i < std::size(inputs); ++i) {
        EXPECT_FLOAT_EQ(smoothStep01(inputs[i]), smooth[i]) << inputs[i];
        EXPECT_EQ(clamp01(inputs[i]), clamped[i]) << inputs[i];
    }
}

struct MoveCase {
    float current, target, maxDelta, expected;
};

// A step that reaches or passes the target returns the target itself, so results are compared
// exactly. A negative limit moves away from it: from 0 towards 10 by -2 gives -2.
TEST(MathScalar, MoveTowardsStepsAndLandsExactly) {
    const MoveCase cases[] = {
        {0, 10, 3, 3}, {10, 0, 3, 7},   {0, 10, 10, 10}, {0, 10, 25, 10}, {0.1f, 0.3f, 0.5f, 0.3f},
        {5, 5, 1, 5},  {-1, -4, 2, -3}, {0, 10, -2, -2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(moveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " -> " << c.target << " by " << c.maxDelta;
    }

    // 0.1 is not exact in binary, so the sum of ten steps is not 1; the last
    // step must land on the target anyway.
    float value = 0.0f;
    int steps = 0;
    while (value != 1.0f && steps < 20) {
        value = moveTowards(value, 1.0f, 0.1f);
        ++steps;
    }
    EXPECT_EQ(value, 1.0f);
    // Ten steps cover the distance; an eleventh is allowed in case the rounded sum stops just
    // short of 1.
    EXPECT_LE(steps, 11);
}

// Serves two tests: for repeat, a is the value and b the length; for deltaAngle, a is the start
// and b the end angle.
struct WrapCase {
    float a, b, expected;
};

// Negative values wrap upwards, unlike with fmod: -10 becomes -10 + 360 = 350.
TEST(MathScalar, RepeatWrapsIntoHalfOpenRange) {
    const WrapCase cases[] = {
        {370, 360, 10}, {-10, 360, 350}, {720, 360, 0},    {-720, 360, 0},
        {0, 360, 0},    {5.5f, 2, 1.5f}, {-0.5f, 2, 1.5f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(repeat(c.a, c.b), c.expected) << c.a << " mod " << c.b;
    }
    // 360 - 1e-6 rounds to 360 in float, which the half-open range forbids.
    float tiny = repeat(-1e-6f, 360.0f);
    EXPECT_GE(tiny, 0.0f);
    EXPECT_LT(tiny, 360.0f);
    // No length to wrap into, zero or negative, gives 0 where a division by zero could give NaN.
    EXPECT_EQ(repeat(5.0f, 0.0f), 0.0f);
    EXPECT_EQ(repeat(5.0f, -3.0f), 0.0f);
}

// The range leaves out -180 and includes 180, so a half turn is positive either way. From 10 to
// 350 the raw difference of 340 loses a full turn and becomes -20.
TEST(MathScalar, DeltaAngleIsTheShortestTurnInHalfOpenRange) {
    const WrapCase cases[] = {
        {0, 90, 90},           {90, 0, -90},     {0, 180, 180}, {180, 0, 180},
        {0, -180, 180},        {10, 350, -20},   {350, 10, 20}, {0, 540, 180},
        {720, -90, -90},       {-170, 170, -20}, {30, 30, 0},   {0, 179.5f, 179.5f},
        {0, -179.5f, -179.5f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(deltaAngle(c.a, c.b), c.expected) << c.a << " to " << c.b;
    }
    // A turn a hair over -180 rounds to -180 in float and must come out as +180.
    EXPECT_EQ(deltaAngle(-1e-6f, 180.0f), 180.0f);
}

TEST(MathScalar, ApproximatelyIsRelative) {
    EXPECT_TRUE(approximately(0.1f + 0.2f, 0.3f));
    EXPECT_TRUE(approximately(0.0f, 0.0f));
    EXPECT_TRUE(approximately(1e6f, 1e6f + 0.5f));
    // Subtracting equal infinities gives NaN, so a test on the difference alone would fail here.
    EXPECT_TRUE(approximately(std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(approximately(1.0f, 1.0001f));
    EXPECT_FALSE(approximately(0.0f, 1e-3f));
    // These are only 1e-8 apart but one is twice the other, so any fixed allowance near zero must
    // be smaller than that gap.
    EXPECT_FALSE(approximately(1e-8f, 2e-8f));
}

TEST(MathScalar, DegreeConversionConstants) {
    // Each constant is held against pi separately; checking that their product is 1 would miss an
    // error shared by both.
    EXPECT_FLOAT_EQ(180.0f * kDeg2Rad, std::numbers::pi_v<float>);
    EXPECT_FLOAT_EQ(std::numbers::pi_v<float> * kRad2Deg, 180.0f);
}

}  // namespace
}  // namespace engine
