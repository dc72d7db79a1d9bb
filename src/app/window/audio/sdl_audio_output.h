#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "app/window/audio/declicker.h"
#include "engine/audio/audio_output.h"

namespace app {

// The game's sound on the desktop's audio device: SDL's callback pulls the mixer (which locks
// itself, so the game thread starts and stops voices meanwhile), smoothed where the game
// changed the sound between two pulls, eased in at the start and out at the end.
class SdlAudioOutput final : public engine::AudioOutput {
  public:
    // Opens the default device and sets the mixer to its format. Empty on success, or why
    // there is no sound.
    [[nodiscard]] static std::string open(engine::AudioMixer& mixer,
                                          std::unique_ptr<SdlAudioOutput>& out);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // The device pulls on its own; the frame has nothing to hand over.
    void frameEnded(engine::AudioMixer& /*mixer*/, double /*seconds*/) override {}

    // Frames the device pulled so far.
    [[nodiscard]] uint64_t framesPulled() const { return pulled_.load(); }
    // The loudest sample sent since the last call.
    float takePeak() { return peak_.exchange(0.0f); }
    // The device's rate, channels and driver, for the log.
    [[nodiscard]] const std::string& description() const { return description_; }

  private:
    SdlAudioOutput(engine::AudioMixer& mixer, int sampleRate, int channels);
    static void pull(void* self, Uint8* stream, int length);
    void fill(float* samples, size_t frames);

    engine::AudioMixer& mixer_;
    SDL_AudioDeviceID device_ = 0;
    int channels_;
    Declicker declicker_;  // touched by the callback only
    std::atomic<uint64_t> pulled_{0};
    std::atomic<float> peak_{0.0f};
    std::atomic<bool> closing_{false};
    std::atomic<bool> faded_{false};
    std::string description_;
};

}  // namespace app
