/*
 * Keeps an object on an orbit around a target, once per late update. Mouse input, the setters and
 * the automatic turn move the goals horizontal, vertical and distance; x, y and Distance ease
 * towards them, and the resulting rotation and position are then placed on the object. SetUp must
 * give goals and eased values the same start, or the camera swings on its first frames. A target
 * switch runs as a sequence and suspends the following until the new target is in place.
 */
#include "game/camera/orbital_camera.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/scalar.h"
#include "engine/render/guides.h"
#include "game/camera/orbit_platform.h"
#include "game/camera/touch_orbit_cam.h"

namespace game {

namespace {

// The name under which SetTarget stops a running switch before it starts the next.
constexpr const char* kSwitchSequence = "TranslateTarget";
// Limits of 360 or more on either side leave the yaw free.
constexpr float kFullTurn = 360;
// Applied after DistanceClamp, so it wins over a smaller limit in the scene.
constexpr float kLeastRadius = 1;
// How far a target switch drifts the camera per second of its move-away phase.
constexpr engine::Vec3 kSwitchDrift{0, 2, -2};
constexpr engine::Color kGuideColor{0, 0.8666667f, 0.8666667f, 1};

}  // namespace

// In touch mode isForMobile shuts off mouse turning in OrbitControll and the release handling in
// InputControl, while the scroll wheel still zooms. In desktop mode the scene's isForMobile is
// left as it is.
void OrbitalCamera::start() {
    if (!desktopMouseOrbit()) {
        if (TouchOrbitCam* touch = gameObject().getComponent<TouchOrbitCam>())
            touch->setEnabled(true);
        else
            engine::log().warning(fmt::format(
                "OrbitalCamera on {}: no TouchOrbitCam on this object; touches do not orbit",
                gameObject().path()));
        isForMobile = true;
    }
    SetUp();
}

// The guides come second, so they show the placement of this frame.
void OrbitalCamera::lateUpdate() {
    followTarget();
    drawGuides();
}

void OrbitalCamera::followTarget() {
    if (!Target) {
        engine::log().warning("Target is not assigned to orbit camera!");
        return;
    }
    // During the move-away phase the sequence moves the camera alone; following here would pull it
    // back.
    if (isSwitchingTarget) return;
    if (m_CanRotate) {
        // Zoom runs first because OrbitControll builds the position from the ZoomVector it leaves,
        // and places the camera itself. When rotation is off, the zoom step has to do the placing.
        ZoomControll(false);
        OrbitControll();
        // Changes the yaw goal after this frame's placement, so the turn shows from the next frame
        // on.
        if (AutoRotate && !isInputKeyRotate()) AutoRotation();
    } else {
        ZoomControll(true);
    }
    if (m_Interact) InputControl();
}

void OrbitalCamera::drawGuides() {
    engine::Guides& guides = engine::Guides::of(runtime());
    const engine::Transform& own = ownTransform();
    guides.color = kGuideColor;
    if (Target) {
        guides.drawLine(own.position(), Target->position());
        // The matrix stands on the target, turned as the camera is, so the orbit sphere's wires
        // turn with the camera; its centre, in the matrix's space, is the matrix's own origin.
        guides.matrix = {Target->position(), own.rotation(), {1, 1, 1}};
        guides.drawWireSphere({0, 0, 0}, Distance);
        // Back to world space, as the shapes drawn next use the camera's world position.
        guides.matrix = engine::GuideMatrix::identity();
    }
    guides.drawCube(own.position(), {1, 0.2f, 0.2f});
    guides.drawCube(own.position(), {0.5f, 0.5f, 0.5f});
}

// True enables input: the value goes unchanged to this camera and to the touch control, which
// keeps the two in step.
void OrbitalCamera::setKapatilsinMi(bool value) {
    m_Interact = value;
    if (TouchOrbitCam* touch = gameObject().getComponent<TouchOrbitCam>()) touch->Interact = value;
}

// Adds to the yaw goal instead of replacing it: with horizontal at 30, setting 5 gives 35.
// AutoRotation and InputControl read only the sign of lastHorizontal.
void OrbitalCamera::setHorizontal(float value) {
    horizontal += value;
    lastHorizontal = horizontal;
}

// Starts the orbit from the object's current placement or from the scene's radius. The axes cross
// over: x and horizontal hold the yaw, which is Euler y, while y and vertical hold the pitch,
// which is Euler x.
void OrbitalCamera::SetUp() {
    if (AutoTakeInfo && Target) {
        distance = engine::distance(ownTransform().position(), Target->position());
        Distance = distance;
        const engine::Vec3 e = ownTransform().eulerAngles();
        y = e.x;
        x = e.y;
        // The centre of the yaw window that XLimitClamp opens in OrbitControll.
        initXRotation = e.y;
        horizontal = e.y;
        vertical = e.x;
    } else {
        // Taking the placement needs a target; without one the scene's radius is the start.
        if (AutoTakeInfo)
            engine::log().warning(fmt::format(
                "OrbitalCamera on {}: no target at set-up; the orbit starts at radius {}",
                gameObject().path(), Distance));
        distance = Distance;
    }
    // AutoRotSpeed changes while the camera runs, so the configured speed is kept here as the
    // value to return to.
    defaultAutoSpeed = AutoRotSpeed;
}

// Takes off at most one full turn, then clamps. With limits -20 and 80, -370 becomes -10 and stays
// there, while 800 becomes 440 and ends at 80.
float OrbitalCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -kFullTurn) angle += kFullTurn;
    if (angle > kFullTurn) angle -= kFullTurn;
    return engine::clamp(angle, min, max);
}

