#pragma once

#include <cmath>

#include "engine/math/quat.h"

namespace engine {

// Double-precision quaternion used inside the math code, where conversions
// and interpolation would otherwise lose visible accuracy in float.
struct QuatD {
    double x = 0, y = 0, z = 0, w = 1;
};

inline QuatD toDouble(Quat q) {
    return {q.x, q.y, q.z, q.w};
}

inline Quat toFloat(QuatD q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
            static_cast<float>(q.w)};
}

inline QuatD operator*(QuatD a, QuatD b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

inline double dot(QuatD a, QuatD b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

inline QuatD conjugate(QuatD q) {
    return {-q.x, -q.y, -q.z, q.w};
}

inline QuatD normalized(QuatD q) {
    double len = std::sqrt(dot(q, q));
    if (len == 0.0) return {};
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

// Turn by `radians` about a unit axis.
inline QuatD aboutAxis(double radians, double ax, double ay, double az) {
    double s = std::sin(radians * 0.5);
    return {ax * s, ay * s, az * s, std::cos(radians * 0.5)};
}

}  // namespace engine
