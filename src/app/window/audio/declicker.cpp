#include "app/window/audio/declicker.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// The correction falls to 1/e in this time: short enough to keep a sound's attack, long enough
// that the step is not heard as a click.
constexpr double kEaseSeconds = 0.0015;
constexpr float kInaudible = 1e-6f;

}  // namespace

Declicker::Declicker(int sampleRate, int channels)
    : channels_(std::max(channels, 1)),
      decay_(float(std::exp(-1.0 / (kEaseSeconds * std::max(sampleRate, 1))))),
      last_(size_t(channels_), 0.0f),
      beforeLast_(size_t(channels_), 0.0f) {}

void Declicker::process(float* samples, size_t frames) {
    if (frames == 0) return;
    const auto stride = size_t(channels_);
    for (size_t ch = 0; ch < stride; ++ch) {
        const float expected = last_[ch] + (last_[ch] - beforeLast_[ch]);
        // What is left of an earlier correction is part of where the stream was heading.
        float correction = expected - samples[ch];
        float before = beforeLast_[ch], last = last_[ch];
        for (size_t i = 0; i < frames; ++i) {
            float& s = samples[i * stride + ch];
            s = std::clamp(s + correction, -1.0f, 1.0f);
            // Flushed once inaudible, so the tail never turns into slow denormal numbers.
            correction = std::fabs(correction) < kInaudible ? 0.0f : correction * decay_;
            before = last;
            last = s;
        }
        beforeLast_[ch] = before;
        last_[ch] = last;
    }
}

void Declicker::fadeOut(float* samples, size_t frames) {
    process(samples, frames);
    const auto stride = size_t(channels_);
    for (size_t i = 0; i < frames; ++i) {
        const float gain = 1.0f - float(i + 1) / float(frames);
        for (size_t ch = 0; ch < stride; ++ch)
            samples[i * stride + ch] *= gain;
    }
    std::fill(last_.begin(), last_.end(), 0.0f);
    std::fill(beforeLast_.begin(), beforeLast_.end(), 0.0f);
}

}  // namespace app
