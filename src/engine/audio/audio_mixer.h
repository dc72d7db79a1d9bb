#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// A sound the mixer is playing; 0 names none.
using VoiceId = uint64_t;

struct VoiceSettings {
    static constexpr float kLeastPitch = 0.1f;
    static constexpr float kGreatestPitch = 4;

    float volume = 1;  // 0 and up; 1 leaves the clip as recorded
    // Playback rate: 2 plays the clip an octave up in half the time. Held to
    // kLeastPitch..kGreatestPitch; not a number plays at 1.
    float pitch = 1;
    bool loop = false;
    bool mute = false;    // silent, but the clip still plays on
    bool paused = false;  // silent, and the clip stands still
};

// Plays clips into a float buffer of interleaved frames. A clip plays for its own length in
// output time divided by its voice's pitch, resampled linearly to the output rate; a looping
// one wraps to its start
// until stopped. The master volume scales everything; a master pause silences everything and
// holds every voice where it is. All members lock, so a device may pull mix() from its own
// thread while the game starts and stops voices.
class AudioMixer {
  public:
    static constexpr int kDefaultSampleRate = 44100;
    static constexpr int kDefaultChannels = 2;

    explicit AudioMixer(int sampleRate = kDefaultSampleRate, int channels = kDefaultChannels);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    [[nodiscard]] int sampleRate() const;
    [[nodiscard]] int channels() const;
    // What a device asked for; a rate below 1 or channels other than 1 and 2 are refused
    // (returns false, the format stays). Voices keep their place in their clips.
    bool setFormat(int sampleRate, int channels);

    // An empty clip gives no voice (0).
    VoiceId start(std::shared_ptr<const AudioClip> clip, VoiceSettings settings);
    void stop(VoiceId voice);
    void configure(VoiceId voice, VoiceSettings settings);
    // Started and neither ended nor stopped (a paused voice is active).
    [[nodiscard]] bool isActive(VoiceId voice) const;
    // Seconds into its clip, for an active voice.
    [[nodiscard]] std::optional<double> position(VoiceId voice) const;
    [[nodiscard]] size_t activeCount() const;

    void setMaster(float volume, bool paused);
    [[nodiscard]] float masterVolume() const;
    [[nodiscard]] bool masterPaused() const;

    // Writes the next `frames` frames (frames x channels() floats, each clamped to -1..1)
    // and moves every playing voice on by as much.
    void mix(float* out, size_t frames);
    // The same without producing samples: what an output with no device does.
    void advance(size_t frames);

  private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        double position = 0;  // in clip frames
        bool ended = false;
    };

    void render(float* out, size_t frames);
    void renderVoice(Voice& voice, float* out, size_t frames, float gain) const;
    // Adds the voice's next `frames` frames to `out`, reading the clip's samples as stored.
    template <typename Sample>
    void mixInto(Voice& voice, float* out, size_t frames, float gain, const Sample* samples) const;
    [[nodiscard]] const Voice* find(VoiceId voice) const;
    [[nodiscard]] Voice* find(VoiceId voice);

    mutable std::mutex mutex_;
    int sampleRate_;
    int channels_;
    float masterVolume_ = 1;
    bool masterPaused_ = false;
    VoiceId nextId_ = 1;
    std::vector<Voice> voices_;
};

}  // namespace engine
