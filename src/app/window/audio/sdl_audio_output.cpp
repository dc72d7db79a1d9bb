/*
 * Connects SDL's audio thread to the game's mixer. Opening a device settles the sample format
 * while it is paused, then starts it; from there SDL calls back for each block, which is mixed,
 * smoothed and measured. The game thread reads the results through atomics. Closing is a handshake
 * between the two threads: one flag asks for a last faded block, the other reports that it was
 * made.
 */
#include "app/window/audio/sdl_audio_output.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include <fmt/format.h>

#include "engine/audio/audio_mixer.h"

namespace app {

namespace {

// About 12 ms at 44.1 kHz: short enough that a horn sounds when pressed.
constexpr Uint16 kBlockFrames = 512;
// The last block's fade-out is waited for this long at most when the device closes.
constexpr auto kFadeWait = std::chrono::milliseconds(200);

}  // namespace

SdlAudioOutput::SdlAudioOutput(engine::AudioMixer& mixer, int sampleRate, int channels)
    : mixer_(mixer), channels_(channels), declicker_(sampleRate, channels) {}

std::string SdlAudioOutput::open(engine::AudioMixer& mixer, std::unique_ptr<SdlAudioOutput>& out) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fmt::format("no audio device ({})", SDL_GetError());
    SDL_AudioSpec wanted{};
    wanted.freq = engine::AudioMixer::kDefaultSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = engine::AudioMixer::kDefaultChannels;
    wanted.samples = kBlockFrames;
    wanted.callback = &SdlAudioOutput::pull;
    // The callback's user data is set once the output exists, before the device plays.
    SDL_AudioSpec obtained{};
    // Built before the device opens because the callback needs its address as user data.
    auto output =
        std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(mixer, wanted.freq, wanted.channels));
    wanted.userdata = output.get();
    // Only the rate may differ from what was asked for; SDL converts the sample format and channel
    // count itself, so the callback can count on floats.
    output->device_ =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (output->device_ == 0) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fmt::format("no audio device ({})", why.empty() ? "none found" : why);
    }
    // The declicker's decay is worked out per sample, so another rate needs a new one. Replacing
    // it here is possible because the device is still paused and no callback uses it.
    if (obtained.freq != wanted.freq) {
        output->declicker_ = Declicker(obtained.freq, obtained.channels);
        mixer.setFormat(obtained.freq, obtained.channels);
    } else {
        mixer.setFormat(wanted.freq, wanted.channels);
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    output->description_ =
        fmt::format("{} Hz, {} channels, {} frames a block, driver {}", obtained.freq,
                    int(obtained.channels), obtained.samples, driver ? driver : "unknown");
    SDL_PauseAudioDevice(output->device_, 0);
    out = std::move(output);
    return {};
}

SdlAudioOutput::~SdlAudioOutput() {
    closing_ = true;
    // A device that has stopped pulling would never set faded_, so the wait has a deadline.
    const auto giveUp = std::chrono::steady_clock::now() + kFadeWait;
    while (!faded_ && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::pull(void* self, Uint8* stream, int length) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    // SDL gives the length in bytes: with two channels, 4096 bytes are 4096 / (4 * 2) = 512
    // frames.
    const size_t frames = size_t(length) / (sizeof(float) * size_t(output->channels_));
    output->fill(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioOutput::fill(float* samples, size_t frames) {
    const size_t count = frames * size_t(channels_);
    // Blocks pulled between the fade-out and the closing stay silent, and are neither mixed nor
    // counted.
    if (faded_) {
        std::fill(samples, samples + count, 0.0f);
        return;
    }
    mixer_.mix(samples, frames);
    if (closing_) {
        declicker_.fadeOut(samples, frames);
        faded_ = true;
    } else {
        declicker_.process(samples, frames);
    }
    float peak = 0;
    for (size_t i = 0; i < count; ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    // takePeak may reset the peak meanwhile. A failed exchange reloads seen, so the loop compares
    // again and stores only a louder value.
    float seen = peak_.load();
    while (peak > seen && !peak_.compare_exchange_weak(seen, peak)) {
    }
    pulled_ += frames;
}

}  // namespace app
