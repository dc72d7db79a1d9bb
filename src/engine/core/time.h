#pragma once

#include <cstdint>

namespace engine {

// The frame clock of one runtime.
struct Clock {
    double time = 0;          // game time: the sum of scaled frame lengths
    double unscaledTime = 0;  // the sum of unscaled frame lengths
    float deltaTime = 0;      // this frame's unscaled length x time scale
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float smoothDeltaTime = 0;
    int64_t frameCount = 0;
    double fixedAccumulator = 0;
    bool inFixedStep = false;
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
