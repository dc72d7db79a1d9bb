/*
 * Keeps a list of playing voices and sums them into an output buffer, or only moves them on when
 * there is no buffer. mix and advance both go through render, which picks a silent or an audible
 * path for each voice and then drops those that ended. Public members take the mutex themselves,
 * while render, renderVoice, mixInto and find expect it to be held already, because the mutex is
 * not recursive. Settings are cleaned on the way in, so the mixing code can rely on their ranges.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

namespace engine {

namespace {

VoiceSettings sanitized(VoiceSettings settings) {
    // The explicit test is needed because std::max would hand a not-a-number first argument
    // straight back. Volume has no upper limit here; mix clamps the finished sum.
    settings.volume = std::isnan(settings.volume) ? 0.0f : std::max(settings.volume, 0.0f);
    settings.pitch =
        std::isnan(settings.pitch)
            ? 1.0f
            : std::clamp(settings.pitch, VoiceSettings::kLeastPitch, VoiceSettings::kGreatestPitch);
    return settings;
}

}  // namespace

// The members start from the defaults so that a format setFormat refuses still leaves a usable
// one.
AudioMixer::AudioMixer(int sampleRate, int channels)
    : sampleRate_(kDefaultSampleRate), channels_(kDefaultChannels) {
    setFormat(sampleRate, channels);
}

int AudioMixer::sampleRate() const {
    std::lock_guard lock(mutex_);
    return sampleRate_;
}

int AudioMixer::channels() const {
    std::lock_guard lock(mutex_);
    return channels_;
}

bool AudioMixer::setFormat(int sampleRate, int channels) {
    if (sampleRate < 1 || (channels != 1 && channels != 2)) return false;
    std::lock_guard lock(mutex_);
    sampleRate_ = sampleRate;
    channels_ = channels;
    return true;
}

VoiceId AudioMixer::start(std::shared_ptr<const AudioClip> clip, VoiceSettings settings) {
    // Later code relies on at least one frame: mixInto subtracts 1 from the count, and the loop
    // wrap takes a remainder by it.
    if (!clip || clip->frameCount() == 0) return 0;
    std::lock_guard lock(mutex_);
    // Ids only count up, so the id of an ended voice does not come to mean a newer one.
    const VoiceId id = nextId_++;
    voices_.push_back({id, std::move(clip), sanitized(settings), 0.0, false});
    return id;
}

void AudioMixer::stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::configure(VoiceId voice, VoiceSettings settings) {
    std::lock_guard lock(mutex_);
    // The place in the clip is kept, and the new settings count from the next mix or advance. An
    // id no longer in the list is ignored.
    if (Voice* v = find(voice)) v->settings = sanitized(settings);
}

bool AudioMixer::isActive(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return find(voice) != nullptr;
}

std::optional<double> AudioMixer::position(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(voice);
    if (!v) return std::nullopt;
    // Position counts clip frames, so it is divided by the clip's own rate and not the output's:
    // frame 11025 of a 22050 Hz clip is 0.5 seconds.
    return v->position / v->clip->sampleRate();
}

size_t AudioMixer::activeCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void AudioMixer::setMaster(float volume, bool paused) {
    std::lock_guard lock(mutex_);
    masterVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    masterPaused_ = paused;
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return masterVolume_;
}

bool AudioMixer::masterPaused() const {
    std::lock_guard lock(mutex_);
    return masterPaused_;
}

void AudioMixer::mix(float* out, size_t frames) {
    if (!out) return;
    std::lock_guard lock(mutex_);
    // Voices add to the buffer, so it has to start at zero. This also gives silence when the
    // master is paused and render returns at once.
    std::fill(out, out + frames * size_t(channels_), 0.0f);
    render(out, frames);
    // Clamped only after all voices are summed: two at 0.8 make 1.6, which becomes 1.
    for (size_t i = 0; i < frames * size_t(channels_); ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::advance(size_t frames) {
    std::lock_guard lock(mutex_);
    render(nullptr, frames);
}

void AudioMixer::render(float* out, size_t frames) {
    if (masterPaused_ || frames == 0) return;
    for (Voice& v : voices_) {
        if (v.settings.paused) continue;
        // A muted voice gets gain 0 and so a null buffer below, which takes the silent path but
        // still moves it through its clip.
        const float gain = v.settings.mute ? 0.0f : v.settings.volume * masterVolume_;
        renderVoice(v, gain > 0 ? out : nullptr, frames, gain);
    }
    // Removed after the loop, since erasing inside it would upset the iteration over voices_.
    std::erase_if(voices_, [](const Voice& v) { return v.ended; });
}

void AudioMixer::renderVoice(Voice& voice, float* out, size_t frames, float gain) const {
    const AudioClip& clip = *voice.clip;
    const double length = double(clip.frameCount());
    // Clip frames passed per output frame: a 22050 Hz clip on a 44100 Hz output at pitch 1 moves
    // by 0.5, at pitch 2 by 1.
    const double step =
        double(clip.sampleRate()) / double(sampleRate_) * double(voice.settings.pitch);
    const bool loop = voice.settings.loop;

    if (!out || !clip.hasSamples()) {
        // Silent: only the place in the clip moves.
        voice.position += step * double(frames);
        if (voice.position < length) return;
        // The remainder covers several turns at once: position 250 in a clip of 100 frames becomes
        // 50.
        if (loop)
            voice.position = std::fmod(voice.position, length);
        else
            voice.ended = true;
        return;
    }

    if (!clip.steps().empty())
        mixInto(voice, out, frames, gain, clip.steps().data());
    else
        mixInto(voice, out, frames, gain, clip.floats().data());
}

template <typename Sample>
void AudioMixer::mixInto(Voice& voice, float* out, size_t frames, float gain,
                         const Sample* samples) const {
    const AudioClip& clip = *voice.clip;
    const double length = double(clip.frameCount());
    const double step =
        double(clip.sampleRate()) / double(sampleRate_) * double(voice.settings.pitch);
    const bool loop = voice.settings.loop;
    const size_t last = clip.frameCount() - 1;
    const int clipChannels = clip.channels();
    auto value = [](Sample s) -> float {
        if constexpr (std::is_same_v<Sample, int16_t>)
            return stepValue(s);
        else
            return s;
    };
    // Channel `ch` of clip frame `f`: mono feeds every output channel, stereo to mono is
    // averaged, and a frame past the end is the loop's start or silence.
    auto sampleAt = [&](size_t f, int ch) -> float {
        // Reached through f + 1 when the position lies in the last frame, so a loop blends into
        // its own start and a single play fades toward zero.
        if (f > last) {
            if (!loop) return 0.0f;
            f = 0;
        }
        const Sample* frame = samples + f * size_t(clipChannels);
        if (clipChannels == 1) return value(frame[0]);
        if (channels_ == 1) {
            float sum = 0;
            for (int c = 0; c < clipChannels; ++c)
                sum += value(frame[c]);
            return sum / float(clipChannels);
        }
        return value(frame[std::min(ch, clipChannels - 1)]);
    };

    for (size_t i = 0; i < frames; ++i) {
        // The position splits into a whole frame and a fraction. At 2.25, frame 2 holding 0.4 and
        // frame 3 holding 0.8 give 0.4 + 0.4 * 0.25 = 0.5.
        const size_t f = size_t(voice.position);
        const float t = float(voice.position - double(f));
        float* o = out + i * size_t(channels_);
        for (int ch = 0; ch < channels_; ++ch) {
            const float a = sampleAt(f, ch);
            const float b = sampleAt(f + 1, ch);
            o[ch] += gain * (a + (b - a) * t);
        }
        voice.position += step;
        if (voice.position >= length) {
            if (!loop) {
                voice.ended = true;
                // The rest of the buffer keeps what the other voices put there. render removes
                // this voice afterwards.
                return;
            }
            // Keeps the overshoot instead of going back to 0, so the loop stays in time: 100.5 in
            // a clip of 100 frames becomes 0.5.
            voice.position = std::fmod(voice.position, length);
        }
    }
}

// The pointer leads into voices_, so it holds only while the caller keeps the lock and adds or
// removes no voice.
const AudioMixer::Voice* AudioMixer::find(VoiceId voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

AudioMixer::Voice* AudioMixer::find(VoiceId voice) {
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

}  // namespace engine
