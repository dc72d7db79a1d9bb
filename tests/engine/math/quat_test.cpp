/*
 * Pins down how quaternions turn vectors, compose, interpolate and compare. Angles are in degrees,
 * and the expected rotations mostly come from angleAxis, whose own direction of turn is checked
 * first against the basis vectors. Two kinds of comparison are used: tolerant ones, which treat q
 * and -q as equal, and exact ones for results that must be handed back unchanged, such as the
 * target of rotateTowards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/quat.h"
#include "support/near.h"

namespace engine {
namespace {

using support::expectNear;

// Stricter than approximatelyEqual: there is no tolerance, and q and -q count as different. Only 0
// and -0 still compare equal.
void expectSameBits(Quat actual, Quat expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
    EXPECT_EQ(actual.w, expected.w);
}

float norm(Quat q) {
    return std::sqrt(dot(q, q));
}

// Shared by several tests as the standard 90 degree target; its negation serves as the same
// rotation with the opposite sign.
const Quat kYaw90 = angleAxis(90.0f, Vec3::up());

// Seen from above with forward pointing up the page, going from forward to right is clockwise. A
// negative angle reverses this.
TEST(MathQuat, AngleAxisTurnsClockwiseLookingDownTheAxis) {
    expectNear(angleAxis(90, Vec3::up()) * Vec3::forward(), Vec3::right());
    expectNear(angleAxis(90, Vec3::right()) * Vec3::forward(), -Vec3::up());
    expectNear(angleAxis(90, Vec3::forward()) * Vec3::right(), Vec3::up());
    expectNear(angleAxis(-90, Vec3::up()) * Vec3::forward(), -Vec3::right());
    // The axis is normalised; a zero axis means no turn.
    expectNear(angleAxis(90, Vec3{0, 5, 0}) * Vec3::forward(), Vec3::right());
    expectSameBits(angleAxis(45, Vec3::zero()), Quat::identity());
    expectNear(angleAxis(180, Vec3::up()) * Vec3{1, 2, 3}, {-1, 2, -3});
}

TEST(MathQuat, CompositionAppliesTheRightOperandFirst) {
    Quat pitch = angleAxis(90, Vec3::right());
    // Yaw then pitch: forward -> right -> right. Pitch then yaw: forward -> down -> down.
    expectNear((pitch * kYaw90) * Vec3::forward(), Vec3::right());
    expectNear((kYaw90 * pitch) * Vec3::forward(), -Vec3::up());

    // Skewed axes and uneven angles make the operands fail to commute, so a swapped order cannot
    // pass by luck.
    Quat a = angleAxis(37, Vec3{1, 2, 3});
    Quat b = angleAxis(-110, Vec3{-2, 0.5f, 1});
    Vec3 v{0.3f, -1.2f, 2.5f};
    expectNear((a * b) * v, a * (b * v));
    expectNear(inverse(a) * (a * v), v);
    EXPECT_TRUE(approximatelyEqual(a * inverse(a), Quat::identity()));
    // The tolerance is 0: the identity must give back v exactly, without rounding.
    expectNear(Quat::identity() * v, v, 0.0f);
    EXPECT_NEAR(length(a * v), length(v), 1e-5f);
}

TEST(MathQuat, NormalizedScalesToUnitAndZeroBecomesIdentity) {
    Quat q = normalized(Quat{0, 2, 0, 2});
    EXPECT_NEAR(q.y, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(q.w, std::sqrt(0.5f), 1e-6f);
    // Zero has no direction to scale, and dividing by its length would give NaN, so the result
    // must be the identity.
    expectSameBits(normalized(Quat{0, 0, 0, 0}), Quat::identity());
}

TEST(MathQuat, InterpolationTakesTheShorterWay) {
    Quat from = Quat::identity();
    Quat halfway = angleAxis(45, Vec3::up());
    // -kYaw90 is the same rotation with the long way round from identity.
    for (Quat target : {kYaw90, -kYaw90}) {
        EXPECT_TRUE(approximatelyEqual(slerp(from, target, 0.5f), halfway));
        EXPECT_TRUE(approximatelyEqual(nlerp(from, target, 0.5f), halfway));
        EXPECT_TRUE(approximatelyEqual(slerp(from, target, 0.25f), angleAxis(22.5f, Vec3::up())));
        // nlerp does not turn at a constant speed: a quarter of the way to 90 it has reached about
        // 21.6 degrees, not 22.5, hence the 2 degree tolerance. At the midpoint above, symmetry
        // makes it agree with slerp.
        EXPECT_NEAR(angle(from, nlerp(from, target, 0.25f)), 22.5f, 2.0f);
    }
}

TEST(MathQuat, InterpolationFactorClamping) {
    Quat from = angleAxis(10, Vec3::right());
    Quat to = angleAxis(70, Vec3::right());
    EXPECT_TRUE(approximatelyEqual(slerp(from, to, 3.0f), to));
    EXPECT_TRUE(approximatelyEqual(slerp(from, to, -3.0f), from));
    EXPECT_TRUE(approximatelyEqual(nlerp(from, to, 3.0f), to));
    EXPECT_TRUE(approximatelyEqual(nlerp(from, to, -3.0f), from));
    // The span is 60 degrees, so a factor of 2 gives 10 + 120 = 130, and -0.5 gives 10 - 30 = -20.
    EXPECT_TRUE(approximatelyEqual(slerpUnclamped(from, to, 2.0f), angleAxis(130, Vec3::right())));
    EXPECT_TRUE(approximatelyEqual(slerpUnclamped(from, to, -0.5f), angleAxis(-20, Vec3::right())));
    EXPECT_NEAR(norm(nlerp(from, to, 0.3f)), 1.0f, 1e-6f);
    EXPECT_NEAR(norm(slerp(from, to, 0.3f)), 1.0f, 1e-6f);
}

// The usual slerp weights divide by the sine of the angle between the inputs, which is zero for q
// with itself. -q reaches the same case once its sign is flipped for the shorter way, and nearQ is
// so close that the dot product may round to 1.
TEST(MathQuat, SlerpOfNearlyEqualRotationsStaysFinite) {
    Quat q = angleAxis(33, Vec3{1, 1, 0});
    Quat nearQ = angleAxis(33.0001f, Vec3{1, 1, 0});
    for (Quat other : {q, -q, nearQ}) {
        Quat mid = slerp(q, other, 0.5f);
        EXPECT_TRUE(std::isfinite(mid.x) && std::isfinite(mid.w));
        EXPECT_TRUE(approximatelyEqual(mid, q, 1e-3f));
    }
}

struct AngleCase {
    float degrees;
    float expected;
};

TEST(MathQuat, AngleIgnoresDifferencesBelowItsThreshold) {
    // |dot| = cos(half angle) passes 0.999999 at about 0.162 degrees.
    const AngleCase cases[] = {
        {0, 0}, {0.05f, 0}, {0.1f, 0}, {0.15f, 0}, {0.2f, 0.2f}, {1, 1}, {90, 90}, {180, 180},
    };
    for (const auto& c : cases) {
        Quat turned = angleAxis(c.degrees, Vec3{0.2f, 1, -0.4f});
        EXPECT_NEAR(angle(Quat::identity(), turned), c.expected, 0.01f) << c.degrees;
        // Swapping the arguments and negating one must change nothing, so the threshold has to act
        // on the absolute value of the dot product.
        EXPECT_NEAR(angle(turned, -Quat::identity()), c.expected, 0.01f) << c.degrees;
    }
    EXPECT_NEAR(angle(kYaw90, -kYaw90), 0.0f, 1e-6f);
    EXPECT_NEAR(angle(angleAxis(-60, Vec3::up()), angleAxis(60, Vec3::up())), 120.0f, 1e-3f);
}

TEST(MathQuat, RotateTowardsStepsByTheLimitAndLandsOnTarget) {
    Quat from = Quat::identity();
    EXPECT_TRUE(approximatelyEqual(rotateTowards(from, kYaw90, 30), angleAxis(30, Vec3::up())));
    // A limit equal to the whole angle counts as arrival, so the target itself comes back and not
    // a computed near miss.
    expectSameBits(rotateTowards(from, kYaw90, 90), kYaw90);
    expectSameBits(rotateTowards(from, kYaw90, 500), kYaw90);
    // Below the angle threshold the target counts as reached, whatever the limit.
    Quat almost = angleAxis(0.1f, Vec3::up());
    expectSameBits(rotateTowards(from, almost, 0), almost);
    // The target is returned as given, not flipped onto the other sign.
    expectSameBits(rotateTowards(from, -kYaw90, 180), -kYaw90);

    Quat current = angleAxis(-20, Vec3::right());
    Quat target = angleAxis(115, Vec3{0.3f, 1, 0.2f});
    float total = angle(current, target);
    int steps = 0;
    // The loop ends when all four components match the target; the cap of 100 keeps a step that
    // never lands from hanging the test.
    while (steps < 100) {
        Quat next = rotateTowards(current, target, 7);
        // The extra 0.01 degrees covers rounding in both the step and the measured angle.
        EXPECT_LE(angle(current, next), 7.01f);
        current = next;
        ++steps;
        if (current.x == target.x && current.y == target.y && current.z == target.z &&
            current.w == target.w) {
            break;
        }
    }
    expectSameBits(current, target);
    // Full steps of 7 need the angle divided by 7, rounded up; one more is allowed for rounding
    // gathered on the way.
    EXPECT_LE(steps, static_cast<int>(std::ceil(total / 7)) + 1);
}

TEST(MathQuat, ApproximatelyEqualResolvesSmallAnglesAndSign) {
    Quat q = angleAxis(47, Vec3{1, -2, 0.5f});
    EXPECT_TRUE(approximatelyEqual(q, q));
    EXPECT_TRUE(approximatelyEqual(q, -q));
    // acos of a float dot product cannot see 0.01 degrees; this comparison must.
    Quat slightlyOff = angleAxis(0.01f, Vec3::up()) * q;
    EXPECT_FALSE(approximatelyEqual(q, slightlyOff));
    EXPECT_FALSE(approximatelyEqual(q, -slightlyOff));
    EXPECT_TRUE(approximatelyEqual(q, slightlyOff, 0.02f));
    // The third argument is a tolerance in degrees: a 90 degree difference fails at 89.9 and
    // passes at 90.1.
    EXPECT_FALSE(approximatelyEqual(Quat::identity(), kYaw90, 89.9f));
    EXPECT_TRUE(approximatelyEqual(Quat::identity(), kYaw90, 90.1f));
}

}  // namespace
}  // namespace engine
