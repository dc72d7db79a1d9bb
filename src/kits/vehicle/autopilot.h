#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/vec.h"
#include "engine/reflect/type.h"
#include "kits/vehicle/car_controller.h"

namespace kits {

// Drives a car along waypoints through its held input (CarController::setInput), one physics
// step at a time, for play without a player. It steers by pure pursuit toward a point
// `lookAhead` metres down the current leg, holds `targetSpeedKmh`, slows for sharp turns and
// for the end, takes the next waypoint once within `arriveRadius` (or once past it along the
// leg), and brakes to a stop within the radius of the last one. Distances are measured on the
// ground plane, so height does not count.
class Autopilot final : public engine::Component {
  public:
    // The car to drive; empty means the one on this object.
    engine::Ref<CarController> car;
    std::vector<engine::Vec3> waypoints;  // world positions, in order
    float targetSpeedKmh = 30;
    float arriveRadius = 4;
    float lookAhead = 8;
    // The share of the target speed kept through the sharpest turns.
    float turnSpeedShare = 0.35f;
    // How hard the car slows toward the last waypoint (m/s^2).
    float stoppingDeceleration = 2;

    // Starts over from the first waypoint and the car's position at the next step.
    void setWaypoints(std::vector<engine::Vec3> points);
    void restart();
    // Index of the waypoint being driven to; waypoints.size() once arrived.
    [[nodiscard]] size_t currentWaypoint() const { return arrived_ ? waypoints.size() : next_; }
    [[nodiscard]] bool arrived() const { return arrived_; }

    void fixedUpdate() override;
    // Lets go of the car's controls.
    void onDisable() override;

  private:
    [[nodiscard]] CarController* driven() const;
    void advance(engine::Vec3 position);
    [[nodiscard]] float speedFor(engine::Vec3 position, float headingError) const;

    size_t next_ = 0;
    bool arrived_ = false;
    bool started_ = false;
    engine::Vec3 legStart_;
};

void describe(engine::Type<Autopilot>& t);

}  // namespace kits
