// Sound on the desktop: the smoothing of steps between two pulls of the mixer, and the device
// output pulling the mixer (on SDL's dummy driver, which pulls as a sound card would).

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/window/audio/declicker.h"
#include "app/window/audio/sdl_audio_output.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace app {
namespace {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;

// The largest change from one frame to the next on channel 0, `previous` being the frame before
// the first.
float largestStep(const std::vector<float>& samples, int channels, float previous) {
    // The stride of `channels` visits one value per frame, so in a stereo block the right channel
    // is not looked at. Taking the frame before the block as `previous` makes the seam between two
    // blocks count as a step too.
    float largest = 0;
    for (size_t i = 0; i < samples.size(); i += size_t(channels)) {
        largest = std::max(largest, std::fabs(samples[i] - previous));
        previous = samples[i];
    }
    return largest;
}

TEST(Declicker, TheFirstBlockEasesInFromSilence) {
    Declicker declicker(kRate, 2);
    // The samples are interleaved: 1024 floats are 512 stereo frames, and process() is given the
    // frames, not the floats.
    std::vector<float> block(2 * 512, 0.8f);
    declicker.process(block.data(), 512);
    // Left alone, the first step would be 0.8. Staying under 0.05 takes more than 16 frames to get
    // there.
    EXPECT_LT(largestStep(block, 2, 0.0f), 0.05f);
    EXPECT_NEAR(block[block.size() - 2], 0.8f, 1e-3f) << "the sound itself is kept";
    EXPECT_NEAR(block[block.size() - 1], 0.8f, 1e-3f);
}

TEST(Declicker, ASoundCutOffBetweenBlocksDoesNotClick) {
    // Both signs are tried, as the step down to silence and the step up to it must be smoothed
    // alike.
    for (float level : {0.9f, -0.6f}) {
        SCOPED_TRACE(level);
        Declicker declicker(kRate, 1);
        std::vector<float> loud(512, level);
        declicker.process(loud.data(), loud.size());
        std::vector<float> silent(512, 0.0f);
        declicker.process(silent.data(), silent.size());
        // process() works in place, so loud.back() is the last value as it was played, and the
        // step over the seam is measured from there.
        EXPECT_LT(largestStep(silent, 1, loud.back()), 0.05f);
        EXPECT_NEAR(silent.back(), 0.0f, 1e-3f);
    }
}

TEST(Declicker, ASmoothSoundAcrossBlocksIsLeftAsItIs) {
    Declicker declicker(kRate, 1);
    std::vector<float> wave(4096);
    for (size_t i = 0; i < wave.size(); ++i)
        wave[i] = 0.5f * std::sin(2 * kPi * 440.0f * float(i) / kRate);
    std::vector<float> out = wave;
    declicker.process(out.data(), 64);  // the wave starts at 0: nothing to ease in
    for (size_t at = 64; at < out.size(); at += 512)
        declicker.process(out.data() + at, std::min<size_t>(512, out.size() - at));
    // The wave itself moves by up to 0.5 * 2 * pi * 440 / 44100, about 0.031 a frame. The
    // tolerance is far below that, so taking the wave's own slope at a seam for a click would show
    // here.
    for (size_t i = 0; i < wave.size(); ++i)
        ASSERT_NEAR(out[i], wave[i], 2e-3f) << "frame " << i;
}

TEST(Declicker, TheLastBlockFadesOutToSilence) {
    Declicker declicker(kRate, 1);
    std::vector<float> loud(512, 0.7f);
    declicker.process(loud.data(), loud.size());
    std::vector<float> last(512, 0.7f);
    declicker.fadeOut(last.data(), last.size());
    EXPECT_LT(largestStep(last, 1, 0.7f), 0.01f);
    // Exactly zero, not nearly: whatever remained would be a step once the output stops.
    EXPECT_EQ(last.back(), 0.0f);
}

std::shared_ptr<const engine::AudioClip> toneClip() {
    engine::PcmData pcm;
    pcm.sampleRate = kRate;
    pcm.channels = 1;
    pcm.bitsPerSample = 16;
    // 4410 frames hold 44 whole waves of 440 Hz, so the end runs on into the start without a step
    // when the clip repeats.
    for (int i = 0; i < kRate / 10; ++i)
        pcm.samples.push_back(0.5f * std::sin(2 * kPi * 440.0f * float(i) / kRate));
    return std::make_shared<const engine::AudioClip>("Tone", std::move(pcm));
}

class DummyDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // Copied into a string because setenv may invalidate the pointer getenv returned. An empty
        // optional means the variable was not set, which TearDown restores by unsetting it.
        if (driver) oldDriver_ = driver;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        if (oldDriver_)
            setenv("SDL_AUDIODRIVER", oldDriver_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

    // Waits until the device pulled `frames` more frames.
    static bool pulledMore(const SdlAudioOutput& output, uint64_t frames) {
        // The count starts at the call, so what was pulled earlier does not shorten the wait. The
        // deadline turns a device that stopped pulling into a failure instead of a hang.
        const uint64_t from = output.framesPulled();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (output.framesPulled() < from + frames) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    std::optional<std::string> oldDriver_;
};

TEST_F(DummyDevice, TheDevicePullsTheMixerAndSoundsWhatPlays) {
    // Deliberately not a stereo format, so that the check on channels() can tell that opening
    // changed the mixer. The output is declared after the mixer and so goes first, even when an
    // ASSERT leaves the test early.
    engine::AudioMixer mixer(22050, 1);
    std::unique_ptr<SdlAudioOutput> output;
    ASSERT_EQ(SdlAudioOutput::open(mixer, output), "");
    EXPECT_EQ(mixer.channels(), 2) << "the mixer writes the device's format";
    ASSERT_TRUE(pulledMore(*output, 2048));
    // This reading is dropped so that the next one covers only the pulls after it.
    output->takePeak();
    ASSERT_TRUE(pulledMore(*output, 2048));
    EXPECT_EQ(output->takePeak(), 0.0f) << "nothing plays";

    const engine::VoiceId voice = mixer.start(toneClip(), {1.0f, true, false, false});
    ASSERT_TRUE(pulledMore(*output, 4096));
    EXPECT_GT(output->takePeak(), 0.3f);
    // Game-thread changes while the device pulls: the mixer takes them between two pulls.
    for (int i = 0; i < 200; ++i)
        mixer.configure(voice, {float(i % 2), true, false, false});
    // The loop above ended on i = 199, a volume of 1, and the master volume is 1 as well, so the
    // silence below can come only from the pause.
    mixer.setMaster(1.0f, true);
    ASSERT_TRUE(pulledMore(*output, 4096));
    output->takePeak();
    ASSERT_TRUE(pulledMore(*output, 2048));
    EXPECT_EQ(output->takePeak(), 0.0f) << "the listener's pause silences";
    EXPECT_TRUE(mixer.isActive(voice)) << "and holds the sound";
    output.reset();
}

TEST_F(DummyDevice, NoDeviceIsSaidInOneLine) {
    // Replaces the dummy driver chosen in SetUp; TearDown still restores what was set before the
    // test.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::AudioMixer mixer;
    std::unique_ptr<SdlAudioOutput> output;
    const std::string why = SdlAudioOutput::open(mixer, output);
    // rfind with position 0 can match only at the start, so this checks the message's beginning.
    EXPECT_EQ(why.rfind("no audio device", 0), 0u) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos);
    EXPECT_EQ(output, nullptr);
}

}  // namespace
}  // namespace app
