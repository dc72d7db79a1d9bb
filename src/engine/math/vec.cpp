/*
 * Implements the vector operations that need a square root, a clamp or the scalar lerp. Lengths,
 * distances and normalising share one helper that works in double, with z passed as 0 for the 2D
 * forms, and the result is narrowed to float only at the end. The clamped lerps limit t and hand
 * over to the unclamped ones.
 */
#include "engine/math/vec.h"

#include <cmath>

#include "engine/math/scalar.h"

namespace engine {

namespace {

double lengthOf(double x, double y, double z) {
    return std::sqrt(x * x + y * y + z * z);
}

}  // namespace

float length(Vec2 v) {
    return static_cast<float>(lengthOf(v.x, v.y, 0.0));
}

float length(Vec3 v) {
    return static_cast<float>(lengthOf(v.x, v.y, v.z));
}

float distance(Vec2 a, Vec2 b) {
    // Widening one operand makes the subtraction run in double, so the difference is not rounded
    // to float before it is squared.
    return static_cast<float>(lengthOf(double(a.x) - b.x, double(a.y) - b.y, 0.0));
}

float distance(Vec3 a, Vec3 b) {
    return static_cast<float>(lengthOf(double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z));
}

Vec2 normalized(Vec2 v) {
    double len = lengthOf(v.x, v.y, 0.0);
    // Written as a negated test so that a NaN length also ends here and gives the zero vector.
    if (!(len > 0.0)) return {};
    return {static_cast<float>(v.x / len), static_cast<float>(v.y / len)};
}

Vec3 normalized(Vec3 v) {
    double len = lengthOf(v.x, v.y, v.z);
    if (!(len > 0.0)) return {};
    return {static_cast<float>(v.x / len), static_cast<float>(v.y / len),
            static_cast<float>(v.z / len)};
}

Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}

Vec2 lerpUnclamped(Vec2 a, Vec2 b, float t) {
    return {lerpUnclamped(a.x, b.x, t), lerpUnclamped(a.y, b.y, t)};
}

Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) {
    return {lerpUnclamped(a.x, b.x, t), lerpUnclamped(a.y, b.y, t), lerpUnclamped(a.z, b.z, t)};
}

Vec2 moveTowards(Vec2 current, Vec2 target, float maxDistance) {
    Vec2 gap = target - current;
    float gapLength = length(gap);
    // The zero test keeps a negative maxDistance from dividing by 0 at the target. A gap of (3, 4)
    // with maxDistance 1 is scaled by 0.2, a step of (0.6, 0.8).
    if (gapLength == 0.0f || gapLength <= maxDistance) return target;
    return current + gap * (maxDistance / gapLength);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance) {
    Vec3 gap = target - current;
    float gapLength = length(gap);
    if (gapLength == 0.0f || gapLength <= maxDistance) return target;
    return current + gap * (maxDistance / gapLength);
}

}  // namespace engine
