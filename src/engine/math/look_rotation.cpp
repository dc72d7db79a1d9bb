#include <cmath>

#include "engine/math/quat.h"
#include "engine/math/quat_d.h"

namespace engine {

namespace {

struct Dir {
    double x, y, z;
};

Dir crossD(Dir a, Dir b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double lengthD(Dir v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

Dir scaledD(Dir v, double s) {
    return {v.x * s, v.y * s, v.z * s};
}

// The rotation whose matrix has the given orthonormal columns.
QuatD fromBasis(Dir right, Dir up, Dir forward) {
    double m00 = right.x, m01 = up.x, m02 = forward.x;
    double m10 = right.y, m11 = up.y, m12 = forward.y;
    double m20 = right.z, m21 = up.z, m22 = forward.z;
    double trace = m00 + m11 + m22;
    // Divide by the largest of the four candidates, so the result stays accurate.
    if (trace > 0.0) {
        double s = 2.0 * std::sqrt(1.0 + trace);
        return {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    }
    if (m00 > m11 && m00 > m22) {
        double s = 2.0 * std::sqrt(1.0 + m00 - m11 - m22);
        return {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    if (m11 > m22) {
        double s = 2.0 * std::sqrt(1.0 + m11 - m00 - m22);
        return {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    double s = 2.0 * std::sqrt(1.0 + m22 - m00 - m11);
    return {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
}

// Shortest turn of (0, 0, 1) onto the unit vector f.
QuatD forwardOnto(Dir f) {
    // Straight backwards has no single shortest turn; half a turn about y keeps up.
    if (1.0 + f.z < 1e-12) return {0, 1, 0, 0};
    return normalized(QuatD{-f.y, f.x, 0.0, 1.0 + f.z});
}

}  // namespace

Quat lookRotation(Vec3 direction, Vec3 up) {
    Dir d{direction.x, direction.y, direction.z};
    double len = lengthD(d);
    if (!(len > 0.0) || !std::isfinite(len)) return Quat::identity();
    Dir forward = scaledD(d, 1.0 / len);
    Dir upward{up.x, up.y, up.z};
    double upLength = lengthD(upward);
    Dir side = crossD(upward, forward);
    double sideLength = lengthD(side);
    if (!(sideLength > 1e-12 * upLength) || !std::isfinite(sideLength)) {
        return toFloat(forwardOnto(forward));
    }
    Dir right = scaledD(side, 1.0 / sideLength);
    return toFloat(normalized(fromBasis(right, crossD(forward, right), forward)));
}

}  // namespace engine
