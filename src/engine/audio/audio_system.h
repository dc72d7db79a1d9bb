#pragma once

#include <cstddef>
#include <memory>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/core/runtime.h"

namespace engine {

class AudioClip;

// The audio of one runtime: the mixer its sources play into, and the output that takes the
// mixed sound. Made on first use by Runtime::audio(), with a headless output until the
// window layer sets a device output.
class AudioSystem final : public RuntimeSystem {
  public:
    explicit AudioSystem(Runtime& runtime);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    [[nodiscard]] AudioMixer& mixer() { return mixer_; }
    [[nodiscard]] AudioOutput& output() { return *output_; }
    // Null puts back a headless output.
    void setOutput(std::unique_ptr<AudioOutput> output);

    // The next `frames` frames at the listener's volume and pause as they are now: for an
    // output that pulls on the game thread, and for tests.
    void mix(float* out, size_t frames);

    // Notes in the runtime's record of played sounds that `clip` started.
    void recordStart(const AudioClip& clip);

    // At the end of every frame: the listener is applied, then the output takes the frame.
    void render() override;

  private:
    void applyListener();

    Runtime& runtime_;
    AudioMixer mixer_;
    std::unique_ptr<AudioOutput> output_;
};

}  // namespace engine
