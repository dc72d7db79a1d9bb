/*
 * Turns touches on a round on-screen wheel into an angle in degrees, and that angle into a
 * steering value from -1 to 1. The state in hold_ decides who moves the wheel in a step: a hand
 * set by holdAt freezes it, a finger drags it through follow, and with no hold it is either taken
 * by a new touch or turns back towards 0. Dragging adds up changes in the finger's angle, so
 * takeHold has to record fingerAngle_ before follow first uses it.
 */
#include "kits/vehicle/steering_wheel_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/scalar.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"

namespace kits {

namespace {

// Closer to the centre than this share of the radius, a finger's angle is too unsteady to
// turn the wheel by.
constexpr float kSteadyShare = 0.1f;

}  // namespace

void SteeringWheelControls::holdAt(float degrees) {
    hold_ = Hold::Hand;
    const float limit = std::max(0.0f, maxAngle);
    // std::clamp would let a NaN through, so any value that is not finite centres the wheel,
    // infinity included. With maxAngle 180, 250 becomes 180.
    angle_ = std::isfinite(degrees) ? std::clamp(degrees, -limit, limit) : 0.0f;
}

void SteeringWheelControls::releaseWheel() {
    hold_ = Hold::None;
}

float SteeringWheelControls::steering() const {
    // The clamp matters when maxAngle is lowered after the wheel was turned: an angle of 180
    // against a new maxAngle of 90 gives 1, not 2.
    return maxAngle > 0 ? std::clamp(angle_ / maxAngle, -1.0f, 1.0f) : 0.0f;
}

engine::Vec2 SteeringWheelControls::centre() const {
    if (gameObject().getComponent<engine::UIRect>())
        return engine::canvasBox(gameObject()).center();
    return {centerX, centerY};
}

bool SteeringWheelControls::onWheel(engine::Vec2 point) const {
    return engine::distance(point, centre()) <= radius;
}

void SteeringWheelControls::follow(engine::Vec2 point) {
    const engine::Vec2 arm = point - centre();
    // Returning before fingerAngle_ is updated makes the next steady point measure its change from
    // the last steady one.
    if (engine::length(arm) < kSteadyShare * radius) return;
    const float fingerAngle = std::atan2(arm.y, arm.x) * engine::kRad2Deg;
    const float limit = std::max(0.0f, maxAngle);
    // Counter-clockwise finger motion turns the wheel left.
    angle_ = std::clamp(angle_ - engine::deltaAngle(fingerAngle_, fingerAngle), -limit, limit);
    // Stored even when the wheel is at its stop, so a finger that reverses there turns it back at
    // once.
    fingerAngle_ = fingerAngle;
}

void SteeringWheelControls::step() {
    if (hold_ == Hold::Hand) return;
    const engine::Input& input = runtime().input();
    if (hold_ == Hold::Finger) {
        const engine::Touch* touch = input.findTouch(finger_);
        if (touch && touch->isDown())
            follow(touch->position);
        else
            hold_ = Hold::None;
    }
    // A wheel that is not on screen cannot be taken hold of.
    if (hold_ == Hold::None && !(selected() && takeHold(input)))
        angle_ = engine::moveTowards(
            angle_, 0.0f, std::max(0.0f, returnSpeed) * engine::Time::unscaledDeltaTime());
}

bool SteeringWheelControls::takeHold(const engine::Input& input) {
    for (const engine::Touch& touch : input.touches()) {
        if (touch.phase != engine::TouchPhase::Began || !onWheel(touch.position)) continue;
        hold_ = Hold::Finger;
        finger_ = touch.fingerId;
        const engine::Vec2 arm = touch.position - centre();
        // Only the finger's angle is recorded; angle_ stays, so the wheel does not jump when
        // taken.
        fingerAngle_ = std::atan2(arm.y, arm.x) * engine::kRad2Deg;
        return true;
    }
    return false;
}

void describe(engine::Type<SteeringWheelControls>& t) {
    t.base<MobileControls>()
        .field("centerX", &SteeringWheelControls::centerX)
        .field("centerY", &SteeringWheelControls::centerY)
        .field("radius", &SteeringWheelControls::radius)
        .field("maxAngle", &SteeringWheelControls::maxAngle)
        .field("returnSpeed", &SteeringWheelControls::returnSpeed)
        .operation("HoldWheel", &SteeringWheelControls::holdAt)
        .operation("ReleaseWheel", &SteeringWheelControls::releaseWheel);
}

}  // namespace kits
