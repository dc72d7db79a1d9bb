/*
 * Eases a camera rig toward a point behind and above its target car, then turns it toward the car.
 * Each late update computes the goal, stores the car's level heading, moves the rig and aims it
 * last. The stored heading feeds back into the goal and the look point whenever the car has no
 * usable heading.
 */
#include "kits/vehicle/driving_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"

namespace kits {

engine::Ref<DrivingCamera> DrivingCamera::instance;

namespace {

// A car pointing straight up or down has no heading of its own; the last one stays.
constexpr float kLevelEnough = 1e-3f;

}  // namespace

engine::Vec3 DrivingCamera::levelHeading(const CarController& car) const {
    engine::Vec3 heading = car.transform().forward();
    heading.y = 0;
    // Levelling a near-vertical forward leaves almost no length to normalize, so the heading
    // stored by the last late update is returned instead.
    return engine::length(heading) > kLevelEnough ? engine::normalized(heading) : heading_;
}

engine::Vec3 DrivingCamera::goal() const {
    const CarController* car = target.get();
    if (!car) return transform().position();
    return car->transform().position() - levelHeading(*car) * thirdPersonDistance +
           engine::Vec3::up() * thirdPersonHeight;
}

engine::Vec3 DrivingCamera::lookPoint() const {
    const CarController* car = target.get();
    if (!car) return transform().position() + transform().forward();
    return car->transform().position() + levelHeading(*car) * lookAhead +
           engine::Vec3::up() * lookHeight;
}

void DrivingCamera::onEnable() {
    instance = engine::Ref<DrivingCamera>(*this);
}

void DrivingCamera::lateUpdate() {
    const CarController* car = target.get();
    if (!car) return;
    const engine::Vec3 to = goal();
    heading_ = levelHeading(*car);

    engine::Transform& rig = transform();
    // The id is kept while there is no target, so taking up the same car again eases back; only a
    // different car makes the rig jump.
    if (target.id() != placedFor_) {
        placedFor_ = target.id();
        rig.setPosition(to);
    } else {
        // With sharpness 5 and a 0.02 s frame the share is 1 - exp(-0.1), about 0.095. A negative
        // sharpness counts as 0, which holds the rig still instead of pushing it away from the
        // goal.
        const float share =
            1 - std::exp(-std::max(0.0f, followSharpness) * engine::Time::deltaTime());
        rig.setPosition(engine::lerp(rig.position(), to, share));
    }
    // Aimed from the position just set, so the view matches this frame's place.
    rig.setRotation(engine::lookRotation(lookPoint() - rig.position()));
}

void describe(engine::Type<DrivingCamera>& t) {
    t.field("target", &DrivingCamera::target)
        .field("thirdPersonDistance", &DrivingCamera::thirdPersonDistance)
        .field("thirdPersonHeight", &DrivingCamera::thirdPersonHeight)
        .field("followSharpness", &DrivingCamera::followSharpness)
        .field("lookAhead", &DrivingCamera::lookAhead)
        .field("lookHeight", &DrivingCamera::lookHeight)
        .operation("Detach", &DrivingCamera::detach);
}

}  // namespace kits
