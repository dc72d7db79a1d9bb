#pragma once

#include "engine/math/vec.h"

namespace engine {

// A rotation as a unit quaternion. Angles at this interface are in degrees.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
};

// (a * b) * v == a * (b * v): b is applied first.
[[nodiscard]] Quat operator*(Quat a, Quat b);
// Rotates v; q is taken to be of unit length.
[[nodiscard]] Vec3 operator*(Quat q, Vec3 v);
// The same rotation with every component negated.
[[nodiscard]] constexpr Quat operator-(Quat q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

[[nodiscard]] float dot(Quat a, Quat b);
// A zero quaternion gives the identity.
[[nodiscard]] Quat normalized(Quat q);
// The conjugate, which undoes a unit quaternion.
[[nodiscard]] Quat inverse(Quat q);

// A positive angle turns clockwise when looking from the tip of axis toward the
// origin. The axis need not be normalised; a zero axis gives the identity.
[[nodiscard]] Quat angleAxis(float degrees, Vec3 axis);

// Euler angles in degrees (x pitch, y yaw, z roll): turns first by z about z,
// then by x about x, then by y about y, i.e. q_y * q_x * q_z.
[[nodiscard]] Quat fromEuler(Vec3 degrees);
// Each angle in [0, 360); fromEuler of the result is the same rotation. With
// the pitch at +-90 degrees yaw and roll turn about one axis, and the whole
// turn is given to the yaw.
[[nodiscard]] Vec3 toEuler(Quat q);

// Forward (0, 0, 1) goes to the normalised direction and up into the plane of
// direction and up. A zero direction gives the identity; a direction along up
// gives the shortest turn of forward onto it.
[[nodiscard]] Quat lookRotation(Vec3 direction, Vec3 up = Vec3::up());

// Component-wise lerp toward b the shorter way round, then normalised; t is
// clamped to [0, 1].
[[nodiscard]] Quat nlerp(Quat a, Quat b, float t);
// Constant angular speed, the shorter way round; t is clamped to [0, 1].
[[nodiscard]] Quat slerp(Quat a, Quat b, float t);
[[nodiscard]] Quat slerpUnclamped(Quat a, Quat b, float t);

// Degrees between the two rotations; differences so small that |dot| exceeds
// 0.999999 count as 0.
[[nodiscard]] float angle(Quat a, Quat b);
// Returns `to` itself once it is within maxDegrees, so repeated calls end on it.
[[nodiscard]] Quat rotateTowards(Quat from, Quat to, float maxDegrees);

// True when the rotations differ by at most tolDeg degrees; q and -q are the
// same rotation. Accurate well below the threshold that angle() applies.
[[nodiscard]] bool approximatelyEqual(Quat a, Quat b, float tolDeg = 1e-3f);

}  // namespace engine
