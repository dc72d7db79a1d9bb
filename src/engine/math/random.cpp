#include "engine/math/random.h"

#include <algorithm>

namespace engine {

namespace {

// Steps of 2^-24 from 0 to 1 inclusive: every step is an exact float, so
// range(0, 1) is a uniform grid that reaches both ends.
constexpr uint64_t kSteps = uint64_t{1} << 24;

}  // namespace

uint64_t Random::below(uint64_t bound) {
    // Reject the lowest 2^64 mod bound draws so that every residue is equally likely.
    uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        uint64_t draw = engine_();
        if (draw >= threshold) return draw % bound;
    }
}

float Random::range(float a, float b) {
    uint64_t step = below(kSteps + 1);
    if (step == kSteps) return b;
    double t = static_cast<double>(step) / static_cast<double>(kSteps);
    // Double keeps b - a finite for any pair of finite floats.
    float value = static_cast<float>(double(a) + (double(b) - double(a)) * t);
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

int Random::rangeInt(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(int64_t{maxExclusive} - int64_t{minInclusive});
    return static_cast<int>(int64_t{minInclusive} + static_cast<int64_t>(below(span)));
}

}  // namespace engine
