/*
 * Keeps only a play flag and a start time, and works out the rest from the runtime clock when
 * asked, so nothing here needs a per-frame update. A non-looping system that has run out keeps its
 * flag set, and time() goes on counting until stop() or a new play().
 */
#include "engine/render/particle_system.h"

#include "engine/core/runtime.h"
#include "engine/reflect/type.h"

namespace engine {

void ParticleSystem::onEnable() {
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    stop();
}

void ParticleSystem::play() {
    if (!isLive()) return;
    playing_ = true;
    startedAt_ = runtime().clock().time;
}

void ParticleSystem::stop() {
    playing_ = false;
}

double ParticleSystem::time() const {
    return playing_ ? runtime().clock().time - startedAt_ : 0.0;
}

bool ParticleSystem::isPlaying() const {
    // With duration 5 and startLifetime 5 this turns false at second 10, while isEmitting() does
    // at 5.
    return playing_ && (looping || time() < double(duration) + double(startLifetime));
}

bool ParticleSystem::isEmitting() const {
    return playing_ && emissionEnabled && (looping || time() < double(duration));
}

void describe(Type<ParticleSystem>& t) {
    t.field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("looping", &ParticleSystem::looping)
        .field("duration", &ParticleSystem::duration)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .field("rateOverTime", &ParticleSystem::rateOverTime);
}

}  // namespace engine