// Stopping a switch midway leaves FadeAlpha where it was, so the new one goes on from that value:
// from 0.4 it has only 0.6 of the move-away phase left.
void OrbitalCamera::SetTarget(engine::Ref<engine::Transform> newTarget) {
    stopSequence(kSwitchSequence);
    startSequence(TranslateTarget(newTarget), kSwitchSequence);
}

// A positive value brings the camera closer, at half the sensitivity: 1 with a ScrollSensitivity
// of 5 takes 2.5 off the goal. The limits are applied by the next ZoomControll.
void OrbitalCamera::SetZoom(float value) {
    distance += -0.5f * value * ScrollSensitivity;
}

// Takes plain distance units, and a positive value moves the camera away, the opposite of SetZoom.
void OrbitalCamera::SetStaticZoom(float value) {
    distance += value;
}

// An unknown type counts as LeftMouse. A new type needs a case here and in isInputUpKeyRotate.
bool OrbitalCamera::isInputKeyRotate() const {
    using engine::Key;
    const engine::Input& in = engine::Input::current();
    switch (RotateInputKey) {
        case CameraMouseInputType::RightMouse:
            return in.key(Key::Mouse1);
        case CameraMouseInputType::LeftAndRight:
            return in.key(Key::Mouse0) || in.key(Key::Mouse1);
        case CameraMouseInputType::MouseScroll:
            return in.key(Key::Mouse2);
        case CameraMouseInputType::MobileTouch:
            return in.mouseButton(0) || in.mouseButton(1);
        case CameraMouseInputType::All:
            return in.key(Key::Mouse0) || in.key(Key::Mouse1) || in.key(Key::Mouse2) ||
                   in.mouseButton(0);
        case CameraMouseInputType::LeftMouse:
        default:
            return in.key(Key::Mouse0);
    }
}

bool OrbitalCamera::isInputUpKeyRotate() const {
    using engine::Key;
    const engine::Input& in = engine::Input::current();
    switch (RotateInputKey) {
        case CameraMouseInputType::RightMouse:
            return in.keyUp(Key::Mouse1);
        case CameraMouseInputType::LeftAndRight:
            return in.keyUp(Key::Mouse0) || in.keyUp(Key::Mouse1);
        case CameraMouseInputType::MouseScroll:
            return in.keyUp(Key::Mouse2);
        case CameraMouseInputType::MobileTouch:
            return in.mouseButtonUp(0) || in.mouseButtonUp(1);
        case CameraMouseInputType::All:
            return in.keyUp(Key::Mouse0) || in.keyUp(Key::Mouse1) || in.keyUp(Key::Mouse2) ||
                   in.mouseButtonUp(0);
        case CameraMouseInputType::LeftMouse:
        default:
            return in.keyUp(Key::Mouse0) || in.mouseButtonUp(0);
    }
}

// Moves the distance goal by the wheel, limits it and eases Distance towards it. With m_Interact
// off it returns at once, so the radius stays and, with autoApply, the camera is not placed
// either.
void OrbitalCamera::ZoomControll(bool autoApply) {
    if (!m_Interact) return;
    distance = engine::clamp(distance - MouseScrollWheel() * ScrollSensitivity, DistanceClamp.x,
                             DistanceClamp.y);
    if (distance < kLeastRadius) distance = kLeastRadius;
    ZoomVector.x = 0;
    ZoomVector.y = 0;
    // Smoothstep weight of the frame's share. With t at 0.25, s is 0.1875 - 0.03125 = 0.15625, so
    // a Distance of 10 with a goal of 6 becomes 9.375.
    const float t = engine::clamp01(engine::Time::deltaTime() * ZoomSpeed);
    const float s = 3 * t * t - 2 * t * t * t;
    Distance = distance * s + Distance * (1 - s);
    ZoomVector.z = -Distance;
    if (autoApply) {
        // Uses the rotation left by the last OrbitControll, so the camera keeps its angle while it
        // follows the target.
        CurrentPosition = CurrentRotation * engine::Vec3{0, 0, -Distance} + Target->position();
        place();
    }
}

