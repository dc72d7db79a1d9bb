/*
 * Turns a car's speed and throttle into the pitch and volume of an audio source. start finds the
 * source on the same object and sets it to idle; update then eases the revs toward a goal each
 * frame and passes them on through sound. Without a source update does nothing, and without a car
 * the goal is zero revs.
 */
#include "kits/vehicle/engine_sound.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/scalar.h"

namespace kits {

void describe(engine::Type<EngineSound>& t) {
    using S = EngineSound;
    t.field("car", &S::car)
        .field("idlePitch", &S::idlePitch)
        .field("topPitch", &S::topPitch)
        .field("idleVolume", &S::idleVolume)
        .field("topVolume", &S::topVolume)
        .field("throttleRevs", &S::throttleRevs)
        .field("revRate", &S::revRate)
        .field("revs", &S::revs_);
}

void EngineSound::start() {
    source_ = engine::Ref<engine::AudioSource>(gameObject().getComponent<engine::AudioSource>());
    if (!source_) {
        engine::log().warning(
            fmt::format("EngineSound on {}: no AudioSource on this object; the engine is silent",
                        gameObject().path()));
        return;
    }
    if (!car)
        engine::log().warning(
            fmt::format("EngineSound on {}: no car set; the engine idles", gameObject().path()));
    // Set before play, so the clip doesn't begin at the source's own pitch and volume.
    sound(0);
    if (!source_->isPlaying()) source_->play();
}

void EngineSound::update() {
    if (!source_) return;
    const CarController* c = car.get();
    const float throttle = c ? std::min(std::abs(c->throttle()), 1.0f) : 0.0f;
    // A top speed of zero or less would break the division, so road speed then adds no revs.
    // Backing up counts like driving forward.
    const float roadRevs =
        c && c->maxSpeedKmh > 0 ? std::abs(c->speedKmh()) / c->maxSpeedKmh : 0.0f;
    // At 30 of 60 km/h with full throttle and throttleRevs 0.35 the goal is 0.5 + 0.35 = 0.85.
    const float goal = engine::clamp01(roadRevs + throttleRevs * throttle);
    // The clamp stops long frames from overshooting: at revRate 4 a 0.5 s frame would give a share
    // of 2, but lands on the goal instead.
    revs_ += (goal - revs_) * engine::clamp01(engine::Time::deltaTime() * revRate);
    sound(throttle);
}

void EngineSound::sound(float throttle) {
    source_->setPitch(idlePitch + (topPitch - idlePitch) * revs_);
    // Half the loudness follows the revs, half the throttle: a car that coasts quietens.
    source_->setVolume(idleVolume + (topVolume - idleVolume) * (0.5f * revs_ + 0.5f * throttle));
}

}  // namespace kits
