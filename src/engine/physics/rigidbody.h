#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

struct BodySlot;

enum class ForceMode {
    Force,           // newtons, spread over the next step
    Acceleration,    // metres per second squared, over the next step, whatever the mass
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

// A body moved by the physics world. Every collider on its object and below it (down to
// the next Rigidbody) is part of it. The fields are read before each physics step and
// `velocity` and `angularVelocity` are written back after it, so game code can set them
// at any time.
class Rigidbody final : public Component {
  public:
    float mass = 1;             // kilograms, above 0
    float drag = 0;             // linear: the velocity is divided by (1 + drag x step) each step
    float angularDrag = 0.05f;  // the same for the turning speed
    bool useGravity = true;
    // Moved only through its Transform (a jump) or movePosition/moveRotation (carried
    // motion); forces and gravity do not act on it.
    bool isKinematic = false;
    bool freezeRotation = false;
    Vec3 velocity;         // metres per second, world axes
    Vec3 angularVelocity;  // degrees per second about the world axes
    // The point the body turns about, in the object's local space; colliders do not move it.
    Vec3 centerOfMass;

    // Forces are gathered and act at the next step; a kinematic body drops them.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Torque in newton metres (Impulse: newton metre seconds; Acceleration and
    // VelocityChange in degrees per second squared and degrees per second).
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // A kinematic body reaches this placement at the next step, pushing what is in the way;
    // a dynamic body jumps there.
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);
    [[nodiscard]] bool isSleeping() const;
    void wakeUp();

    void onEnable() override;
    void onDisable() override;

  private:
    friend struct WorldState;

    BodySlot* slot_ = nullptr;
    Vec3 pendingForce_, pendingAcceleration_, pendingImpulse_, pendingVelocityChange_;
    Vec3 pendingTorque_, pendingAngularAcceleration_, pendingAngularImpulse_,
        pendingAngularVelocityChange_;
    std::optional<Vec3> targetPosition_;
    std::optional<Quat> targetRotation_;
    bool wakeRequested_ = false;
};

}  // namespace engine
