#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Seeded pseudo-random numbers that repeat exactly for a seed on every
// platform: the generator is fully defined by the C++ standard, and the
// mapping to ranges is done here rather than by the library's distributions,
// whose results differ between implementations.
class Random {
  public:
    explicit Random(uint64_t seed) : engine_(seed) {}

    // Uniform in the closed range between a and b (a > b allowed); both ends
    // can come out.
    [[nodiscard]] float range(float a, float b);
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    [[nodiscard]] int rangeInt(int minInclusive, int maxExclusive);

  private:
    // Uniform in [0, bound), bound > 0, without modulo bias.
    uint64_t below(uint64_t bound);

    std::mt19937_64 engine_;
};

}  // namespace engine
