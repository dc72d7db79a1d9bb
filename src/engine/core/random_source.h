#pragma once

#include <cstdint>

#include "engine/core/runtime.h"
#include "engine/math/random.h"

namespace engine {

// The runtime's own random numbers for game code. Every runtime starts from the same seed, so
// a headless run or a scenario repeats exactly, frame for frame.
class RandomSource final {
  public:
    static constexpr uint64_t kSeed = 0x0ff20ad5u;

    // The runtime's stream, one of its own services.
    [[nodiscard]] static Random& of(Runtime& runtime) {
        return runtime.context().get<RandomSource>().random_;
    }
    // Starts the runtime's stream again from `seed`.
    static void reseed(Runtime& runtime, uint64_t seed) {
        runtime.context().get<RandomSource>().random_ = Random(seed);
    }

  private:
    Random random_{kSeed};
};

}  // namespace engine
