/*
 * Turns throttle, steering and brake values into forces on a four-wheel raycast vehicle built over
 * the object's rigid body. lateUpdate samples the player's pedals, setInput holds values from
 * other callers, and fixedUpdate merges the two. Each physics step first rebuilds the vehicle if
 * it is absent or its layout fields have changed, then steers the front wheels, drives the rear
 * pair and brakes all four. Speeds are in km/h, signed along the car's forward axis.
 */
#include "kits/vehicle/car_controller.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigidbody.h"
#include "kits/vehicle/player_input.h"

namespace kits {

namespace {

constexpr float kMsToKmh = 3.6f;
// Below this forward speed a held brake pedal backs the car up instead of braking.
constexpr float kReverseBelowKmh = 1;
constexpr int kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3;

float clampInput(float value, float low, float high) {
    // std::clamp would pass NaN through to the physics. Infinity also becomes 0, not the nearer
    // limit.
    return std::isfinite(value) ? std::clamp(value, low, high) : 0.0f;
}

// Pedals and steering as a player means them: the brake pedal brakes while the car rolls
// forward and backs it up from a standstill, as the single brake key or button must serve both.
DriveInput drivingFrom(const PlayerPedals& pedals, float speedKmh) {
    DriveInput drive;
    drive.steer = pedals.steer;
    // A full brake pedal at 20 km/h gives brake 1; at 0.5 km/h it gives throttle -1 and no brake.
    // Rolling backward is also below the threshold, so the car keeps reversing while the pedal is
    // held. With the accelerator pressed too, the pedal only brakes.
    if (pedals.brake > 0 && pedals.accelerate == 0 && speedKmh < kReverseBelowKmh) {
        drive.throttle = -pedals.brake;
    } else {
        drive.throttle = pedals.accelerate;
        drive.brake = pedals.brake;
    }
    // Comes last so that the handbrake brakes fully even when the pedal was just turned into
    // reverse throttle.
    if (pedals.handbrake) drive.brake = 1;
    return drive;
}

struct Traction {
    float engine = 0;  // per driven wheel
    float brake = 0;   // per wheel
};

// Full force well below the limit, fading to none at it; over the limit (downhill) the
// brakes hold the car back.
Traction underLimit(float throttle, float speedTowardThrottle, float limitKmh, float motorForce,
                    float brakeForce) {
    // The band is a tenth of the limit but at least 1 km/h, which also avoids dividing by zero.
    // With a limit of 100 it is 10: full force up to 90, half at 95, none at 100, and at 105 half
    // the brake force under full throttle.
    const float band = std::max(1.0f, 0.1f * limitKmh);
    const float reserve = std::clamp((limitKmh - speedTowardThrottle) / band, 0.0f, 1.0f);
    Traction t;
    // The throttle's sign carries into the force, so reverse drives backward. A car still rolling
    // against the throttle has a negative speed here and gets full force.
    t.engine = throttle * motorForce * reserve;
    if (speedTowardThrottle > limitKmh)
        t.brake = std::clamp((speedTowardThrottle - limitKmh) / band, 0.0f, 1.0f) * brakeForce *
                  std::abs(throttle);
    return t;
}

}  // namespace

CarController::CarController() = default;
CarController::~CarController() = default;

void CarController::setInput(float throttle, float steer, float brake) {
    throttle_ = clampInput(throttle, -1, 1);
    steer_ = clampInput(steer, -1, 1);
    brake_ = clampInput(brake, 0, 1);
}

float CarController::speedKmh() const {
    // Without a vehicle or its chassis, the speed comes from the body's velocity projected on the
    // forward axis, so the sign means the same; with no body it is 0.
    if (vehicle_ && vehicle_->chassis()) return vehicle_->forwardSpeed() * kMsToKmh;
    const engine::Rigidbody* rb = body();
    return rb ? engine::dot(rb->velocity, transform().forward()) * kMsToKmh : 0.0f;
}

// The lock shrinks linearly with speed in either direction. With maxSteerAngle 30 and
// steerAtMaxSpeed 0.4, half the top speed gives 30 * 0.7 = 21. A top speed of 0 or less counts as
// full speed, which avoids the division.
float CarController::steerLock() const {
    const float speedShare =
        maxSpeedKmh > 0 ? std::min(std::abs(speedKmh()) / maxSpeedKmh, 1.0f) : 1.0f;
    return maxSteerAngle * engine::lerp(1.0f, steerAtMaxSpeed, speedShare);
}

// Chosen per control: a player's non-zero value wins, and zero lets the held one through. Player
// steering 0.5 with held throttle 1 applies both, so releasing a pedal does not cancel held input.
DriveInput CarController::appliedInput() const {
    return {player_.throttle != 0 ? player_.throttle : throttle_,
            player_.steer != 0 ? player_.steer : steer_,
            player_.brake != 0 ? player_.brake : brake_};
}

void CarController::placeAt(engine::Vec3 position, engine::Quat rotation) {
    transform().setPosition(position);
    transform().setRotation(rotation);
    if (engine::Rigidbody* rb = body()) {
        // Clears the old motion so that the car does not carry it to the new place. Input held
        // through setInput stays in force.
        rb->velocity = {};
        rb->angularVelocity = {};
        rb->wakeUp();
    }
}

engine::Rigidbody* CarController::body() const {
    return gameObject().getComponent<engine::Rigidbody>();
}

void CarController::onEnable() {
    reportedMissingBody_ = false;
    reportedLayout_ = false;
    // A missing body is not reported yet; fixedUpdate tries again and reports it then, so a
    // Rigidbody may be added in between.
    if (body()) buildWheels();
}

void CarController::onDisable() {
    vehicle_.reset();
    // Stops stale pedals from acting in a physics step that runs after re-enabling but before the
    // next lateUpdate. Held input is kept.
    player_ = {};
}

bool CarController::layoutValid() {
    std::string problem;
    // The tests are written as negations so that NaN, which fails every comparison, is refused
    // too.
    if (!(wheelRadius > 0))
        problem = fmt::format("wheelRadius must be above 0 (it is {})", wheelRadius);
    else if (!(suspensionRest >= 0))
        problem = fmt::format("suspensionRest must be 0 or more (it is {})", suspensionRest);
    else if (!(wheelBase > 0))
        problem = fmt::format("wheelBase must be above 0 (it is {})", wheelBase);
    else if (!(trackWidth > 0))
        problem = fmt::format("trackWidth must be above 0 (it is {})", trackWidth);
    if (problem.empty()) {
        reportedLayout_ = false;
        return true;
    }
    // fixedUpdate retries each step, so the error is logged once until the layout becomes valid or
    // the component is enabled again.
    if (!reportedLayout_)
        engine::log().error(fmt::format("CarController on {}: {}; the car has no wheels",
                                        gameObject().path(), problem));
    reportedLayout_ = true;
    return false;
}

bool CarController::layoutChanged() const {
    if (!vehicle_) return false;
    for (int i = 0; i < vehicle_->wheelCount(); ++i) {
        const engine::WheelSettings& w = vehicle_->settings(i);
        // Exact comparison works because the stored settings were computed from these same fields
        // by the same formula; unchanged fields give identical values.
        if (w.connectionPoint != wheelMount(i) || w.radius != wheelRadius ||
            w.suspensionRestLength != suspensionRest)
            return true;
    }
    return false;
}

// Left is negative x and front is positive z: trackWidth 1.6 and wheelBase 2.6 put the front left
// wheel at {-0.8, 0, 1.3} from axleCenter.
engine::Vec3 CarController::wheelMount(int wheel) const {
    const float side = wheel == kFrontLeft || wheel == kRearLeft ? -0.5f : 0.5f;
    const float end = wheel == kFrontLeft || wheel == kFrontRight ? 0.5f : -0.5f;
    return axleCenter + engine::Vec3{side * trackWidth, 0, end * wheelBase};
}

void CarController::buildWheels() {
    // Dropped first so that each early return below leaves no vehicle, and fixedUpdate applies no
    // forces.
    vehicle_.reset();
    engine::Rigidbody* rb = body();
    if (!rb) {
        if (!reportedMissingBody_)
            engine::log().error(fmt::format(
                "CarController on {}: the object has no Rigidbody to drive", gameObject().path()));
        reportedMissingBody_ = true;
        return;
    }
    reportedMissingBody_ = false;
    if (!layoutValid()) return;
    std::vector<engine::WheelSettings> wheels;
    // The order of pushing makes each wheel's index equal its constant, which fixedUpdate uses to
    // address the wheels; `i < 2` likewise relies on the front pair being 0 and 1.
    for (int i : {kFrontLeft, kFrontRight, kRearLeft, kRearRight}) {
        engine::WheelSettings w;
        w.connectionPoint = wheelMount(i);
        w.radius = wheelRadius;
        w.suspensionRestLength = suspensionRest;
        w.isFrontWheel = i < 2;
        wheels.push_back(w);
    }
    vehicle_ = runtime().physics().createRaycastVehicle(*rb, std::move(wheels));
}

void CarController::fixedUpdate() {
    if (!vehicle_ || layoutChanged()) buildWheels();
    if (!vehicle_) return;

    const DriveInput input = appliedInput();
    const float speed = speedKmh();
    Traction traction;
    if (input.throttle > 0)
        traction = underLimit(input.throttle, speed, maxSpeedKmh, motorForce, brakeForce);
    else if (input.throttle < 0)
        traction = underLimit(input.throttle, -speed, reverseSpeedKmh, motorForce, brakeForce);
    // The stronger of pedal and limit braking applies, not their sum. Coasting replaces it only
    // with both inputs at zero, when limit braking is zero as well.
    float brakeNewtons = std::max(input.brake * brakeForce, traction.brake);
    if (input.throttle == 0 && input.brake == 0) brakeNewtons = coastingBrake * brakeForce;

    const float steering = input.steer * steerLock();

    vehicle_->setSteering(kFrontLeft, steering);
    vehicle_->setSteering(kFrontRight, steering);
    vehicle_->setEngineForce(kRearLeft, traction.engine);
    vehicle_->setEngineForce(kRearRight, traction.engine);
    for (int i = 0; i < vehicle_->wheelCount(); ++i)
        vehicle_->setBrake(i, brakeNewtons);
}

void CarController::lateUpdate() {
    readPlayerInput();
}

void CarController::readPlayerInput() {
    // Losing control stores zeros rather than keeping the last pedals, so only held input drives
    // the car from then on.
    player_ = canControl ? drivingFrom(PlayerInput::frameInput(), speedKmh()) : DriveInput{};
}

void describe(engine::Type<CarController>& t) {
    t.field("motorForce", &CarController::motorForce)
        .field("brakeForce", &CarController::brakeForce)
        .field("maxSteerAngle", &CarController::maxSteerAngle)
        .field("maxSpeedKmh", &CarController::maxSpeedKmh)
        .field("wheelRadius", &CarController::wheelRadius)
        .field("wheelBase", &CarController::wheelBase)
        .field("trackWidth", &CarController::trackWidth)
        .field("suspensionRest", &CarController::suspensionRest)
        .field("axleCenter", &CarController::axleCenter)
        .field("reverseSpeedKmh", &CarController::reverseSpeedKmh)
        .field("steerAtMaxSpeed", &CarController::steerAtMaxSpeed)
        .field("coastingBrake", &CarController::coastingBrake)
        .field("canControl", &CarController::canControl)
        .property("throttle", &CarController::throttle, &CarController::setThrottle)
        .property("steer", &CarController::steer, &CarController::setSteer)
        .property("brake", &CarController::brake, &CarController::setBrake);
}

}  // namespace kits
