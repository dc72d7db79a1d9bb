/*
 * Turns on-screen buttons, press flags and device tilt into the pedals and steering of one frame.
 * update() runs the scheme's step first and then, if the scheme is selected, sends pedals() to
 * PlayerInput; pedals() gets its steering from the derived class.
 */
#include "kits/vehicle/mobile_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace kits {

namespace {

bool down(bool pressed, const engine::Ref<HoldButton>& button) {
    return pressed || (button && button->held());
}

}  // namespace

PlayerPedals MobileControls::pedals() const {
    PlayerPedals p;
    p.accelerate = down(accelerate_, accelerateButton) ? 1.0f : 0.0f;
    p.brake = down(brake_, brakeButton) ? 1.0f : 0.0f;
    p.steer = steering();
    return p;
}

// The step runs for unselected schemes too, so their state keeps moving, and it runs before
// pedals() so that the steering is this frame's.
void MobileControls::update() {
    step();
    if (selected()) PlayerInput::add(pedals());
}

void MobileControls::onDisable() {
    accelerate_ = brake_ = false;
    letGo();
}

void describe(engine::Type<MobileControls>& t) {
    t.field("accelerateButton", &MobileControls::accelerateButton)
        .field("brakeButton", &MobileControls::brakeButton)
        .operation("PressAccelerate", &MobileControls::pressAccelerate)
        .operation("ReleaseAccelerate", &MobileControls::releaseAccelerate)
        .operation("PressBrake", &MobileControls::pressBrake)
        .operation("ReleaseBrake", &MobileControls::releaseBrake);
}

// Both arrows together cancel out: 1 - 1 = 0.
float ArrowControls::steering() const {
    return float(int(down(right_, rightButton)) - int(down(left_, leftButton)));
}

void describe(engine::Type<ArrowControls>& t) {
    t.base<MobileControls>()
        .field("leftButton", &ArrowControls::leftButton)
        .field("rightButton", &ArrowControls::rightButton)
        .operation("PressLeft", &ArrowControls::pressLeft)
        .operation("ReleaseLeft", &ArrowControls::releaseLeft)
        .operation("PressRight", &ArrowControls::pressRight)
        .operation("ReleaseRight", &ArrowControls::releaseRight);
}

// The finite test has to come before the result is used, because clamp would pass a NaN on. At
// sensitivity 2, 0.3 g steers 0.6, and 0.8 g gives 1.6, cut to 1.
float TiltControls::steering() const {
    const float steer = runtime().input().acceleration().x * sensitivity;
    return std::isfinite(steer) ? std::clamp(steer, -1.0f, 1.0f) : 0.0f;
}

void describe(engine::Type<TiltControls>& t) {
    t.base<MobileControls>().field("sensitivity", &TiltControls::sensitivity);
}

}  // namespace kits
