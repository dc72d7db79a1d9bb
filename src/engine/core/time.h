#pragma once

#include <cstdint>

namespace engine {

// Game time is counted in whole ticks, so that sums of frame lengths never drift: 50 frames of
// 0.02 s are exactly 1 s. A tick is 1/705,600,000 s, which 24, 25, 30, 40, 48, 50, 60, 90, 100,
// 120 and 144 frames a second and every whole number of 10 microseconds divide exactly.
using Ticks = int64_t;
inline constexpr Ticks kTicksPerSecond = 705'600'000;
// About 207 years: sums of two such values still fit, and no run comes near it.
inline constexpr Ticks kMaxTicks = Ticks(1) << 62;

// The nearest whole tick; 0 for negative and NaN, kMaxTicks at most. A value that a float holds
// exactly is read as the decimal the float prints as: 0.02f is 0.02 s, not 0.0199999996 s.
[[nodiscard]] Ticks toTicks(double seconds);
// The shortest decimal that reads back as `value`, as a double: 0.7f gives 0.7.
[[nodiscard]] double asDecimal(float value);
[[nodiscard]] double toSeconds(Ticks ticks);
// The sum of two tick counts of at most kMaxTicks each, held at kMaxTicks.
[[nodiscard]] Ticks addTicks(Ticks a, Ticks b);
// `ticks` x `factor`, to the nearest tick, from 0 to kMaxTicks.
[[nodiscard]] Ticks scaleTicks(Ticks ticks, double factor);

// The frame clock of one runtime.
struct Clock {
    double time = 0;          // game time: the sum of scaled frame lengths (ticks in seconds)
    double unscaledTime = 0;  // the sum of unscaled frame lengths (unscaledTicks in seconds)
    float deltaTime = 0;      // this frame's unscaled length x time scale
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double maximumDeltaTime = 1.0 / 3.0;
    float smoothDeltaTime = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    // The exact sums: what delayed calls, sequences and physics steps are counted against.
    Ticks ticks = 0;
    Ticks unscaledTicks = 0;
    Ticks fixedAccumulator = 0;  // game time not yet taken by a physics step
};

// Read access to the current runtime's clock, for game code.
class Time {
  public:
    // The fixed step inside fixedUpdate, else this frame's scaled length.
    [[nodiscard]] static float deltaTime();
    [[nodiscard]] static float unscaledDeltaTime();
    [[nodiscard]] static float fixedDeltaTime();
    [[nodiscard]] static float smoothDeltaTime();
    [[nodiscard]] static double time();
    [[nodiscard]] static double unscaledTime();
    [[nodiscard]] static int64_t frameCount();
    [[nodiscard]] static float timeScale();
    // Negative and non-finite values are taken as 0.
    static void setTimeScale(float scale);
};

}  // namespace engine
