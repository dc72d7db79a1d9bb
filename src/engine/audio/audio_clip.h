#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/wav_file.h"

namespace engine {

// Whether a clip holds its samples or only what says how long it plays: a process that never
// mixes a sound (headless play moves its voices on without reading a sample) needs no samples.
enum class ClipSamples { Kept, LengthOnly };

// A sound loaded into memory: immutable, shared by every source and voice that plays it.
class AudioClip {
  public:
    // Samples without a rate or channels make an empty clip: it ends as soon as it starts.
    // Samples read from 8- or 16-bit files are held as 16-bit steps (half the memory of
    // floats); samples made in memory (bitsPerSample 0) stay floats.
    // A clip made with ClipSamples::LengthOnly plays as long, silent.
    AudioClip(std::string name, PcmData pcm, ClipSamples samples = ClipSamples::Kept);

    // The asset's name ("Horn" for assets/audio/Horn.wav): what the scene files and the
    // record of played sounds call it.
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int sampleRate() const { return sampleRate_; }
    [[nodiscard]] int channels() const { return channels_; }
    [[nodiscard]] size_t frameCount() const { return frames_; }
    // Interleaved by channel; exactly one of the two holds the clip's samples. A step s
    // stands for the sample s / 32768, the value the file's decoding gives.
    [[nodiscard]] std::span<const int16_t> steps() const { return steps_; }
    [[nodiscard]] std::span<const float> floats() const { return floats_; }
    [[nodiscard]] bool hasSamples() const { return !steps_.empty() || !floats_.empty(); }
    // What the samples take in memory.
    [[nodiscard]] size_t sampleBytes() const {
        return steps_.size() * sizeof(int16_t) + floats_.size() * sizeof(float);
    }
    // Seconds.
    [[nodiscard]] double length() const {
        return frames_ > 0 ? double(frames_) / sampleRate_ : 0.0;
    }

  private:
    std::string name_;
    int sampleRate_ = 0;
    int channels_ = 0;
    size_t frames_ = 0;
    std::vector<int16_t> steps_;
    std::vector<float> floats_;
};

// The sample a 16-bit step stands for.
[[nodiscard]] inline float stepValue(int16_t step) {
    return float(step) / 32768.0f;
}

struct ClipLoad {
    std::shared_ptr<const AudioClip> clip;
    std::string error;  // why there is no clip
};

// The clips of the assets folder, each read once and kept for the rest of the run. Keyed by
// the file's full path, so a run that points OFFROAD_ASSETS elsewhere gets that folder's.
// Safe to use from any thread.
class AudioClips {
  public:
    // NAME.wav in audioDirectory(). A name that is missing there fails with "no clip NAME in
    // assets/audio"; a bad file with its path and what is wrong with it. Nothing is logged.
    [[nodiscard]] static ClipLoad load(std::string_view name);
    // The same, writing the reason to the log at error level when the clip cannot be had.
    [[nodiscard]] static std::shared_ptr<const AudioClip> get(std::string_view name);
    // Forgets every loaded clip; clips still held elsewhere stay valid.
    static void clear();
    // What the clips loaded hold (Kept unless told); files are still read and checked whole
    // either way. A change forgets the clips loaded before, as clear() does.
    static void holdSamples(ClipSamples samples);
};

// A clip name is a file name without its extension: not empty, no folders, no leading dot.
[[nodiscard]] bool isClipName(std::string_view name);

}  // namespace engine
