#pragma once

// Reading PCM WAV files: the RIFF container checked chunk by chunk, 8- and 16-bit samples,
// mono or stereo.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/outside_file.h"

namespace engine {

// Decoded samples, interleaved by channel, each in -1..1.
struct PcmData {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;  // as the file stored them
    std::vector<float> samples;

    [[nodiscard]] size_t frameCount() const {
        return channels > 0 ? samples.size() / size_t(channels) : 0;
    }
};

struct WavResult {
    std::optional<PcmData> pcm;
    std::string error;  // why there is no pcm: "the fmt chunk gives zero channels"
};

// The largest file readWavFile accepts; a clip is a short sound, never a recording.
inline constexpr FileLimit kWavFileLimit{64 * kMiB, "sound clips"};

// Decodes a whole file already in memory.
[[nodiscard]] WavResult parseWav(std::span<const uint8_t> bytes);
// Reads and decodes `file`; the error starts with the file's path.
[[nodiscard]] WavResult readWavFile(const std::filesystem::path& file);

}  // namespace engine