// Input moves the goals, the limits are applied to them, and only then do x and y ease towards
// them, so the easing never aims outside the limits.
void OrbitalCamera::OrbitControll() {
    if (m_Interact && !isForMobile && isInputKeyRotate()) {
        horizontal += SpeedAxis.x * InputMultiplier * AxisX();
        vertical -= SpeedAxis.y * InputMultiplier * AxisY();
        lastHorizontal = AxisX();
    }
    vertical = ClampAngle(vertical, YLimitClamp.x, YLimitClamp.y);
    // Both limits must be under a full turn for the window to apply. With a starting yaw of 90 and
    // XLimitClamp (40, 60), the yaw goal stays between 30 and 130.
    if (XLimitClamp.x < kFullTurn && XLimitClamp.y < kFullTurn)
        horizontal =
            ClampAngle(horizontal, initXRotation - XLimitClamp.y, initXRotation + XLimitClamp.x);
    x = x + (horizontal - x) * engine::clamp01(engine::Time::deltaTime() * InputLerp);
    y = y + (vertical - y) * engine::clamp01(engine::Time::deltaTime() * InputLerp);
    // Limits the eased pitch as well, since it may start outside the range that its goal is held
    // to.
    y = ClampAngle(y, YLimitClamp.x, YLimitClamp.y);
    CurrentRotation = engine::fromEuler({y, x, z});
    // ZoomVector points back along the camera's own z axis; rotating it before adding the target's
    // position puts the camera at Distance, facing the target.
    CurrentPosition = CurrentRotation * ZoomVector + Target->position();
    place();
}

void OrbitalCamera::place() {
    engine::Transform& own = ownTransform();
    const float dt = engine::Time::deltaTime();
    switch (MovementType) {
        case CameraMovementType::Normal:
            own.setRotation(CurrentRotation);
            own.setPosition(CurrentPosition);
            break;
        case CameraMovementType::Dynamic:
            // Covers a share of the remaining way each frame, so the camera trails its goal; the
            // rotation gets twice the share of the position.
            own.setPosition(
                engine::lerp(own.position(), CurrentPosition, engine::clamp01(LerpSpeed * dt)));
            own.setRotation(engine::nlerp(own.rotation(), CurrentRotation, 2 * LerpSpeed * dt));
            break;
        case CameraMovementType::Towars:
            // LerpSpeed goes in without delta time here, so it counts per call, not per second.
            own.setRotation(engine::rotateTowards(own.rotation(), CurrentRotation, LerpSpeed));
            own.setPosition(engine::moveTowards(own.position(), CurrentPosition, LerpSpeed));
            break;
        default:
            break;
    }
}

// Eases the turning speed back to the configured one, so a flick from InputControl fades out. At
// speed 20 with a default of 5 and a frame of 0.02 s, the weight is 0.01 and the speed becomes
// 19.85.
void OrbitalCamera::AutoRotation() {
    const float dt = engine::Time::deltaTime();
    float goal = 0;
    bool known = true;
    switch (AutoRotationType) {
        case CameraAutoRotationType::Dinamicaly:
            goal = lastHorizontal > 0 ? defaultAutoSpeed : -defaultAutoSpeed;
            break;
        case CameraAutoRotationType::Left:
            goal = defaultAutoSpeed;
            break;
        case CameraAutoRotationType::Right:
            goal = -defaultAutoSpeed;
            break;
        default:
            known = false;
            break;
    }
    // An unknown type keeps the current speed, and the camera goes on turning with it.
    if (known) AutoRotSpeed = AutoRotSpeed + (goal - AutoRotSpeed) * engine::clamp01(dt * 0.5f);
    horizontal += dt * AutoRotSpeed;
}

void OrbitalCamera::InputControl() {
    if (!m_Interact || isForMobile) return;
    // Detects the release: LastHaveInput still holds the earlier state, so the flick speed is set
    // once, in the direction of the last movement. It has an effect only while AutoRotate lets
    // AutoRotation run.
    if (!isInputKeyRotate() && LastHaveInput) {
        LastHaveInput = false;
        AutoRotSpeed = lastHorizontal >= 0 ? OutInputSpeed : -OutInputSpeed;
    }
    if (isInputKeyRotate() && !LastHaveInput) LastHaveInput = true;
}

