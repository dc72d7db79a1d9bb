/*
 * Runs a sequence on each enabling that moves the object to a new random offset every frame until
 * the time is up, then puts it back.
 */
#include "game/scene/cam_shake.h"

#include "engine/core/random_source.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void CamShake::awake() {
    originalPosition = transform().localPosition();
}

void CamShake::onEnable() {
    startSequence(jolt());
}

void CamShake::onDisable() {
    // This also covers a jolt cut short before its own last line.
    transform().setLocalPosition(originalPosition);
}

engine::Sequence CamShake::jolt() {
    const engine::Vec3 start = transform().localPosition();
    float elapsed = 0;
    while (elapsed < jerkDuration) {
        engine::Random& random = engine::RandomSource::of(runtime());
        const float a = random.range(-jerkIntensity, jerkIntensity);
        const float b = random.range(-jerkIntensity, jerkIntensity);
        // The offset is added to the fixed start, not to the current position, so the jolts cannot
        // add up to a drift.
        transform().setLocalPosition(start + engine::Vec3{a, b, 0});
        elapsed += engine::Time::deltaTime();
        co_await engine::nextFrame();
    }
    transform().setLocalPosition(start);
}

void describe(engine::Type<CamShake>& t) {
    t.field("jerkIntensity", &CamShake::jerkIntensity)
        .field("jerkDuration", &CamShake::jerkDuration)
        .field("originalPosition", &CamShake::originalPosition);
}

}  // namespace game
