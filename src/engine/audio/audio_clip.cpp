/*
 * Builds clips from decoded WAV data and keeps them in one cache for the whole process.
 * AudioClips::load checks the name, makes the file path that serves as the key, and reads the file
 * only when the cache lacks it. The AudioClip constructor then picks how the samples are stored.
 * The cached clips and the storage mode share one mutex.
 */
#include "engine/audio/audio_clip.h"

#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/audio/asset_directory.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// The 16-bit steps of samples decoded from a file, or nothing when one of them is not exactly
// a step's value (then the floats are kept as they are).
std::optional<std::vector<int16_t>> asSteps(std::span<const float> samples) {
    std::vector<int16_t> steps(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const float scaled = samples[i] * 32768.0f;
        // Comes before the cast, since converting a float outside the int16_t range is undefined.
        // A sample of 1.0 scales to 32768, one above the largest step, so such a clip stays in
        // floats.
        if (!(scaled >= -32768.0f && scaled <= 32767.0f)) return std::nullopt;
        steps[i] = int16_t(scaled);
        // The cast drops any fraction, so a scaled value of 0.5 becomes step 0, reads back as 0
        // and fails here.
        if (stepValue(steps[i]) != samples[i]) return std::nullopt;
    }
    return steps;
}

}  // namespace

AudioClip::AudioClip(std::string name, PcmData pcm, ClipSamples samples)
    : name_(std::move(name)), sampleRate_(pcm.sampleRate), channels_(pcm.channels) {
    // Without a rate the frame count stays 0, so length() never divides by zero and the mixer
    // starts no voice.
    if (pcm.sampleRate > 0) frames_ = pcm.frameCount();
    // Leaves after the frame count is set, so the clip still knows its length.
    if (samples == ClipSamples::LengthOnly) return;
    const bool fromFile = pcm.bitsPerSample == 8 || pcm.bitsPerSample == 16;
    std::optional<std::vector<int16_t>> steps;
    if (fromFile) steps = asSteps(pcm.samples);
    if (steps)
        steps_ = std::move(*steps);
    else
        floats_ = std::move(pcm.samples);
}

bool isClipName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

namespace {

struct ClipCache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    ClipSamples samples = ClipSamples::Kept;
};

ClipCache& cache() {
    static ClipCache instance;
    return instance;
}

}  // namespace

ClipLoad AudioClips::load(std::string_view name) {
    if (!isClipName(name))
        return {nullptr, "\"" + std::string(name) +
                             "\" is not a clip name (a file name in assets/audio, without .wav)"};
    const std::filesystem::path file = audioDirectory() / (std::string(name) + ".wav");
    const std::string key = file.string();

    ClipCache& c = cache();
    // Held through the file read as well, so two threads asking for the same new clip read it
    // once. The second waits and finds it in the cache.
    std::lock_guard lock(c.mutex);
    if (auto it = c.clips.find(key); it != c.clips.end()) return {it->second, {}};
    // Failures are not kept: a file put right during the run is read at the next try.
    std::error_code ec;
    // The error_code form does not throw; a check that itself fails is reported as a missing file.
    if (!std::filesystem::exists(file, ec))
        return {nullptr, "no clip " + std::string(name) + " in assets/audio (no file " + key + ")"};
    WavResult read = readWavFile(file);
    if (!read.pcm) return {nullptr, "clip " + std::string(name) + ": " + read.error};
    auto clip =
        std::make_shared<const AudioClip>(std::string(name), std::move(*read.pcm), c.samples);
    c.clips.emplace(key, clip);
    return {std::move(clip), {}};
}

std::shared_ptr<const AudioClip> AudioClips::get(std::string_view name) {
    ClipLoad loaded = load(name);
    if (!loaded.clip) log().error(loaded.error);
    return std::move(loaded.clip);
}

void AudioClips::clear() {
    ClipCache& c = cache();
    std::lock_guard lock(c.mutex);
    c.clips.clear();
}

void AudioClips::holdSamples(ClipSamples samples) {
    ClipCache& c = cache();
    std::lock_guard lock(c.mutex);
    // Clips cached under the other mode would hold the wrong form, so they go. Setting the same
    // mode again keeps them.
    if (c.samples != samples) c.clips.clear();
    c.samples = samples;
}

}  // namespace engine