// Drifts away from the old target, swaps targets, then lets FadeAlpha fall while following has
// resumed. The target is taken by value because the sequence outlives the call that started it.
engine::Sequence OrbitalCamera::TranslateTarget(engine::Ref<engine::Transform> newTarget) {
    isSwitchingTarget = true;
    // SwichtSpeed must be above 0, or FadeAlpha never reaches 1 and following stays suspended. A
    // speed of 2 takes about half a second from 0.
    while (FadeAlpha < 1) {
        engine::Transform& own = ownTransform();
        const engine::Vec3 from = own.position();
        // Lerping by delta time towards a point one drift away adds drift times delta time: a
        // frame of 0.02 s moves the camera 0.04 up and 0.04 back along the world's z axis.
        own.setPosition(
            engine::lerp(from, from + kSwitchDrift, engine::clamp01(engine::Time::deltaTime())));
        FadeAlpha += engine::Time::smoothDeltaTime() * SwichtSpeed;
        co_await engine::nextFrame();
    }
    // A null target is accepted here; followTarget then warns and leaves the camera where it is.
    Target = newTarget;
    isSwitchingTarget = false;
    while (FadeAlpha > 0) {
        FadeAlpha -= engine::Time::smoothDeltaTime() * SwichtSpeed;
        co_await engine::nextFrame();
    }
}

void describe(engine::Type<OrbitalCamera>& t) {
    using C = OrbitalCamera;
    // Properties write through their setters, so setting "Horizontal" adds to the yaw, whereas the
    // field "horizontal" is the stored goal itself. "KapatilsinMi" is both a property and an
    // operation, with one setter behind both.
    t.base<BaseCamera>()
        .field("m_Interact", &C::m_Interact)
        .field("Target", &C::Target)
        .field("isForMobile", &C::isForMobile)
        .field("AutoTakeInfo", &C::AutoTakeInfo)
        .field("Distance", &C::Distance)
        .field("SwichtSpeed", &C::SwichtSpeed)
        .field("DistanceClamp", &C::DistanceClamp)
        .field("YLimitClamp", &C::YLimitClamp)
        .field("XLimitClamp", &C::XLimitClamp)
        .field("SpeedAxis", &C::SpeedAxis)
        .field("RotateInputKey", &C::RotateInputKey)
        .field("InputMultiplier", &C::InputMultiplier)
        .field("InputLerp", &C::InputLerp)
        .field("MovementType", &C::MovementType)
        .field("LerpSpeed", &C::LerpSpeed)
        .field("OutInputSpeed", &C::OutInputSpeed)
        .field("ScrollSensitivity", &C::ScrollSensitivity)
        .field("ZoomSpeed", &C::ZoomSpeed)
        .field("AutoRotate", &C::AutoRotate)
        .field("AutoRotationType", &C::AutoRotationType)
        .field("AutoRotSpeed", &C::AutoRotSpeed)
        .field("y", &C::y)
        .field("x", &C::x)
        .field("z", &C::z)
        .field("LastHaveInput", &C::LastHaveInput)
        .field("distance", &C::distance)
        .field("horizontal", &C::horizontal)
        .field("vertical", &C::vertical)
        .field("defaultAutoSpeed", &C::defaultAutoSpeed)
        .field("lastHorizontal", &C::lastHorizontal)
        .field("m_CanRotate", &C::m_CanRotate)
        .field("ZoomVector", &C::ZoomVector)
        .field("CurrentRotation", &C::CurrentRotation)
        .field("CurrentPosition", &C::CurrentPosition)
        .field("FadeAlpha", &C::FadeAlpha)
        .field("isSwitchingTarget", &C::isSwitchingTarget)
        .field("initXRotation", &C::initXRotation)
        .property("KapatilsinMi", &C::kapatilsinMiShown, &C::setKapatilsinMi)
        .property("Horizontal", &C::Horizontal, &C::setHorizontal)
        .property("Vertical", &C::Vertical, &C::setVertical)
        .property("Interact", &C::Interact, &C::setInteract)
        .property("CanRotate", &C::CanRotate, &C::setCanRotate)
        .property("AutoRotationSpeed", &C::AutoRotationSpeed, &C::setAutoRotationSpeed)
        .operation("SetUp", &C::SetUp)
        .operation("SetTarget", &C::SetTarget)
        .operation("KapatilsinMi", &C::setKapatilsinMi)
        .operation("SetZoom", &C::SetZoom)
        .operation("SetStaticZoom", &C::SetStaticZoom);
}

}  // namespace game
