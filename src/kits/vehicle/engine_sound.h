#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"
#include "kits/vehicle/car_controller.h"

namespace kits {

// The engine of a car, heard from it: the looping clip of this object's audio source, its pitch
// and volume set every frame from the engine's revs and the throttle. The revs follow the road
// speed's share of the top speed, raised by the throttle (the engine revs under throttle even
// while the wheels hold the car back), so a car standing with no throttle idles.
class EngineSound final : public engine::Component {
  public:
    engine::Ref<CarController> car;
    float idlePitch = 0.7f;  // at rest
    float topPitch = 1.9f;   // at full revs
    float idleVolume = 0.3f;
    float topVolume = 0.9f;
    float throttleRevs = 0.35f;  // revs the throttle alone gives, as a share of full revs
    float revRate = 4;           // how fast the revs follow, per second

    // 0 at idle, 1 at full revs.
    [[nodiscard]] float revs() const { return revs_; }

    void start() override;
    void update() override;

  private:
    friend void describe(engine::Type<EngineSound>& t);

    // Sets the source from the revs and the throttle.
    void sound(float throttle);

    engine::Ref<engine::AudioSource> source_;
    float revs_ = 0;
};

void describe(engine::Type<EngineSound>& t);

}  // namespace kits
