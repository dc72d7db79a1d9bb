/*
 * Gathers what game code asks of a body until the world's next step takes it up. Forces and
 * torques add up in one sum per mode, while placement targets and the wake request are simply
 * stored. Enabling and disabling the component adds it to the physics world and removes it.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_state.h"

namespace engine {

// The modes are kept apart because they treat mass and time differently. Calls within a mode add
// up: forces of 10 and 5 along x leave 15 pending.
void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            pendingImpulse_ += force;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingTorque_ += torque;
            break;
        case ForceMode::Acceleration:
            pendingAngularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            pendingAngularImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            pendingAngularVelocityChange_ += torque;
            break;
    }
}

// Unlike forces, targets do not add up: the last call before the step wins.
void Rigidbody::movePosition(Vec3 position) {
    targetPosition_ = position;
}

void Rigidbody::moveRotation(Quat rotation) {
    targetRotation_ = normalized(rotation);
}

bool Rigidbody::isSleeping() const {
    // A body without a slot or a Bullet body reports that it is awake.
    return slot_ && slot_->body && !slot_->body->isActive();
}

void Rigidbody::wakeUp() {
    wakeRequested_ = true;
}

void Rigidbody::onEnable() {
    runtime().physics().addBody(*this);
}

void Rigidbody::onDisable() {
    runtime().physics().removeBody(*this);
}

}  // namespace engine
