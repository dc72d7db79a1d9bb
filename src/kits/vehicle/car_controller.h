#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/reflect/type.h"

namespace engine {
class RaycastVehicle;
class Rigidbody;
}  // namespace engine

namespace kits {

// What the wheels act on: throttle -1..1 (negative backs up), steer -1 (left) .. 1 (right),
// brake 0..1.
struct DriveInput {
    float throttle = 0;
    float steer = 0;
    float brake = 0;
};

// Drives a bus over the physics world's raycast vehicle from throttle, brake and steering.
// The player's input comes through PlayerInput (the selected control scheme's widgets, the
// keyboard and the gamepad); scenarios and the autopilot hold input with setInput.
//
// Precedence, value by value: the player's live input of the last frame (when canControl) is
// used where it is non-zero; where it is zero the value held by setInput applies. So a held
// `setInput(1, 0, 0)` keeps driving while the player steers, and the player's brake overrides
// it.
//
// The player's input is read late in each frame, once every scheme has had its update, and
// acts from the next physics step on. A player's brake pedal held below 1 km/h backs the car
// up instead, as one pedal serves both; the handbrake is a full brake. setInput keeps
// braking and reversing apart.
//
// The wheels are built on the Rigidbody of the controller's object when the controller is
// enabled, and released when it is disabled. Tuning written later rebuilds them at the next
// physics step. Wheel order: front left, front right, rear left, rear right.
class CarController final : public engine::Component {
  public:
    // Scene-set tuning.
    float motorForce = 4000;   // engine force per driven wheel at full throttle (N)
    float brakeForce = 3000;   // per wheel at full brake
    float maxSteerAngle = 30;  // degrees at full steer
    float maxSpeedKmh = 60;
    float wheelRadius = 0.5f;
    float wheelBase = 4.5f;   // front axle to rear axle (m)
    float trackWidth = 2.2f;  // left wheel to right wheel (m)
    float suspensionRest = 0.6f;
    // Midway between the four suspension mounts, in the object's local space.
    engine::Vec3 axleCenter;
    float reverseSpeedKmh = 20;
    // Share of maxSteerAngle left at maxSpeedKmh; full lock at a standstill, linear between.
    float steerAtMaxSpeed = 0.4f;
    // Share of brakeForce that slows the car while neither throttle nor brake is given.
    float coastingBrake = 0.05f;
    // Takes the player's input (PlayerInput); setInput works either way.
    bool canControl = true;

    // Held input, each -1..1 (brake 0..1), until changed.
    void setInput(float throttle, float steer, float brake);
    // One held value at a time (the fields "throttle", "steer" and "brake" of scenes and
    // scenarios).
    void setThrottle(float throttle) { setInput(throttle, steer_, brake_); }
    void setSteer(float steer) { setInput(throttle_, steer, brake_); }
    void setBrake(float brake) { setInput(throttle_, steer_, brake); }
    [[nodiscard]] float throttle() const { return throttle_; }
    [[nodiscard]] float steer() const { return steer_; }
    [[nodiscard]] float brake() const { return brake_; }
    // Along the car's forward axis; negative while backing up.
    [[nodiscard]] float speedKmh() const;
    // Degrees the front wheels turn at full steer at the current speed.
    [[nodiscard]] float steerLock() const;

    // The player's input as the last frame left it, already turned from pedals into drive.
    [[nodiscard]] DriveInput playerInput() const { return player_; }
    // What the next physics steps act on, by the precedence above.
    [[nodiscard]] DriveInput appliedInput() const;

    // Puts the car on a placement, at rest; the held input stays.
    void placeAt(engine::Vec3 position, engine::Quat rotation);
    // The wheels, while built.
    [[nodiscard]] const engine::RaycastVehicle* vehicle() const { return vehicle_.get(); }

    CarController();
    ~CarController() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void lateUpdate() override;

  private:
    [[nodiscard]] engine::Rigidbody* body() const;
    [[nodiscard]] bool layoutValid();
    [[nodiscard]] bool layoutChanged() const;
    [[nodiscard]] engine::Vec3 wheelMount(int wheel) const;
    void buildWheels();
    void readPlayerInput();

    std::unique_ptr<engine::RaycastVehicle> vehicle_;
    float throttle_ = 0, steer_ = 0, brake_ = 0;
    DriveInput player_;
    bool reportedMissingBody_ = false;
    bool reportedLayout_ = false;
};

void describe(engine::Type<CarController>& t);

}  // namespace kits
