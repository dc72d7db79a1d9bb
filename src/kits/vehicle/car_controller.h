#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/reflect/type.h"

namespace engine {
class RaycastVehicle;
class Rigidbody;
}  // namespace engine

namespace kits {

// Drives a bus over the physics world's raycast vehicle from throttle, brake and steering.
// Input comes from the chosen control scheme's widgets, the keyboard, or setInput (scenarios,
// autopilot); the most recent source wins for the frame.
class CarController final : public engine::Component {
public:
    // Scene-set tuning.
    float motorForce = 4000;     // engine force per driven wheel at full throttle (N)
    float brakeForce = 3000;     // per wheel at full brake
    float maxSteerAngle = 30;    // degrees at full steer
    float maxSpeedKmh = 60;
    float wheelRadius = 0.5f;
    float wheelBase = 4.5f;      // front axle to rear axle (m)
    float trackWidth = 2.2f;     // left wheel to right wheel (m)
    float suspensionRest = 0.6f;

    // Held input, each -1..1 (brake 0..1), until changed.
    void setInput(float throttle, float steer, float brake);
    [[nodiscard]] float throttle() const { return throttle_; }
    [[nodiscard]] float steer() const { return steer_; }
    [[nodiscard]] float brake() const { return brake_; }
    [[nodiscard]] float speedKmh() const;

    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;

private:
    std::unique_ptr<engine::RaycastVehicle> vehicle_;
    float throttle_ = 0, steer_ = 0, brake_ = 0;
};

void describe(engine::Type<CarController>& t);

}  // namespace kits
