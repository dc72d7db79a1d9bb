/*
 * Turns a list of waypoints into throttle, steering and brake once per physics step. Each step
 * finds the car, moves on past waypoints already reached, aims at a point further along the
 * current leg and compares the car's speed with what the road ahead allows. The leg's start, the
 * waypoint index and the arrival flag carry over between steps, and a restart makes the next step
 * take the car's position as the new start.
 */
#include "kits/vehicle/autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/math/scalar.h"

namespace kits {

namespace {

constexpr float kMsToKmh = 3.6f;
// Speed errors (km/h) at which the pedals are fully down.
constexpr float kFullThrottleBelow = 5;
constexpr float kFullBrakeAbove = 10;
// Faster than the wanted speed by less than this, the car just rolls.
constexpr float kRollMargin = 2;

engine::Vec3 ground(engine::Vec3 v) {
    return {v.x, 0, v.z};
}

float groundDistance(engine::Vec3 a, engine::Vec3 b) {
    return engine::length(ground(b - a));
}

// Degrees between two directions on the ground; 0 when either is empty.
float turnBetween(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 u = engine::normalized(ground(a)), v = engine::normalized(ground(b));
    if (engine::sqrLength(u) == 0 || engine::sqrLength(v) == 0) return 0;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp.
    return std::acos(std::clamp(engine::dot(u, v), -1.0f, 1.0f)) * engine::kRad2Deg;
}

// How far along the leg from a to b the point lies: 0 at a, 1 at b.
float progress(engine::Vec3 a, engine::Vec3 b, engine::Vec3 point) {
    const engine::Vec3 leg = ground(b - a);
    const float length2 = engine::sqrLength(leg);
    // A leg with no length on the ground counts as finished, which also avoids dividing by zero.
    return length2 > 0 ? engine::dot(ground(point - a), leg) / length2 : 1.0f;
}

}  // namespace

void Autopilot::setWaypoints(std::vector<engine::Vec3> points) {
    waypoints = std::move(points);
    restart();
}

void Autopilot::restart() {
    next_ = 0;
    arrived_ = false;
    started_ = false;
}

CarController* Autopilot::driven() const {
    return car ? car.get() : gameObject().getComponent<CarController>();
}

void Autopilot::advance(engine::Vec3 position) {
    // Loops so that one step can take several close waypoints.
    while (next_ < waypoints.size()) {
        const engine::Vec3 goal = waypoints[next_];
        const bool last = next_ + 1 == waypoints.size();
        const bool within = groundDistance(position, goal) <= arriveRadius;
        // The last waypoint cannot be passed, only reached. On a 20 m leg, a car 21 m along and 6
        // m to the side has progress 1.05 and moves on, though it is outside a 4 m radius.
        const bool passed = !last && progress(legStart_, goal, position) >= 1;
        if (!within && !passed) return;
        if (last) {
            arrived_ = true;
            return;
        }
        legStart_ = goal;
        ++next_;
    }
}

float Autopilot::speedFor(engine::Vec3 position, float headingError) const {
    const engine::Vec3 goal = waypoints[next_];
    const float toGoal = groundDistance(position, goal);
    float sharpness = std::abs(headingError);
    // The corner at the coming waypoint counts once the car is close enough to slow for it.
    if (next_ + 1 < waypoints.size() && toGoal < 2 * lookAhead + arriveRadius)
        sharpness = std::max(sharpness, turnBetween(goal - legStart_, waypoints[next_ + 1] - goal));
    // With the defaults, a 45 degree turn gives 1 - 45/90 = 0.5, so 15 of 30 km/h; at 90 degrees
    // the floor of 0.35 holds and leaves 10.5.
    const float share =
        std::clamp(1 - sharpness / 90, std::clamp(turnSpeedShare, 0.0f, 1.0f), 1.0f);
    float speed = targetSpeedKmh * share;
    if (next_ + 1 == waypoints.size()) {
        // The speed from which the car can still stop in the room left, v = sqrt(2ad). Aiming at
        // half the radius keeps it rolling into the circle: with the defaults, 10 m out gives room
        // 8 and about 20 km/h, and the edge at 4 m still allows about 10.
        const float room = std::max(0.0f, toGoal - 0.5f * arriveRadius);
        speed =
            std::min(speed, std::sqrt(2 * std::max(0.0f, stoppingDeceleration) * room) * kMsToKmh);
    }
    return speed;
}

void Autopilot::fixedUpdate() {
    CarController* driving = driven();
    if (!driving || waypoints.empty()) return;
    const engine::Transform& body = driving->transform();
    const engine::Vec3 position = body.position();
    if (!started_) {
        started_ = true;
        legStart_ = position;
    }
    // The list is a public field and may have been shortened since the last step.
    next_ = std::min(next_, waypoints.size() - 1);
    if (!arrived_) advance(position);
    if (arrived_) {
        driving->setInput(0, 0, 1);
        return;
    }

    // Pure pursuit: the arc through the point ahead on the leg sets the wheels' angle.
    const engine::Vec3 goal = waypoints[next_];
    const engine::Vec3 leg = ground(goal - legStart_);
    const float legLength = engine::length(leg);
    engine::Vec3 aim = goal;
    if (legLength > 0) {
        // On a 20 m leg with the car 5 m along and 8 m of look-ahead, this is 0.25 + 0.4 = 0.65, a
        // point 13 m down the leg.
        const float along = progress(legStart_, goal, position) + lookAhead / legLength;
        aim = legStart_ + leg * std::clamp(along, 0.0f, 1.0f);
    }
    const engine::Vec3 local = engine::inverse(body.rotation()) * ground(aim - position);
    const float headingError = std::atan2(local.x, local.z) * engine::kRad2Deg;
    // The floor keeps the division below finite when the car stands on the aim point.
    const float reach = std::max(engine::length(ground(local)), 0.1f);
    float wheelAngle =
        std::atan(2 * driving->wheelBase * std::sin(headingError * engine::kDeg2Rad) / reach) *
        engine::kRad2Deg;
    // Past 90 degrees the sine shrinks again and would straighten the wheels for a point behind
    // the car, so full lock toward its side is used.
    if (std::abs(headingError) > 90)
        wheelAngle = std::copysign(driving->maxSteerAngle, headingError);
    const float lock = driving->steerLock();
    const float steer = lock > 0 ? std::clamp(wheelAngle / lock, -1.0f, 1.0f) : 0.0f;

    // Wanting 30 km/h, a car at 27 gets throttle 0.6, at 31 it rolls, and at 35 it gets brake 0.5.
    const float error = speedFor(position, headingError) - driving->speedKmh();
    float throttle = 0, brake = 0;
    if (error > 0)
        throttle = std::clamp(error / kFullThrottleBelow, 0.0f, 1.0f);
    else if (error < -kRollMargin)
        brake = std::clamp(-error / kFullBrakeAbove, 0.0f, 1.0f);
    driving->setInput(throttle, steer, brake);
}

void Autopilot::onDisable() {
    // Held input lasts until changed, so without this the car would keep the last pedals and
    // steering.
    if (CarController* driving = driven()) driving->setInput(0, 0, 0);
}

void describe(engine::Type<Autopilot>& t) {
    t.field("car", &Autopilot::car)
        .field("waypoints", &Autopilot::waypoints)
        .field("targetSpeedKmh", &Autopilot::targetSpeedKmh)
        .field("arriveRadius", &Autopilot::arriveRadius)
        .field("lookAhead", &Autopilot::lookAhead)
        .field("turnSpeedShare", &Autopilot::turnSpeedShare)
        .field("stoppingDeceleration", &Autopilot::stoppingDeceleration)
        .operation("Restart", &Autopilot::restart);
}

}  // namespace kits
