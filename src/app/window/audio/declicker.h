#pragma once

#include <cstddef>
#include <vector>

namespace app {

// Smooths the steps a mixed stream takes where the game changed it between two pulls (a sound
// started or stopped mid-wave, a volume change, the listener's pause): at each block's start the
// jump from where the stream was heading is taken out and eased back in over a few
// milliseconds. The stream's first block eases in from silence.
class Declicker {
  public:
    Declicker(int sampleRate, int channels);

    // One block of interleaved frames, in place.
    void process(float* samples, size_t frames);
    // Eases one block out to silence, in place; the blocks after it should be silent.
    void fadeOut(float* samples, size_t frames);

  private:
    int channels_;
    float decay_;                           // how much of the correction is left after one frame
    std::vector<float> last_, beforeLast_;  // the stream as it went out, per channel
};

}  // namespace app
