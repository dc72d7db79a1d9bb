// The engine sound heard through the runtime's mixer: what 4 s of full throttle and 4 s of
// coasting put out differ, the engine idles at rest, and its pitch and loudness rise with the
// revs and the throttle.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_ref.h"
#include "kits/vehicle/engine_sound.h"
#include "vehicle_fixture.h"

namespace kits::test {
namespace {

// Keeps everything the mixer puts out, frame by frame, as a device would have played it.
class RecordingOutput final : public engine::AudioOutput {
  public:
    explicit RecordingOutput(std::vector<float>& samples) : samples_(samples) {}
    void frameEnded(engine::AudioMixer& mixer, double seconds) override {
        const auto frames = size_t(std::lround(seconds * mixer.sampleRate()));
        const size_t at = samples_.size();
        samples_.resize(at + frames * size_t(mixer.channels()));
        mixer.mix(samples_.data() + at, frames);
    }

  private:
    std::vector<float>& samples_;
};

// A bus with its engine: a child object with the looping engine clip and the engine sound.
class EngineWorld : public VehicleWorld {
  public:
    EngineWorld() {
        runtime.audio().mixer().setFormat(22050, 1);
        engine::GameObject& engineObject = runtime.createObject("Engine");
        engineObject.setActive(false);
        engineObject.transform().setParent(&bus().transform());
        source = &engineObject.addComponent<engine::AudioSource>();
        source->clip = engine::ClipRef::named("EngineLoop");
        source->setLoop(true);
        sound = &engineObject.addComponent<EngineSound>();
        sound->car = engine::Ref<CarController>(car);
        engineObject.setActive(true);
        settle();
    }
    // The mixer's output over `s` seconds of frames.
    std::vector<float> record(float s) {
        std::vector<float> samples;
        runtime.audio().setOutput(std::make_unique<RecordingOutput>(samples));
        seconds(s);
        runtime.audio().setOutput(nullptr);
        return samples;
    }

    engine::AudioSource* source = nullptr;
    EngineSound* sound = nullptr;
};

float rms(const std::vector<float>& samples, size_t from) {
    double sum = 0;
    for (size_t i = from; i < samples.size(); ++i)
        sum += double(samples[i]) * samples[i];
    return float(std::sqrt(sum / double(samples.size() - from)));
}

TEST(EngineSound, FullThrottleAndCoastingSoundDifferent) {
    EngineWorld idle;
    ASSERT_TRUE(idle.source->clip) << "the engine clip is in assets/audio";
    ASSERT_TRUE(idle.source->isPlaying()) << "the engine starts with the bus";
    // Settled on its springs, the bus still creeps a little.
    EXPECT_NEAR(idle.source->pitch(), idle.sound->idlePitch, 0.01f) << "standing: idle";
    EXPECT_NEAR(idle.source->volume(), idle.sound->idleVolume, 0.01f);

    EngineWorld driven;
    driven.car->setInput(1, 0, 0);
    const std::vector<float> full = driven.record(4);
    const float fullPitch = driven.source->pitch();
    const float fullVolume = driven.source->volume();
    const std::vector<float> coasting = idle.record(4);

    ASSERT_EQ(full.size(), coasting.size());
    ASSERT_EQ(full.size(), size_t(4 * 22050));
    EXPECT_NE(full, coasting);
    EXPECT_GT(driven.car->speedKmh(), 10) << "the bus got going";
    EXPECT_GT(fullPitch, idle.source->pitch() + 0.3f);
    EXPECT_GT(fullVolume, idle.source->volume() + 0.3f);
    // Over the last second the engine under throttle is louder in the mix itself.
    EXPECT_GT(rms(full, 3 * 22050), 1.5f * rms(coasting, 3 * 22050));

    // Letting go of the throttle at speed: the revs and the loudness fall back.
    driven.car->setInput(0, 0, 0);
    driven.seconds(1);
    EXPECT_LT(driven.source->volume(), fullVolume);
    EXPECT_LT(driven.source->pitch(), fullPitch);
    EXPECT_GT(driven.source->pitch(), idle.source->pitch()) << "still rolling: above idle";
}

TEST(EngineSound, ThrottleAtAStandstillRevsTheEngine) {
    EngineWorld held;
    held.car->setInput(1, 0, 1);  // full throttle against the brake
    held.seconds(2);
    EXPECT_NEAR(held.sound->revs(), held.sound->throttleRevs, 0.1f);
    EXPECT_GT(held.source->pitch(), held.sound->idlePitch);
}

TEST(EngineSound, WithoutACarItIdlesAndSaysSo) {
    engine::log().setEcho(false);
    VehicleWorld world;
    engine::GameObject& engineObject = world.runtime.createObject("Engine");
    auto& source = engineObject.addComponent<engine::AudioSource>();
    source.clip = engine::ClipRef::named("EngineLoop");
    source.setLoop(true);
    engineObject.addComponent<EngineSound>();
    world.seconds(1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.pitch(), 0.7f);
    bool warned = false;
    for (const engine::LogLine& line : engine::log().lines())
        warned |= line.text == "EngineSound on /Engine: no car set; the engine idles";
    EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace kits::test
