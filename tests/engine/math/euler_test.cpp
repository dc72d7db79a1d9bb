/*
 * Exercises the conversions between Euler angles in degrees and quaternions, and lookRotation,
 * which builds a rotation from a direction and an up vector. fromEuler is pinned first, against
 * hand-worked turns and against a product of angleAxis calls, and then serves as the reference for
 * toEuler and for parts of the lookRotation tests. Whole rotations are compared through
 * approximatelyEqual, because q and -q are the same turn and several angle triples can describe
 * one rotation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/quat.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "support/near.h"

namespace engine {
namespace {

using support::expectNear;

// The range is half open: 0 is allowed and 360 is not. A NaN fails too, since ordered comparisons
// with NaN are false.
void expectInDegreeRange(Vec3 euler) {
    for (float a : {euler.x, euler.y, euler.z}) {
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
}

struct TurnCase {
    Vec3 euler;
    Vec3 input;
    Vec3 expected;
};

// Follow {90, 0, 90} on right: the roll takes right to up, then the pitch takes up to forward.
// With the pitch first, right would stay put and the roll would leave it at up, so this row fails
// if the order changes.
TEST(MathEuler, FromEulerTurnsRollThenPitchThenYaw) {
    const Vec3 right = Vec3::right(), up = Vec3::up(), forward = Vec3::forward();
    const TurnCase cases[] = {
        // Single axes.
        {{0, 90, 0}, forward, right},
        {{0, -90, 0}, forward, -right},
        {{0, 90, 0}, right, -forward},
        {{0, 180, 0}, forward, -forward},
        {{90, 0, 0}, forward, -up},
        {{-90, 0, 0}, forward, up},
        {{90, 0, 0}, up, forward},
        {{0, 0, 90}, right, up},
        {{0, 0, 90}, up, -right},
        {{0, 0, -90}, right, -up},
        // Pairs whose result depends on the order.
        {{90, 90, 0}, forward, -up},
        {{0, 90, 90}, right, up},
        {{90, 0, 90}, right, forward},
        {{90, 90, 90}, forward, -up},
        {{90, 90, 90}, right, right},
        {{45, 0, 0}, forward, {0, -std::sqrt(0.5f), std::sqrt(0.5f)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        expectNear(fromEuler(c.euler) * c.input, c.expected);
    }
}

// A product applies its right operand first, so roll stands last in order to act first. Angles
// that are not multiples of 90 catch errors that axis-to-axis turns can hide.
TEST(MathEuler, FromEulerIsYawTimesPitchTimesRoll) {
    const Vec3 eulers[] = {{10, 20, 30}, {-75, 160, 5}, {300, -45, 190}, {89, 1, -89}};
    for (Vec3 e : eulers) {
        Quat expected = angleAxis(e.y, Vec3::up()) * angleAxis(e.x, Vec3::right()) *
                        angleAxis(e.z, Vec3::forward());
        EXPECT_TRUE(approximatelyEqual(fromEuler(e), expected)) << e.x << "," << e.y << "," << e.z;
    }
}

struct EulerCase {
    Vec3 given;
    Vec3 expected;
};

// Angles outside the range wrap by full turns: 400 reads as 40 and -30 as 330. At the lock, yaw
// and roll turn about the same vertical line. At pitch 90 the roll is subtracted from the yaw, 30
// - 20 = 10, and at pitch -90 it is added, 30 + 20 = 50.
TEST(MathEuler, ToEulerReadsBackWrappedAngles) {
    const EulerCase cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{0, 0, 0}, {0, 0, 0}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -45, 0}, {0, 315, 0}},
        {{45, 400, -30}, {45, 40, 330}},
        {{-60, -170, 100}, {300, 190, 100}},
        // Gimbal lock: the combined turn goes to the yaw, roll reads 0.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
        {{270, 0, 45}, {270, 45, 0}},
    };
    for (const auto& c : cases) {
        Vec3 read = toEuler(fromEuler(c.given));
        SCOPED_TRACE(testing::Message()
                     << "given " << c.given.x << "," << c.given.y << "," << c.given.z << " read "
                     << read.x << "," << read.y << "," << read.z);
        expectInDegreeRange(read);
        // deltaAngle compares around the circle, so a read of 359.9999 against an expected 0
        // counts as a tiny error and not as a whole turn.
        EXPECT_NEAR(deltaAngle(read.x, c.expected.x), 0.0f, 1e-3f);
        EXPECT_NEAR(deltaAngle(read.y, c.expected.y), 0.0f, 1e-3f);
        EXPECT_NEAR(deltaAngle(read.z, c.expected.z), 0.0f, 1e-3f);
    }
}

// Compares rotations, not angles, since a pitch of 180 is the same turn as yaw 180 with roll 180.
// The pitches crowd around both locks, where yaw and roll are hardest to tell apart.
TEST(MathEuler, ToEulerRoundTripsNearTheLockAndEverywhereElse) {
    Random random(2024);
    const float pitches[] = {89.0f,  89.9f,   89.99f, 89.999f,  89.9999f, 90.0f, 90.0001f,
                             90.01f, -89.99f, -90.0f, -89.999f, 270.001f, 0.0f,  180.0f};
    for (float pitch : pitches) {
        for (int i = 0; i < 20; ++i) {
            Vec3 given{pitch, random.range(-720, 720), random.range(-720, 720)};
            Quat q = fromEuler(given);
            Vec3 read = toEuler(q);
            expectInDegreeRange(read);
            EXPECT_TRUE(approximatelyEqual(fromEuler(read), q))
                << "given " << given.x << "," << given.y << "," << given.z << " read " << read.x
                << "," << read.y << "," << read.z;
        }
    }
    for (int i = 0; i < 500; ++i) {
        Vec3 axis{random.range(-1, 1), random.range(-1, 1), random.range(-1, 1)};
        Quat q = angleAxis(random.range(-360, 360), axis);
        Vec3 read = toEuler(q);
        expectInDegreeRange(read);
        EXPECT_TRUE(approximatelyEqual(fromEuler(read), q)) << i;
    }
}

// Adding 360 to a tiny negative angle can round to 360 itself: floats just below 360 are about
// 3e-5 apart, so 360 - 1e-6 has no value of its own.
TEST(MathEuler, ToEulerNeverReturns360OrNeedsAUnitInput) {
    for (float tiny : {-1e-7f, -1e-6f, -4e-6f, -1e-5f, -3e-5f}) {
        expectInDegreeRange(toEuler(fromEuler({tiny, tiny, tiny})));
    }
    Quat q = fromEuler({12, 34, 56});
    // Doubling the four components keeps the rotation but makes the length 2, so toEuler must not
    // rely on a unit quaternion.
    Quat doubled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
    expectNear(toEuler(doubled), {12, 34, 56}, 1e-3f);
}

// direction must be neither zero nor parallel to worldUp: the cross product would vanish, and the
// plane and side tests below would mean nothing.
void expectLooksAlong(Quat q, Vec3 direction, Vec3 worldUp) {
    Vec3 along = normalized(direction);
    EXPECT_NEAR(std::sqrt(dot(q, q)), 1.0f, 1e-5f);
    expectNear(q * Vec3::forward(), along, 1e-5f);
    Vec3 localUp = q * Vec3::up();
    // Up stays in the plane of direction and world up, on world up's side.
    EXPECT_NEAR(dot(localUp, normalized(cross(along, worldUp))), 0.0f, 1e-5f);
    EXPECT_GT(dot(localUp, worldUp), 0.0f);
}

TEST(MathEuler, LookRotationPointsForwardAndKeepsUpInPlane) {
    // The lengths run from 1e-6 to 10 because only the heading may matter. {0.001, -1, 0} is
    // almost straight down yet still spans a plane with up.
    const Vec3 directions[] = {{0, 0, 1},    {1, 0, 0},      {0, 0, -1},     {-1, 0, 0},
                               {1, 1, 1},    {0, -1, 1},     {-3, 0.5f, -2}, {0, 0, 10},
                               {0.2f, 5, 0}, {1e-3f, -1, 0}, {1e-6f, 0, 0}};
    for (Vec3 d : directions) {
        SCOPED_TRACE(testing::Message() << "direction " << d.x << "," << d.y << "," << d.z);
        expectLooksAlong(lookRotation(d), d, Vec3::up());
    }
    // This up vector is neither unit length nor square to the direction; it serves to pick the
    // plane and the side.
    Vec3 tilted{0.1f, 1, -0.3f};
    expectLooksAlong(lookRotation(Vec3{2, 0, 1}, tilted), Vec3{2, 0, 1}, normalized(tilted));
    EXPECT_TRUE(approximatelyEqual(lookRotation(Vec3::forward()), Quat::identity()));
    EXPECT_TRUE(approximatelyEqual(lookRotation(Vec3::right()), fromEuler({0, 90, 0})));
}

// A direction carries no roll, so the rows keep roll at 0 and pitch between -90 and 90, where up
// is not overturned. At pitch -89 the horizontal part of forward is only about 0.017 long, which
// magnifies rounding in the yaw and calls for the wider tolerance.
TEST(MathEuler, LookRotationUndoesYawAndPitch) {
    const Vec3 eulers[] = {{-30, 45, 0}, {60, 200, 0}, {85, 10, 0}, {-89, 300, 0}, {0, 180, 0}};
    for (Vec3 e : eulers) {
        Quat q = fromEuler(e);
        EXPECT_TRUE(approximatelyEqual(lookRotation(q * Vec3::forward()), q, 1e-2f))
            << e.x << "," << e.y;
    }
}

TEST(MathEuler, LookRotationUsesTheGivenUp) {
    // Right is already square to forward, so it becomes the local up unchanged, which amounts to a
    // roll of -90.
    Quat rolled = lookRotation(Vec3::forward(), Vec3::right());
    expectNear(rolled * Vec3::forward(), Vec3::forward());
    expectNear(rolled * Vec3::up(), Vec3::right());
    Quat upsideDown = lookRotation(Vec3::forward(), -Vec3::up());
    expectNear(upsideDown * Vec3::up(), -Vec3::up());
}

TEST(MathEuler, LookRotationDegenerateInputs) {
    Quat none = lookRotation(Vec3::zero());
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
    EXPECT_EQ(none.z, 0.0f);
    EXPECT_EQ(none.w, 1.0f);

    // Along up (either sign, or with a zero up) the plane is undefined, but the
    // result must still be a rotation that looks along the direction.
    struct Case {
        Vec3 direction, up;
    };
    const Case cases[] = {{{0, 1, 0}, Vec3::up()},   {{0, -2, 0}, Vec3::up()},
                          {{1, 0, 0}, {3, 0, 0}},    {{0, 0, -1}, Vec3::forward()},
                          {{0, 0, 1}, Vec3::zero()}, {{1, 2, 3}, Vec3::zero()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction.x << "," << c.direction.y
                                        << "," << c.direction.z);
        Quat q = lookRotation(c.direction, c.up);
        // A zero or NaN quaternion, as a vanished cross product could produce, fails here.
        EXPECT_NEAR(std::sqrt(dot(q, q)), 1.0f, 1e-5f);
        expectNear(q * Vec3::forward(), normalized(c.direction));
    }
}

}  // namespace
}  // namespace engine
