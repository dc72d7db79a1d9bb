/*
 * Each frame the touches are walked once and sent to a handler by phase. A press picks the finger
 * that steers, a move first tries a pinch and then a drag, and a release frees the steering slot.
 * Results go straight into the orbit camera through its setters, so no angle or radius is kept
 * here. A pinch can block drags through a shared flag, which a delayed call clears again.
 */
#include "game/camera/touch_orbit_cam.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/math/vec.h"

namespace game {

namespace {

// Has to be the same text for invoke, cancelInvoke and the registration in describe(), since the
// delayed call is found by this name.
constexpr const char* kResume = "ReanudeControl";
constexpr float kResumeDelay = 0.2f;
// Movements this short carry no direction.
constexpr float kLeastMovement = 0.00001f;
constexpr float kPinchDivisor = 3.1415927f;

}  // namespace

void TouchOrbitCam::update() {
    if (!Interact) return;
    ControlInput();
}

// The touch count is read again before each pass: a handler may change what the frame holds.
void TouchOrbitCam::ControlInput() {
    const engine::Input& input = engine::Input::current();
    for (int i = 0; i < input.touchCount(); ++i) {
        const engine::Touch touch = input.touches()[size_t(i)];
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                OnPointerDown(touch);
                break;
            case engine::TouchPhase::Moved:
                OnDrag(touch);
                break;
            case engine::TouchPhase::Ended:
                OnPointerUp(touch);
                break;
            case engine::TouchPhase::Stationary:
            case engine::TouchPhase::Cancelled:
                break;
        }
    }
}

bool TouchOrbitCam::hasOrbit() const {
    if (m_CameraOrbit) return true;
    engine::log().warning("Please assign a camera orbit target");
    return false;
}

void TouchOrbitCam::OnPointerDown(const engine::Touch& touch) {
    if (!hasOrbit()) return;
    // While one finger steers, later fingers do not take over; a new one is accepted only after
    // OnPointerUp has cleared the flag.
    if (!touched) {
        touched = true;
        pointerID = touch.fingerId;
    }
}

void TouchOrbitCam::OnDrag(const engine::Touch& touch) {
    if (!hasOrbit()) return;
    // The pinch is tried before the drag, so the frame that starts a blocking pinch does not also
    // turn the camera.
    PinchZoom();
    if (Pinched) return;
    if (touch.fingerId != pointerID) return;
    const engine::Vec2 d = touch.deltaPosition;
    const float length = engine::length(d);
    // Only the direction survives, not the speed: a delta of (3, 4) becomes (0.6, 0.8), which with
    // multipliers of 1 adds 0.6 to the yaw and takes 0.8 from the pitch.
    direction = length > kLeastMovement ? d / length : engine::Vec2::zero();
    m_CameraOrbit->setHorizontal(direction.x * MovementMultiplier.x);
    m_CameraOrbit->setVertical(-direction.y * MovementMultiplier.y);
}

void TouchOrbitCam::OnPointerUp(const engine::Touch& touch) {
    if (!hasOrbit()) return;
    if (touch.fingerId == pointerID) {
        touched = false;
        direction = engine::Vec2::zero();
    }
}

void TouchOrbitCam::PinchZoom() {
    const engine::Input& input = engine::Input::current();
    if (input.touchCount() != 2) return;
    const engine::Touch& first = input.touches()[0];
    const engine::Touch& second = input.touches()[1];
    if (first.phase != engine::TouchPhase::Moved || second.phase != engine::TouchPhase::Moved)
        return;
    // Last frame's finger positions are rebuilt by taking each delta off the current position.
    const float before = engine::length((first.position - first.deltaPosition) -
                                        (second.position - second.deltaPosition));
    const float now = engine::length(first.position - second.position);
    OrbitalCamera& orbit = *m_CameraOrbit;
    // Positive when the fingers close in: a gap going from 200 to 180 at speed 0.5 gives 20 * 0.5
    // / 3.1415927, about 3.18.
    orbit.SetStaticZoom((before - now) * m_PinchZoomSpeed / kPinchDivisor);
    if (CancelRotateOnPinch) {
        // Dropping the pending call restarts the delay with each pinch movement.
        cancelInvoke(kResume);
        orbit.setInteract(true);
        orbit.setCanRotate(true);
        invoke(kResume, kResumeDelay);
        Pinched = true;
    }
}

void TouchOrbitCam::ReanudeControl() {
    // The camera may have gone during the delay; the pinch flag is cleared either way.
    if (OrbitalCamera* orbit = m_CameraOrbit.get()) {
        orbit->setInteract(true);
        orbit->setCanRotate(true);
    }
    Pinched = false;
}

void describe(engine::Type<TouchOrbitCam>& t) {
    using T = TouchOrbitCam;
    t.field("m_CameraOrbit", &T::m_CameraOrbit)
        .field("MovementMultiplier", &T::MovementMultiplier)
        .field("CancelRotateOnPinch", &T::CancelRotateOnPinch)
        .field("m_PinchZoomSpeed", &T::m_PinchZoomSpeed)
        .field("direction", &T::direction)
        .field("touched", &T::touched)
        .field("pointerID", &T::pointerID)
        .field("Pinched", &T::Pinched)
        .field("Interact", &T::Interact)
        .operation(kResume, &T::ReanudeControl);
}

}  // namespace game
