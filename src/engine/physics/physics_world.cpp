/*
 * Runs the fixed order of a physics step and hands other work to WorldState, which owns the Bullet
 * world and its records of colliders and bodies.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/world_state.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime), state_(std::make_unique<WorldState>(runtime)) {}

PhysicsWorld::~PhysicsWorld() {
    runtime_.removeSystem(*this);
}

void PhysicsWorld::physicsStep(float step) {
    // Written as a negated test so that NaN is refused along with zero and negative steps.
    if (!(step > 0)) return;
    WorldState& s = *state_;
    s.prepare();
    s.placeFromTransforms();
    s.pushVelocities();
    s.driveVehicles(step);
    s.applyForcesAndDrag(step);
    // One Bullet step of exactly this length: no sub-steps, no interpolation.
    s.world.stepSimulation(step, 0, step);
    // Counted before updateTriggers sends its messages, so a handler that asks for stepCount()
    // gets a number that includes this step.
    ++s.steps;
    s.pullResults();
    s.readVehicles();
    s.updateTriggers();
}

Vec3 PhysicsWorld::gravity() const {
    return state_->gravity;
}

void PhysicsWorld::setGravity(Vec3 gravity) {
    state_->gravity = gravity;
}

int64_t PhysicsWorld::stepCount() const {
    return state_->steps;
}

// These are the first two stages of physicsStep; nothing moves and stepCount() stays the same.
void PhysicsWorld::syncTransforms() {
    state_->prepare();
    state_->placeFromTransforms();
}

void PhysicsWorld::addCollider(Collider& collider) {
    state_->addCollider(collider);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    state_->removeCollider(collider);
}

void PhysicsWorld::colliderChanged(Collider& collider) {
    state_->colliderChanged(collider);
}

void PhysicsWorld::addBody(Rigidbody& body) {
    state_->addBody(body);
}

void PhysicsWorld::removeBody(Rigidbody& body) {
    state_->removeBody(body);
}

}  // namespace engine
