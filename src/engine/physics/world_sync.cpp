// Placements and velocities across a step: Transforms and fields into Bullet before it,
// Bullet's results back into them after it.

#include <algorithm>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/physics/world_state.h"

namespace engine {

namespace {

// Rigidbody angular velocities are in degrees per second and Bullet's are in radians, so values
// are multiplied by this on the way in and by its inverse on the way out: 180 becomes about 3.14.
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

Pose objectPose(const Transform& t) {
    return {t.position(), t.rotation()};
}

void clearPending(Rigidbody& rb, Vec3 Rigidbody::*a, Vec3 Rigidbody::*b) {
    rb.*a = {};
    rb.*b = {};
}

}  // namespace

// Bullet's body origin is the centre of mass, not the object's origin, so transformPoint carries
// that local point through the object's scale, rotation and position.
Pose WorldState::bodyFrame(const BodySlot& body) const {
    const Transform& t = body.rigidbody->transform();
    return {t.transformPoint(body.centerOfMass), t.rotation()};
}

Pose WorldState::worldPose(const ColliderSlot& slot) {
    const Transform& t = slot.collider->transform();
    return {t.transformPoint(slot.desc.offset), t.rotation()};
}

Pose WorldState::poseInBody(const ColliderSlot& slot) const {
    // Composed from local placements only, so that it stays bit for bit the same while the
    // body moves and a change means the collider really moved on the body.
    const Transform& top = slot.owner->rigidbody->transform();
    // Takes the offset up one parent at a time, scaling, rotating and then translating. The body's
    // own scale comes last, and the scaled centre of mass is subtracted because child shapes are
    // placed relative to it. With offset (1,0,0), a child at (0,2,0), body scale 2 and centre
    // (0,1,0), p goes from (1,2,0) to (2,4,0), and the result is (2,2,0). A collider on the body's
    // own object skips the loop.
    Vec3 p = slot.desc.offset;
    Quat r = Quat::identity();
    for (const Transform* t = &slot.collider->transform(); t && t != &top; t = t->parent()) {
        p = t->localRotation() * scale(t->localScale(), p) + t->localPosition();
        r = t->localRotation() * r;
    }
    return {scale(slot.owner->scale, p) - scale(slot.owner->scale, slot.owner->centerOfMass), r};
}

void WorldState::placeFromTransforms() {
    for (auto& bodyPtr : bodies) {
        BodySlot& b = *bodyPtr;
        if (!b.inWorld) continue;
        Rigidbody& rb = *b.rigidbody;
        Transform& t = rb.transform();
        btRigidBody& body = *b.body;
        // For a dynamic body a target is a jump: it goes into the Transform first, so the
        // comparison below picks it up. A kinematic body's targets stay set for the later branch.
        if (!b.kinematic && (rb.targetPosition_ || rb.targetRotation_)) {
            if (rb.targetPosition_) t.setPosition(*rb.targetPosition_);
            if (rb.targetRotation_) t.setRotation(*rb.targetRotation_);
            rb.targetPosition_.reset();
            rb.targetRotation_.reset();
        }
        const Pose now = objectPose(t);
        // objectPose is the last pose both sides agreed on, so a difference means the Transform
        // was changed since then. An equal pose leaves the Bullet body alone, asleep or not.
        if (!samePose(now, b.objectPose)) {
            // Placed by game code: a jump, carrying no speed.
            const btTransform frame = toBullet(bodyFrame(b));
            body.setWorldTransform(frame);
            // Bullet derives a kinematic body's speed from the gap between the interpolation
            // transform and the motion state's pose, so both must jump along with the body.
            body.setInterpolationWorldTransform(frame);
            b.motion->setWorldTransform(frame);
            b.objectPose = now;
            // Lets pullResults recognise an unmoved body and leave its Transform as the game set
            // it.
            b.written = frame;
            body.activate(true);
            world.updateSingleAabb(&body);
        }
        if (b.kinematic && (rb.targetPosition_ || rb.targetRotation_)) {
            // Bullet moves the body there during the step and gives it the matching speed.
            const Pose target = {rb.targetPosition_.value_or(now.position),
                                 rb.targetRotation_.value_or(now.rotation)};
            // The target names the object's origin, while Bullet needs the centre of mass. For
            // target (10,0,0) without rotation, scale 2 and centre (0,1,0), the frame sits at
            // (10,2,0).
            const Pose frame = {target.position + target.rotation * scale(b.scale, b.centerOfMass),
                                target.rotation};
            b.motion->setWorldTransform(toBullet(frame));
            b.kinematicTarget = target;
            rb.targetPosition_.reset();
            rb.targetRotation_.reset();
        }
        bool reshaped = false;
        for (ColliderSlot* slot : b.solids) {
            const Pose local = poseInBody(*slot);
            if (samePose(local, slot->placed)) continue;
            slot->placed = local;
            // Passing false puts off the compound's bounds, which are recalculated once after all
            // children have been placed.
            b.compound->updateChildTransform(slot->childIndex, toBullet(local), false);
            reshaped = true;
        }
        if (reshaped) {
            b.compound->recalculateLocalAabb();
            body.activate(true);
            world.updateSingleAabb(&body);
        }
        for (ColliderSlot* slot : b.triggers) {
            slot->placed = poseInBody(*slot);
            // Triggers are separate collision objects outside the compound, so nothing in Bullet
            // carries them along with the body.
            slot->standalone->setWorldTransform(body.getWorldTransform() * toBullet(slot->placed));
            world.updateSingleAabb(slot->standalone.get());
        }
    }
    // Static colliders are placed anew only when preparation found them changed.
    for (ColliderSlot* slotPtr : movedStatics) {
        ColliderSlot& slot = *slotPtr;
        if (slot.owner || !slot.standalone) continue;
        const Pose now = worldPose(slot);
        if (samePose(now, slot.placed)) continue;
        const bool solid = !slot.builtTrigger;
        // Needed on both sides of the move: bodies asleep against the old place may lose their
        // support, and those at the new place may now be overlapped. This call must come before
        // the transform changes.
        if (solid) wakeBodiesTouching(*slot.standalone);
        slot.placed = now;
        slot.standalone->setWorldTransform(toBullet(now));
        world.updateSingleAabb(slot.standalone.get());
        if (solid) wakeBodiesTouching(*slot.standalone);
    }
    movedStatics.clear();
}

void WorldState::pushVelocities() {
    for (auto& bodyPtr : bodies) {
        BodySlot& b = *bodyPtr;
        // Cleared before any early exit, so applyForcesAndDrag never reuses an acceleration left
        // from an earlier step.
        b.stepping = false;
        if (!b.inWorld) continue;
        Rigidbody& rb = *b.rigidbody;
        btRigidBody& body = *b.body;
        // Pending input has to be tested and copied before it is cleared below.
        const bool pending =
            rb.pendingForce_ != Vec3{} || rb.pendingAcceleration_ != Vec3{} ||
            rb.pendingImpulse_ != Vec3{} || rb.pendingVelocityChange_ != Vec3{} ||
            rb.pendingTorque_ != Vec3{} || rb.pendingAngularAcceleration_ != Vec3{} ||
            rb.pendingAngularImpulse_ != Vec3{} || rb.pendingAngularVelocityChange_ != Vec3{};
        const Vec3 force = rb.pendingForce_, acceleration = rb.pendingAcceleration_,
                   impulse = rb.pendingImpulse_, velocityChange = rb.pendingVelocityChange_;
        const Vec3 torque = rb.pendingTorque_, angularAcceleration = rb.pendingAngularAcceleration_,
                   angularImpulse = rb.pendingAngularImpulse_,
                   angularVelocityChange = rb.pendingAngularVelocityChange_;
        // Clearing happens before the kinematic exit, so forces on a kinematic body are dropped
        // instead of piling up until it turns dynamic. A body outside the world was skipped
        // earlier and keeps its pending input.
        clearPending(rb, &Rigidbody::pendingForce_, &Rigidbody::pendingAcceleration_);
        clearPending(rb, &Rigidbody::pendingImpulse_, &Rigidbody::pendingVelocityChange_);
        clearPending(rb, &Rigidbody::pendingTorque_, &Rigidbody::pendingAngularAcceleration_);
        clearPending(rb, &Rigidbody::pendingAngularImpulse_,
                     &Rigidbody::pendingAngularVelocityChange_);
        const bool wake = rb.wakeRequested_;
        rb.wakeRequested_ = false;
        if (b.kinematic) continue;

        // pullResults stores the same velocity in both places, so an exact mismatch means it was
        // set since then, and a sleeping body must wake to act on it.
        if (pending || wake || rb.velocity != b.velocity || rb.angularVelocity != b.angularVelocity)
            body.activate(true);
        // A body still asleep gets no gravity and keeps stepping false.
        if (!body.isActive()) continue;

        // Changes "at once" go in now; forces, gravity and drag after the wheels have
        // pushed (applyForcesAndDrag).
        const float inverseMass = body.getInvMass();
        // Impulses are divided by mass, velocity changes are not: an impulse of 10 on mass 2 adds
        // 5, while a velocity change of 10 adds 10.
        body.setLinearVelocity(toBullet(rb.velocity + velocityChange + impulse * inverseMass));
        // Only the degree-based terms are converted. Angular impulse times inverse inertia is
        // already in radians per second.
        body.setAngularVelocity(toBullet(rb.angularVelocity + angularVelocityChange) * kRadians +
                                body.getInvInertiaTensorWorld() * toBullet(angularImpulse));
        // Only force depends on mass. The sum is held until applyForcesAndDrag multiplies it by
        // the step length.
        b.acceleration = force * inverseMass + acceleration;
        if (rb.useGravity) b.acceleration += gravity;
        b.angularAcceleration = toBullet(angularAcceleration) * kRadians +
                                body.getInvInertiaTensorWorld() * toBullet(torque);
        b.stepping = true;
    }
}

void WorldState::applyForcesAndDrag(float step) {
    for (auto& bodyPtr : bodies) {
        BodySlot& b = *bodyPtr;
        if (!b.stepping) continue;
        const Rigidbody& rb = *b.rigidbody;
        btRigidBody& body = *b.body;
        // v' = (v + a dt) / (1 + drag dt): this step's forces, then this step's drag.
        btVector3 v = body.getLinearVelocity() + toBullet(b.acceleration) * step;
        // Dividing slows the body without ever reversing it, however large the drag: speed 10 with
        // drag 0.5 and a step of 0.02 becomes 10 / 1.01, about 9.9. Negative drag counts as 0,
        // since it would otherwise add speed or bring the divisor to zero.
        v *= 1.0f / (1.0f + std::max(0.0f, rb.drag) * step);
        btVector3 w = body.getAngularVelocity() + b.angularAcceleration * step;
        w *= 1.0f / (1.0f + std::max(0.0f, rb.angularDrag) * step);
        if (b.freezeRotation) w.setZero();
        body.setLinearVelocity(v);
        body.setAngularVelocity(w);
    }
}

void WorldState::pullResults() {
    for (auto& bodyPtr : bodies) {
        BodySlot& b = *bodyPtr;
        if (!b.inWorld) continue;
        Rigidbody& rb = *b.rigidbody;
        Transform& t = rb.transform();
        btRigidBody& body = *b.body;
        if (b.kinematic) {
            // The Transform receives the requested target itself, not Bullet's converted copy, so
            // no rounding creeps in. Without a target it is not touched.
            if (b.kinematicTarget) {
                t.setPosition(b.kinematicTarget->position);
                t.setRotation(b.kinematicTarget->rotation);
                b.objectPose = objectPose(t);
                b.kinematicTarget.reset();
            }
        } else {
            const btTransform& frame = body.getWorldTransform();
            // The comparison is exact on purpose: a resting body's Transform is not rewritten, so
            // repeated conversion cannot make it drift.
            if (!(frame == b.written)) {
                const Quat rotation = fromBullet(frame.getRotation());
                // Undoes the centre-of-mass shift of bodyFrame, using the new rotation.
                t.setPosition(fromBullet(frame.getOrigin()) -
                              rotation * scale(b.scale, b.centerOfMass));
                t.setRotation(rotation);
                // Read back from the Transform, so rounding in its setters does not look like a
                // move by game code before the next step.
                b.objectPose = objectPose(t);
                b.written = frame;
            }
            rb.velocity = fromBullet(body.getLinearVelocity());
            rb.angularVelocity = fromBullet(body.getAngularVelocity()) * (1.0f / kRadians);
            b.velocity = rb.velocity;
            b.angularVelocity = rb.angularVelocity;
            // The body moved after Bullet last computed its bounds, so they are refreshed for
            // queries made between steps.
            if (body.isActive()) world.updateSingleAabb(&body);
        }
        const btTransform& frame = body.getWorldTransform();
        // Triggers catch up with the body's final pose here, before updateTriggers tests their
        // overlaps.
        for (ColliderSlot* slot : b.triggers) {
            slot->standalone->setWorldTransform(frame * toBullet(slot->placed));
            world.updateSingleAabb(slot->standalone.get());
        }
    }
}

}  // namespace engine
