#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/wav_file.h"

namespace engine {

// A sound loaded into memory: immutable, shared by every source and voice that plays it.
class AudioClip {
  public:
    // Samples without a rate or channels make an empty clip: it ends as soon as it starts.
    AudioClip(std::string name, PcmData pcm);

    // The asset's name ("Horn" for assets/audio/Horn.wav): what the scene files and the
    // record of played sounds call it.
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int sampleRate() const { return pcm_.sampleRate; }
    [[nodiscard]] int channels() const { return pcm_.channels; }
    [[nodiscard]] size_t frameCount() const { return frames_; }
    // Interleaved by channel, each in -1..1.
    [[nodiscard]] std::span<const float> samples() const { return pcm_.samples; }
    // Seconds.
    [[nodiscard]] double length() const {
        return frames_ > 0 ? double(frames_) / pcm_.sampleRate : 0.0;
    }

  private:
    std::string name_;
    PcmData pcm_;
    size_t frames_ = 0;
};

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
};

// A clip name is a file name without its extension: not empty, no folders, no leading dot.
[[nodiscard]] bool isClipName(std::string_view name);

}  // namespace engine
