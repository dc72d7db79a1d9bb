/*
 * Checks the vector types: axis directions, operators, lengths, normalising, interpolation and
 * stepping. Results that small whole numbers or an exact landing make predictable are compared
 * with ==, the rest within a tolerance. Vec3 gets the fuller coverage, with Vec2 rows confirming
 * that its own overloads follow the same rules.
 */
#include <gtest/gtest.h>

#include "engine/math/vec.h"
#include "support/near.h"

namespace engine {
namespace {

using support::expectNear;

// The components are just 0, 1 and -1, so exact comparison holds. Swapping the operands of a cross
// product flips its sign.
TEST(MathVec, AxesFormALeftHandedBasis) {
    EXPECT_EQ(cross(Vec3::right(), Vec3::up()), Vec3::forward());
    EXPECT_EQ(cross(Vec3::up(), Vec3::forward()), Vec3::right());
    EXPECT_EQ(cross(Vec3::forward(), Vec3::right()), Vec3::up());
    EXPECT_EQ(cross(Vec3::up(), Vec3::right()), -Vec3::forward());
    EXPECT_EQ(Vec3::zero() + Vec3::one(), (Vec3{1, 1, 1}));
}

TEST(MathVec, Arithmetic) {
    Vec3 a{1, 2, 3};
    Vec3 b{4, -5, 6};
    EXPECT_EQ(a + b, (Vec3{5, -3, 9}));
    EXPECT_EQ(a - b, (Vec3{-3, 7, -3}));
    EXPECT_EQ(a * 2.0f, (Vec3{2, 4, 6}));
    EXPECT_EQ(2.0f * a, a * 2.0f);
    EXPECT_EQ(b / 2.0f, (Vec3{2, -2.5f, 3}));
    EXPECT_EQ(scale(a, b), (Vec3{4, -10, 18}));
    EXPECT_FLOAT_EQ(dot(a, b), 12.0f);
    Vec3 c = a;
    c += b;
    c -= a;
    // Adding b and then taking a away gives exactly b only because small whole numbers carry no
    // rounding error.
    EXPECT_EQ(c, b);
    EXPECT_NE(a, b);

    Vec2 p{1, 2};
    Vec2 q{3, -1};
    EXPECT_EQ(p + q, (Vec2{4, 1}));
    EXPECT_EQ(-(p - q), (Vec2{2, -3}));
    EXPECT_EQ(p * 3.0f / 3.0f, p);
    EXPECT_FLOAT_EQ(dot(p, q), 1.0f);
}

// The square of 3e30 is 9e60, far above the float limit of about 3.4e38, and the square of 3e-30
// is below the smallest float. Lengths must therefore be computed in a wider type or after
// scaling.
TEST(MathVec, LengthsSurviveExtremeMagnitudes) {
    EXPECT_FLOAT_EQ(length(Vec3{3, 4, 12}), 13.0f);
    EXPECT_FLOAT_EQ(sqrLength(Vec3{3, 4, 12}), 169.0f);
    EXPECT_FLOAT_EQ(distance(Vec3{1, 1, 1}, Vec3{4, 5, 1}), 5.0f);
    EXPECT_FLOAT_EQ(length(Vec2{3, 4}), 5.0f);
    // Squaring these in float would overflow or flush to zero.
    EXPECT_FLOAT_EQ(length(Vec3{3e30f, 4e30f, 0}), 5e30f);
    EXPECT_FLOAT_EQ(length(Vec3{3e-30f, 4e-30f, 0}), 5e-30f);
    EXPECT_FLOAT_EQ(distance(Vec3{-1e20f, 0, 0}, Vec3{1e20f, 0, 0}), 2e20f);
}

// A zero vector stays zero, where a zero quaternion becomes the identity. The vector of length
// 1e-25 must not be mistaken for zero, although its square vanishes in float.
TEST(MathVec, NormalizedKeepsZeroAndHandlesTinyVectors) {
    EXPECT_EQ(normalized(Vec3::zero()), Vec3::zero());
    EXPECT_EQ(normalized(Vec2::zero()), Vec2::zero());
    expectNear(normalized(Vec3{0, 3, 4}), {0, 0.6f, 0.8f});
    expectNear(normalized(Vec3{1e-25f, 0, 0}), Vec3::right());
    expectNear(normalized(Vec3{0, 0, 1e30f}), Vec3::forward());
    EXPECT_NEAR(normalized(Vec2{-5, 0}).x, -1.0f, 1e-6f);
}

TEST(MathVec, LerpClampsAndEndsOnTarget) {
    Vec3 a{1, 2, 3};
    Vec3 b{0.1f, 0.7f, -9};
    EXPECT_EQ(lerp(a, b, 1.0f), b);
    EXPECT_EQ(lerp(a, b, 4.0f), b);
    EXPECT_EQ(lerp(a, b, -4.0f), a);
    expectNear(lerp(a, b, 0.5f), {0.55f, 1.35f, -3});
    // Unclamped factors carry on along the line: z goes from 3 by twice -12 to -21, and with a
    // factor of -1 back to 15.
    expectNear(lerpUnclamped(a, b, 2.0f), {-0.8f, -0.6f, -21});
    expectNear(lerpUnclamped(a, b, -1.0f), {1.9f, 3.3f, 15});
    EXPECT_EQ(lerp(Vec2{0, 0}, Vec2{2, 4}, 0.5f), (Vec2{1, 2}));
}

TEST(MathVec, MoveTowardsLandsExactlyOnTarget) {
    // current + (target - current) rounds away from target for these values.
    Vec3 start{0.7f, -3.3f, 123.456f};
    Vec3 target{0.1f, 0.7f, -3.3f};
    EXPECT_EQ(moveTowards(start, target, 1000.0f), target);
    // With no distance left and a limit of 0, dividing by the distance would be 0 / 0, so arrival
    // has to be tested first.
    EXPECT_EQ(moveTowards(target, target, 0.0f), target);
    expectNear(moveTowards(Vec3::zero(), Vec3{10, 0, 0}, 3.0f), {3, 0, 0});
    // The distance is 5, so a limit of 2.5 covers half of it on both axes.
    expectNear(moveTowards(Vec3{0, 0, 0}, Vec3{0, 3, 4}, 2.5f), {0, 1.5f, 2});

    Vec3 position{123.456f, -7.77f, 0.7f};
    Vec3 goal{0.001f, 0.1f, -7.77f};
    int steps = 0;
    while (position != goal && steps < 1000) {
        Vec3 next = moveTowards(position, goal, 5.0f);
        // The small allowance covers rounding in coordinates as large as 123.
        EXPECT_LE(distance(position, next), 5.0f + 1e-4f);
        position = next;
        ++steps;
    }
    EXPECT_EQ(position, goal);
    // The distance is about 124, which takes 25 steps of 5; the bound leaves one more for
    // rounding.
    EXPECT_LE(steps, 26);

    EXPECT_EQ(moveTowards(Vec2{0.7f, -3.3f}, Vec2{0.1f, 0.7f}, 10.0f), (Vec2{0.1f, 0.7f}));
    expectNear(Vec3{moveTowards(Vec2{0, 0}, Vec2{3, 4}, 2.5f).x, 0, 0}, {1.5f, 0, 0});
}

}  // namespace
}  // namespace engine
