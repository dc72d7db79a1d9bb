#pragma once

#include <numbers>

namespace engine {

inline constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kRad2Deg = 180.0f / std::numbers::pi_v<float>;

[[nodiscard]] float clamp01(float value);
// Below min gives min, else above max gives max: no requirement that min <= max (a scene's limits
// may cross), and min wins where they do for values below it.
[[nodiscard]] float clamp(float value, float min, float max);

// Exact at both ends (t = 1 gives b bit for bit) and never overshoots b.
[[nodiscard]] float lerp(float a, float b, float t);
[[nodiscard]] float lerpUnclamped(float a, float b, float t);

// 3t^2 - 2t^3 of t clamped to [0, 1].
[[nodiscard]] float smoothStep01(float t);

// Halves go to the even neighbour, whatever the floating-point rounding mode.
// Values beyond the int range saturate; NaN gives 0.
[[nodiscard]] int roundToInt(float value);

// Steps by at most maxDelta and returns target itself once it is within reach,
// so repeated calls end on target exactly. A negative maxDelta moves away.
[[nodiscard]] float moveTowards(float current, float target, float maxDelta);

// t wrapped into [0, length). A length that is not positive gives 0.
[[nodiscard]] float repeat(float t, float length);

// Shortest signed turn in degrees from a to b, in (-180, 180].
[[nodiscard]] float deltaAngle(float a, float b);

// Equal within a relative 1e-6 of the larger magnitude; values next to zero
// have to be nearly identical.
[[nodiscard]] bool approximately(float a, float b);

}  // namespace engine
