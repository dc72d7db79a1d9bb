/*
 * Checks the samples that come out of mixing: resampling, channel layout, loops, pitch, volume,
 * clamping and pauses, and that the way a clip stores its samples does not change the sound. Most
 * tests start voices on a mixer of their own, pull frames through mixed() and compare them with
 * values worked out by hand. The ListenerMix tests go through a runtime instead, so that the
 * source and the listener take part. A voice moves on with the frames that are mixed or advanced,
 * so a call continues where the one before it stopped, and the order of calls in a test matters.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/asset_directory.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

// Samples are interleaved, so two samples with two channels make one frame. The depth of 16 bits
// lets the clip keep 16-bit steps when the values fit them exactly; values such as 0.1 do not, and
// stay floats.
std::shared_ptr<const AudioClip> clipOf(std::vector<float> samples, int channels = 1,
                                        int sampleRate = 22050) {
    PcmData pcm;
    pcm.sampleRate = sampleRate;
    pcm.channels = channels;
    pcm.bitsPerSample = 16;
    pcm.samples = std::move(samples);
    return std::make_shared<const AudioClip>("Test", std::move(pcm));
}

std::vector<float> mixed(AudioMixer& mixer, size_t frames) {
    // The filler lies far outside the range of a mix, so a sample that mix() failed to write would
    // show up in the comparison.
    std::vector<float> out(frames * size_t(mixer.channels()), -7.0f);
    mixer.mix(out.data(), frames);
    return out;
}

using Samples = std::vector<float>;

TEST(AudioMixer, ResamplesLinearlyAndFeedsMonoToBothChannels) {
    AudioMixer mixer(44100, 2);
    // The clip is read at 0, 0.5, 1, 1.5 and 2. At 1.5 the value is halfway between the last
    // sample, 0.5, and silence, which gives 0.25.
    mixer.start(clipOf({0.0f, 0.5f}), {});
    // Half a clip frame per output frame; after the last clip frame comes silence.
    EXPECT_EQ(mixed(mixer, 5), (Samples{0, 0, 0.25f, 0.25f, 0.5f, 0.5f, 0.25f, 0.25f, 0, 0}));
    EXPECT_EQ(mixer.activeCount(), 0u);
}

TEST(AudioMixer, StereoClipsKeepTheirSidesAndAreAveragedForMono) {
    AudioMixer stereo(22050, 2);
    stereo.start(clipOf({0.5f, -0.25f}, 2), {});
    EXPECT_EQ(mixed(stereo, 1), (Samples{0.5f, -0.25f}));

    AudioMixer mono(22050, 1);
    mono.start(clipOf({0.5f, -0.25f}, 2), {});
    // (0.5 - 0.25) / 2 = 0.125.
    EXPECT_EQ(mixed(mono, 1), (Samples{0.125f}));
}

TEST(AudioMixer, ALoopWrapsToItsStartAndAOneOffEndsOnTime) {
    AudioMixer mixer(22050, 1);
    const VoiceId loop = mixer.start(clipOf({0.1f, 0.2f, 0.3f}), {.loop = true});
    // Seven frames are two rounds of three and one more, so the loop wraps twice within a single
    // call.
    EXPECT_EQ(mixed(mixer, 7), (Samples{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f}));
    EXPECT_TRUE(mixer.isActive(loop));

    const VoiceId once = mixer.start(clipOf({0.25f, 0.25f}), {});
    // Stopped before the next mix, so that the one-off is heard alone.
    mixer.stop(loop);
    EXPECT_EQ(mixed(mixer, 3), (Samples{0.25f, 0.25f, 0}));
    EXPECT_FALSE(mixer.isActive(once));

    // Advancing without output ends and wraps voices just the same.
    const VoiceId silentLoop = mixer.start(clipOf({0.1f, 0.2f, 0.3f}), {.loop = true});
    const VoiceId silentOnce = mixer.start(clipOf({0.1f, 0.2f, 0.3f}), {});
    mixer.advance(4);
    EXPECT_FALSE(mixer.isActive(silentOnce));
    // Four frames into a three-frame loop is frame 1, and position() counts in seconds, hence the
    // division by the rate.
    EXPECT_DOUBLE_EQ(*mixer.position(silentLoop), 1.0 / 22050);
}

TEST(AudioMixer, VoicesAddUpAndTheSumIsClamped) {
    AudioMixer mixer(22050, 1);
    mixer.start(clipOf({0.5f, 0.5f}), {.volume = 0.5f});
    // This voice and the paused one are both at full volume, so either would change the sum of
    // 0.25 if it were let through.
    mixer.start(clipOf({0.5f, 0.5f}), {.volume = 1, .mute = true});
    const VoiceId held = mixer.start(clipOf({0.5f, 0.5f}), {.paused = true});
    EXPECT_EQ(mixed(mixer, 1), (Samples{0.25f}));
    EXPECT_DOUBLE_EQ(*mixer.position(held), 0.0) << "a paused voice stands still";

    mixer.start(clipOf({0.9f}), {});
    // Settings left out take their defaults, so this also lifts the pause. The sum is then 0.25
    // from the first voice, 0.5 from this one and 0.9 from the new one: 1.65, clamped to 1.
    mixer.configure(held, {.volume = 1});
    EXPECT_EQ(mixed(mixer, 1), (Samples{1.0f}));
}

TEST(AudioMixer, PitchScalesTheRateAtWhichAVoiceReadsItsClip) {
    AudioMixer mixer(22050, 1);
    // The clip is read at 0, 2 and 4; the next position, 6, is past its five frames, so the voice
    // is over.
    const VoiceId fast = mixer.start(clipOf({0.0f, 0.1f, 0.2f, 0.3f, 0.4f}), {.pitch = 2});
    EXPECT_EQ(mixed(mixer, 3), (Samples{0.0f, 0.2f, 0.4f})) << "an octave up: every other frame";
    EXPECT_FALSE(mixer.isActive(fast)) << "and done in half the time";

    const VoiceId slow = mixer.start(clipOf({0.0f, 0.4f}), {.pitch = 0.5f, .loop = true});
    EXPECT_EQ(mixed(mixer, 3), (Samples{0.0f, 0.2f, 0.4f}));
    // A new pitch applies from the next frame on, from where the voice is.
    mixer.configure(slow, {.pitch = 1, .loop = true});
    // The voice stands at 1.5, halfway between the last sample, 0.4, and the first, 0, because a
    // loop blends across its seam: 0.2. One frame on, 2.5 wraps to 0.5, which is 0.2 again.
    EXPECT_EQ(mixed(mixer, 2), (Samples{0.2f, 0.2f}));
    mixer.stop(slow);

    struct Case {
        float asked;
        double step;  // clip frames read per output frame
    };
    // Pitch is held between 0.1 and 4. A NaN compares false with both bounds, so it has its own
    // outcome, a pitch of 1.
    for (const Case& c : {Case{100, 4}, Case{0, 0.1}, Case{-3, 0.1}, Case{std::nanf(""), 1}}) {
        SCOPED_TRACE(c.asked);
        // At the highest step ten output frames read 40 clip frames, so with 100 the voice is
        // still there when its position is asked for.
        const VoiceId v = mixer.start(clipOf(Samples(100, 0.5f)), {.pitch = c.asked});
        mixer.advance(10);
        EXPECT_NEAR(*mixer.position(v) * 22050, 10 * c.step, 1e-6);
        mixer.stop(v);
    }
}

TEST(AudioMixer, RefusesFormatsItCannotWrite) {
    // The constructor cannot report a refusal, so a bad rate and channel count fall back to the
    // defaults, while setFormat() returns false.
    AudioMixer mixer(0, 5);
    EXPECT_EQ(mixer.sampleRate(), AudioMixer::kDefaultSampleRate);
    EXPECT_EQ(mixer.channels(), AudioMixer::kDefaultChannels);
    EXPECT_FALSE(mixer.setFormat(48000, 3));
    EXPECT_TRUE(mixer.setFormat(48000, 1));
    EXPECT_EQ(mixer.sampleRate(), 48000);
    EXPECT_EQ(mixer.start(clipOf({}), {}), 0u) << "an empty clip makes no voice";
}

// Clips read from files keep 16-bit steps; mixing them must give exactly what mixing their
// decoded floats gives, for every committed clip and for the extremes of both file depths.
TEST(AudioMixer, ClipsHeldAsStepsMixLikeTheirFloats) {
    struct Source {
        std::string name;
        PcmData pcm;
    };
    std::vector<Source> sources;
    for (const auto& entry : std::filesystem::directory_iterator(audioDirectory())) {
        if (entry.path().extension() != ".wav") continue;
        WavResult read = readWavFile(entry.path());
        ASSERT_TRUE(read.pcm) << read.error;
        sources.push_back({entry.path().stem().string(), std::move(*read.pcm)});
    }
    // Without this, a wrong or empty folder would let the comparison pass with next to nothing
    // compared.
    ASSERT_GE(sources.size(), 10u);
    const std::vector<uint8_t> eightBit = {0, 1, 127, 128, 129, 200, 254, 255};
    PcmData bytes{11025, 2, 8, {}};
    // Byte 128 is silence, 0 becomes -1 and 255 becomes 127/128. On the 16-bit scale these are
    // multiples of 256, so they can be kept as steps without loss.
    for (uint8_t b : eightBit)
        bytes.samples.push_back((float(b) - 128.0f) / 128.0f);
    sources.push_back({"eight-bit stereo", bytes});
    PcmData words{44100, 2, 16, {}};
    // Both ends of the range are included: -32768 becomes exactly -1, while 32767 stays just below
    // 1.
    for (int s : {-32768, -32767, -1, 0, 1, 12345, 32766, 32767})
        words.samples.push_back(float(int16_t(s)) / 32768.0f);
    sources.push_back({"sixteen-bit stereo", words});

    struct Output {
        int rate;
        int channels;
        VoiceSettings settings;
    };
    const Output outputs[] = {{44100, 2, {}},
                              {22050, 1, {.volume = 0.7f, .pitch = 1.37f}},
                              {48000, 2, {.pitch = 0.61f, .loop = true}}};
    for (const Source& source : sources) {
        SCOPED_TRACE(source.name);
        PcmData asFloats = source.pcm;
        // A depth of 0 makes the clip keep its floats. Otherwise both clips would hold steps and
        // the test would compare a thing with itself.
        asFloats.bitsPerSample = 0;
        const auto floats = std::make_shared<const AudioClip>(source.name, asFloats);
        const auto steps = std::make_shared<const AudioClip>(source.name, source.pcm);
        ASSERT_TRUE(floats->steps().empty());
        // Two bytes per sample, for eight-bit sources too. This also proves that the second clip
        // did not fall back to floats.
        EXPECT_EQ(steps->sampleBytes(), source.pcm.samples.size() * sizeof(int16_t));
        for (const Output& output : outputs) {
            AudioMixer before(output.rate, output.channels);
            AudioMixer after(output.rate, output.channels);
            before.start(floats, output.settings);
            after.start(steps, output.settings);
            // A 22050 Hz clip at 44100 Hz ends after twice its frame count, so three times goes
            // past the end. The cap limits the work for long clips.
            const size_t frames = std::min<size_t>(steps->frameCount() * 3, 30000);
            // The comparison is exact, with no tolerance for rounding.
            EXPECT_EQ(mixed(after, frames), mixed(before, frames)) << output.rate;
        }
    }
}

// A clip held for its length only plays as long as the same clip with its samples, silent.
TEST(AudioMixer, ALengthOnlyClipPlaysAsLongAndSilent) {
    // Three stereo frames. The first is not silent, so the check that the kept clip can be heard
    // has something to find.
    PcmData pcm{22050, 2, 16, {0.5f, -0.5f, 0.25f, 0.25f, -0.125f, 0.5f}};
    const auto kept = std::make_shared<const AudioClip>("Kept", pcm);
    const auto lengthOnly =
        std::make_shared<const AudioClip>("Length", pcm, ClipSamples::LengthOnly);
    EXPECT_FALSE(lengthOnly->hasSamples());
    EXPECT_EQ(lengthOnly->sampleBytes(), 0u);
    EXPECT_EQ(lengthOnly->frameCount(), kept->frameCount());
    EXPECT_EQ(lengthOnly->length(), kept->length());
    for (const VoiceSettings settings :
         {VoiceSettings{}, VoiceSettings{.pitch = 0.7f}, VoiceSettings{.loop = true}}) {
        AudioMixer withSamples(44100, 2);
        AudioMixer without(44100, 2);
        withSamples.start(kept, settings);
        without.start(lengthOnly, settings);
        EXPECT_NE(mixed(withSamples, 1), (Samples{0, 0}));
        EXPECT_EQ(mixed(without, 1), (Samples{0, 0}));
        // Mixed frame by frame so that both voices must end on the same one. Three clip frames at
        // half speed last six output frames, and about nine at pitch 0.7, so both ends fall within
        // the twelve; the loop goes on.
        for (int frame = 1; frame < 12; ++frame) {
            // The samples are not needed, but the call is: it keeps this voice level with the
            // silent one.
            static_cast<void>(mixed(withSamples, 1));
            EXPECT_EQ(mixed(without, 1), (Samples{0, 0})) << frame;
            EXPECT_EQ(without.activeCount(), withSamples.activeCount()) << frame;
        }
    }
}

TEST(AudioClips, WhatTheyHoldFollowsTheRunsChoice) {
    AudioClips::clear();
    struct Step {
        ClipSamples hold;
        bool hasSamples;
    };
    // The cache is not cleared between steps, so a changed choice must take effect even though
    // Horn has been loaded before. The repeated step covers a choice that stays the same.
    for (const Step step : {Step{ClipSamples::Kept, true}, Step{ClipSamples::LengthOnly, false},
                            Step{ClipSamples::LengthOnly, false}, Step{ClipSamples::Kept, true}}) {
        AudioClips::holdSamples(step.hold);
        ClipLoad load = AudioClips::load("Horn");
        ASSERT_TRUE(load.clip) << load.error;
        EXPECT_EQ(load.clip->hasSamples(), step.hasSamples);
        EXPECT_GT(load.clip->length(), 0.1);
    }
    // The choice outlives this test, and others need clips with their samples.
    AudioClips::holdSamples(ClipSamples::Kept);
}

TEST(AudioMixer, SamplesThatAreNoStepStayFloats) {
    // 0.5 is step 16384, but 0.1 would be step 3276.8. One such sample is enough to keep the whole
    // clip in floats.
    PcmData pcm{22050, 1, 16, {0.5f, 0.1f}};
    const AudioClip clip("Test", pcm);
    EXPECT_TRUE(clip.steps().empty());
    EXPECT_EQ(std::vector<float>(clip.floats().begin(), clip.floats().end()), pcm.samples);
}

// The runtime's mix: sources at the global listener's volume and pause.
class ListenerMix : public ::testing::Test {
  protected:
    void SetUp() override {
        log().setEcho(false);
        // The same rate and channel count as the clip, so an output sample is a clip sample and no
        // resampling blurs the numbers.
        audio().mixer().setFormat(22050, 1);
        source = &runtime.createObject("Music").addComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = ClipRef(clipOf({0.8f, 0.4f, -0.4f, -0.8f, 0.2f, 0.6f}));
    }
    void TearDown() override { log().setEcho(true); }

    AudioSystem& audio() { return runtime.audio(); }
    // Goes through the audio system rather than straight to the mixer, since the listener's volume
    // and pause are applied on that path. The format is mono, so frames and samples are the same
    // count.
    Samples mix(size_t frames) {
        Samples out(frames, -7.0f);
        audio().mix(out.data(), frames);
        return out;
    }

    Runtime runtime;
    AudioSource* source = nullptr;
};

TEST_F(ListenerMix, TheListenerVolumeScalesEverySample) {
    source->play();
    const Samples full = mix(6);
    EXPECT_EQ(full, (Samples{0.8f, 0.4f, -0.4f, -0.8f, 0.2f, 0.6f}));
    for (float volume : {0.5f, 0.25f, 0.0f}) {
        runtime.listener().setVolume(volume);
        // Mixing six frames used up the whole clip, so it has to be started again for the next
        // volume.
        source->play();
        const Samples scaled = mix(6);
        for (size_t i = 0; i < full.size(); ++i)
            EXPECT_FLOAT_EQ(scaled[i], full[i] * volume) << "volume " << volume << ", sample " << i;
    }
}

TEST_F(ListenerMix, SourceVolumeAndMuteApplyWhilePlaying) {
    source->setLoop(true);
    source->play();
    source->setVolume(0.5f);
    EXPECT_EQ(mix(2), (Samples{0.4f, 0.2f}));
    source->setMute(true);
    EXPECT_EQ(mix(2), (Samples{0, 0}));
    source->setMute(false);
    runtime.listener().setVolume(0.5f);
    // The muted voice kept moving through the third and fourth samples, so this starts at the
    // fifth: 0.2 * 0.5 * 0.5 = 0.05, then 0.6 * 0.25 = 0.15.
    EXPECT_EQ(mix(2), (Samples{0.05f, 0.15f}));
}

TEST_F(ListenerMix, TheListenerPauseSilencesAndHoldsTheMix) {
    source->play();
    EXPECT_EQ(mix(2), (Samples{0.8f, 0.4f}));
    runtime.listener().setPaused(true);
    EXPECT_EQ(mix(3), (Samples{0, 0, 0}));
    // A runtime frame during the pause must not move the voice either.
    runtime.frame();
    runtime.listener().setPaused(false);
    EXPECT_EQ(mix(4), (Samples{-0.4f, -0.8f, 0.2f, 0.6f})) << "it goes on where it was held";
}

TEST_F(ListenerMix, AHeadlessRunMovesSoundsOnByEachFrame) {
    // The cast throws if the runtime has another kind of output, which fails the test instead of
    // counting nothing.
    auto& output = dynamic_cast<HeadlessAudioOutput&>(audio().output());
    source->setLoop(true);
    source->play();
    runtime.frame(0.1);
    runtime.frame(0.1);
    // 0.1 seconds at 22050 Hz is 2205 frames, twice over.
    EXPECT_EQ(output.framesAdvanced(), 4410u);
    runtime.listener().setPaused(true);
    runtime.frame(0.1);
    EXPECT_EQ(output.framesAdvanced(), 4410u);
}

}  // namespace
}  // namespace engine
