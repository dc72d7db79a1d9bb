#include "engine/math/quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/quat_d.h"
#include "engine/math/scalar.h"

namespace engine {

namespace {

struct Pair {
    QuatD p, q;
};

// Both normalised, with q moved onto p's side so the shorter way is taken.
Pair nearPair(Quat a, Quat b) {
    QuatD p = normalized(toDouble(a));
    QuatD q = normalized(toDouble(b));
    if (dot(p, q) < 0.0) q = {-q.x, -q.y, -q.z, -q.w};
    return {p, q};
}

// Angle between two unit 4-vectors from the chord lengths, which keeps full
// precision for nearly equal inputs, where acos of the dot product loses half
// of the digits.
double arcBetween(QuatD p, QuatD q) {
    QuatD diff{p.x - q.x, p.y - q.y, p.z - q.z, p.w - q.w};
    QuatD sum{p.x + q.x, p.y + q.y, p.z + q.z, p.w + q.w};
    return 2.0 * std::atan2(std::sqrt(dot(diff, diff)), std::sqrt(dot(sum, sum)));
}

}  // namespace

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(Quat q, Vec3 v) {
    // v + 2w (u x v) + 2 u x (u x v), with u the vector part: fewer products
    // than forming q v q* in full.
    Vec3 u{q.x, q.y, q.z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * q.w + cross(u, t);
}

float dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Quat normalized(Quat q) {
    return toFloat(normalized(toDouble(q)));
}

Quat inverse(Quat q) {
    return {-q.x, -q.y, -q.z, q.w};
}

Quat angleAxis(float degrees, Vec3 axis) {
    double len =
        std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
    if (!(len > 0.0)) return Quat::identity();
    double radians = double(degrees) * (std::numbers::pi / 180.0);
    return toFloat(aboutAxis(radians, axis.x / len, axis.y / len, axis.z / len));
}

Quat nlerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    if (dot(a, b) < 0.0f) b = -b;
    return normalized(Quat{lerpUnclamped(a.x, b.x, t), lerpUnclamped(a.y, b.y, t),
                           lerpUnclamped(a.z, b.z, t), lerpUnclamped(a.w, b.w, t)});
}

Quat slerp(Quat a, Quat b, float t) {
    return slerpUnclamped(a, b, clamp01(t));
}

Quat slerpUnclamped(Quat a, Quat b, float t) {
    auto [p, q] = nearPair(a, b);
    double between = arcBetween(p, q);
    double sinBetween = std::sin(between);
    double wp = 1.0 - t;
    double wq = t;
    if (sinBetween > 1e-9) {
        wp = std::sin((1.0 - t) * between) / sinBetween;
        wq = std::sin(t * between) / sinBetween;
    }
    return toFloat(normalized(
        QuatD{wp * p.x + wq * q.x, wp * p.y + wq * q.y, wp * p.z + wq * q.z, wp * p.w + wq * q.w}));
}

float angle(Quat a, Quat b) {
    float d = std::fabs(dot(a, b));
    if (d > 0.999999f) return 0.0f;
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    float between = angle(from, to);
    if (between == 0.0f || between <= maxDegrees) return to;
    return slerpUnclamped(from, to, maxDegrees / between);
}

bool approximatelyEqual(Quat a, Quat b, float tolDeg) {
    auto [p, q] = nearPair(a, b);
    // Unit quaternions lie half the rotation angle apart on the 4-sphere.
    double rotationRadians = 2.0 * arcBetween(p, q);
    return rotationRadians * (180.0 / std::numbers::pi) <= double(tolDeg);
}

}  // namespace engine
