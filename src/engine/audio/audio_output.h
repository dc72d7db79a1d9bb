#pragma once

#include <cstdint>

namespace engine {

class AudioMixer;

// Where the mixed sound goes. The runtime tells the output once a frame, on the game thread,
// after the listener's volume and pause were handed to the mixer. A device output pulls
// AudioMixer::mix from its own callback and has nothing to do here; an output without a
// device moves the mixer on by the frame's length itself.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // `seconds`: the frame's unscaled length (sounds play in real time, whatever the time
    // scale).
    virtual void frameEnded(AudioMixer& mixer, double seconds) = 0;
};

// No sound device (headless runs, tests): sounds take their real length in frame time, so a
// clip of half a second ends after half a second of frames, the same in every run.
class HeadlessAudioOutput final : public AudioOutput {
  public:
    void frameEnded(AudioMixer& mixer, double seconds) override;
    // Output frames the mixer was moved on by so far.
    [[nodiscard]] uint64_t framesAdvanced() const { return framesAdvanced_; }

  private:
    // The part of an output frame not yet advanced, so that frame lengths that are not whole
    // numbers of samples add up exactly.
    double owed_ = 0;
    uint64_t framesAdvanced_ = 0;
};

}  // namespace engine
