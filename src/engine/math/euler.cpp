#include <cmath>
#include <numbers>

#include "engine/math/quat.h"
#include "engine/math/quat_d.h"

namespace engine {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// The angle in degrees, wrapped into [0, 360).
float wrapDegrees(double radians) {
    double degrees = std::fmod(radians / kRadiansPerDegree, 360.0);
    if (degrees < 0.0) degrees += 360.0;
    float wrapped = static_cast<float>(degrees);
    // Just under 360 in double may round to 360 in float.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

QuatD aboutX(double radians) {
    return aboutAxis(radians, 1, 0, 0);
}

QuatD aboutY(double radians) {
    return aboutAxis(radians, 0, 1, 0);
}

}  // namespace

Quat fromEuler(Vec3 degrees) {
    QuatD pitch = aboutX(degrees.x * kRadiansPerDegree);
    QuatD yaw = aboutY(degrees.y * kRadiansPerDegree);
    QuatD roll = aboutAxis(degrees.z * kRadiansPerDegree, 0, 0, 1);
    return toFloat(yaw * pitch * roll);
}

Vec3 toEuler(Quat rotation) {
    QuatD q = normalized(toDouble(rotation));
    // Rotation-matrix entries of R = Ry(yaw) Rx(pitch) Rz(roll) that are needed:
    // m12 = -sin(pitch), and (m02, m22) = cos(pitch) (sin yaw, cos yaw).
    double m02 = 2.0 * (q.x * q.z + q.w * q.y);
    double m22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);
    double m12 = 2.0 * (q.y * q.z - q.w * q.x);
    double cosPitch = std::hypot(m02, m22);
    // atan2 rather than asin: no clamping when rounding pushes |m12| past 1, and
    // no loss of precision next to +-90 degrees.
    double pitch = std::atan2(-m12, cosPitch);

    double yaw = 0.0;
    if (cosPitch > 1e-5) {
        yaw = std::atan2(m02, m22);
    } else {
        // Gimbal lock: yaw and roll turn about the same world axis. The first
        // matrix row is (cos t, +-sin t, 0) with t = yaw -+ roll; all of t goes to yaw.
        double m00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
        double m01 = 2.0 * (q.x * q.y - q.w * q.z);
        yaw = m12 < 0.0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
    }

    // Roll is read from what is left once yaw and pitch are undone, so errors
    // in yaw near the lock are absorbed instead of adding up.
    QuatD rest = conjugate(aboutX(pitch)) * conjugate(aboutY(yaw)) * q;
    double roll = 2.0 * std::atan2(rest.z, rest.w);

    return {wrapDegrees(pitch), wrapDegrees(yaw), wrapDegrees(roll)};
}

}  // namespace engine
