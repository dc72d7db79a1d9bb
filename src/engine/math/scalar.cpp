#include "engine/math/scalar.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace engine {

float clamp01(float value) {
    if (value < 0.0f) return 0.0f;
    if (value > 1.0f) return 1.0f;
    return value;
}

float clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float lerp(float a, float b, float t) {
    return std::lerp(a, b, clamp01(t));
}

float lerpUnclamped(float a, float b, float t) {
    return std::lerp(a, b, t);
}

float smoothStep01(float t) {
    t = clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

int roundToInt(float value) {
    if (std::isnan(value)) return 0;
    // Every float below 2^31 in magnitude fits a double exactly, and so does
    // its fractional part, so the tie test below is exact.
    double v = value;
    if (v >= 2147483647.0) return INT_MAX;
    if (v <= -2147483648.0) return INT_MIN;
    double below = std::floor(v);
    double fraction = v - below;
    long long result = static_cast<long long>(below);
    if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) ++result;
    return static_cast<int>(result);
}

float moveTowards(float current, float target, float maxDelta) {
    float gap = target - current;
    if (gap == 0.0f || std::fabs(gap) <= maxDelta) return target;
    return current + (gap > 0.0f ? maxDelta : -maxDelta);
}

float repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float wrapped = std::fmod(t, length);
    if (wrapped < 0.0f) wrapped += length;
    // A tiny negative remainder plus length can round up to length itself.
    if (wrapped >= length) wrapped = 0.0f;
    return wrapped;
}

float deltaAngle(float a, float b) {
    double turn = std::fmod(static_cast<double>(b) - static_cast<double>(a), 360.0);
    if (turn < 0.0) turn += 360.0;
    if (turn > 180.0) turn -= 360.0;
    float result = static_cast<float>(turn);
    // Rounding to float can land a turn just above -180 on -180, outside the range.
    if (result <= -180.0f) result = 180.0f;
    return result;
}

bool approximately(float a, float b) {
    if (a == b) return true;
    float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                               8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

}  // namespace engine
