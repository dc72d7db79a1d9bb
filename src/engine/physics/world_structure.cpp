// Joining and leaving the world, binding colliders to bodies, and building Bullet objects.

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/shape_factory.h"
#include "engine/physics/world_state.h"

namespace engine {

namespace {

// Keeps Bullet's objects in line with the game's colliders and rigid bodies. A preparation takes
// the colliders marked dirty, finds the body that moves each, describes its shape again if its
// inputs changed, and moves it in or out of Bullet through attach and detach; then it rebuilds the
// bodies this touched. A collider is present either as a collision object of its own or as a child
// of its body's compound. Replaced shapes and departed objects wait in lists until nothing in
// Bullet names them, so the order of the steps matters. Going the other way, resolve turns a
// Bullet object and child index back into a collider.
std::vector<Transform*> ancestryOf(const Transform& t) {
    std::vector<Transform*> chain;
    for (Transform* p = t.parent(); p; p = p->parent())
        chain.push_back(p);
    return chain;
}

// Sums the placement change counts of the collider's object and its parents into
// `changes`; returns whether the parents are still the ones it was bound with.
bool sameAncestry(const ColliderSlot& slot, uint64_t& changes) {
    const Transform* t = slot.transform;
    changes = t->changeCount();
    bool same = true;
    size_t i = 0;
    // The walk goes on after a mismatch because `changes` needs the full sum: moving a parent
    // moves the collider too.
    for (t = t->parent(); t; t = t->parent(), ++i) {
        changes += t->changeCount();
        if (i >= slot.ancestry.size() || slot.ancestry[i] != t) same = false;
    }
    // Catches a chain that became shorter. Bound under [A, B] and now only under A, the loop ends
    // with i = 1 against a size of 2.
    return same && i == slot.ancestry.size();
}

bool present(const ColliderSlot& slot) {
    return slot.standalone || (slot.owner && slot.inCompound);
}

}  // namespace

WorldState::WorldState(Runtime& rt)
    : runtime(rt),
      dispatcher(&configuration),
      world(&dispatcher, &broadphase, &solver, &configuration) {
    // Gravity and drag are applied to velocities before each step (pushVelocities).
    world.setGravity(btVector3(0, 0, 0));
    // Only bodies that move need new bounds each step; static colliders are updated when
    // they are placed anew.
    world.setForceUpdateAllAabbs(false);
}

WorldState::~WorldState() {
    // Vehicle actions go first, while the dynamics world and the bodies still exist.
    for (RaycastVehicle* vehicle : vehicles) {
        dropVehicleAction(*vehicle);
        vehicle->world_ = nullptr;
    }
    leavePending();
    for (auto& slot : colliders) {
        if (slot->standalone) leaveBroadphase(*slot->standalone);
        // The component may outlive this world, so its pointer to the slot is cleared; bodies and
        // watched Transforms below are let go for the same reason.
        slot->collider->slot_ = nullptr;
    }
    for (auto& body : bodies) {
        if (!body) continue;
        if (body->inWorld) world.removeRigidBody(body->body.get());
        body->rigidbody->slot_ = nullptr;
    }
    for (PlacementWatch& watch : watches)
        if (watch.transform) watch.transform->setWatcher(nullptr);
}

// ---------------------------------------------------------------------------------------
// Presence in Bullet.

void WorldState::detach(ColliderSlot& slot) {
    if (slot.standalone) {
        // Bodies asleep on a static solid must wake, or they would stay hanging where it was.
        if (!slot.builtTrigger && !slot.owner) wakeBodiesTouching(*slot.standalone);
        if (slot.builtTrigger && !slot.owner)
            swapOut(staticTriggers, slot.staticTriggerIndex,
                    [](ColliderSlot& s) -> size_t& { return s.staticTriggerIndex; });
        if (btBroadphaseProxy* proxy = slot.standalone->getBroadphaseHandle())
            leavingProxies.push_back(proxy);
        // Moving the handle out makes the slot count as absent at once, while the object itself
        // lives on until leavePending has dealt with its proxy.
        leavingObjects.push_back(std::move(slot.standalone));
        if (slot.owner) std::erase(slot.owner->triggers, &slot);
    } else if (slot.owner && slot.inCompound) {
        // Left listed in the owner's solids until its rebuild.
        slot.inCompound = false;
        // Taking the entry out of solids now would shift the later ones, and resolve would name
        // the wrong collider for the compound still in use.
        slot.owner->dirty = true;
    }
    slot.childIndex = -1;
}

// Expects a slot that is not present, with its shape, owner and builtTrigger already settled. A
// solid with an owner only joins the list for the next compound; static colliders and all triggers
// get an object of their own.
void WorldState::attach(ColliderSlot& slot) {
    if (!slot.builtTrigger && slot.owner) {
        // Put in order of joining at the owner's rebuild.
        slot.owner->solids.push_back(&slot);
        slot.inCompound = true;
        slot.owner->dirty = true;
        return;
    }
    CollisionObjectStore::Handle object = objectStore.make();
    object->setCollisionShape(slot.shape.get());
    object->setUserPointer(&slot);
    object->setUserIndex(int(SlotKind::Collider));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (slot.builtTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    if (slot.owner) {
        slot.placed = poseInBody(slot);
        // Only triggers reach this branch with an owner. Their pose is kept relative to the body,
        // so the world pose is the body's frame times the local one.
        object->setWorldTransform(toBullet(bodyFrame(*slot.owner)) * toBullet(slot.placed));
        slot.owner->triggers.push_back(&slot);
    } else {
        slot.placed = worldPose(slot);
        object->setWorldTransform(toBullet(slot.placed));
    }
    // Never awake, like Bullet's own static bodies: resting bodies may sleep on it, and
    // Bullet leaves its bounds alone (they are updated here when it is placed).
    object->setActivationState(ISLAND_SLEEPING);
    const PendingJoin join = slot.builtTrigger ? PendingJoin{&slot, kGroupTrigger, 0}
                                               : PendingJoin{&slot, kGroupStatic, kGroupDynamic};
    if (deferJoins)
        pendingJoins.push_back(join);
    else
        joinBroadphase(*object, join.group, join.mask);
    slot.standalone = std::move(object);
    if (slot.builtTrigger && !slot.owner) {
        slot.staticTriggerIndex = staticTriggers.size();
        staticTriggers.push_back(&slot);
    }
    if (!slot.builtTrigger) wakeBodiesTouching(*slot.standalone);
}

// ---------------------------------------------------------------------------------------
// Bringing Bullet in line with the components.

void WorldState::prepare() {
    structureDirty = false;
    leavePending();
    // Bodies first: an empty entry would be in the way of every pass over them.
    std::erase(bodies, nullptr);
    for (size_t i = 0; i < bodies.size(); ++i)
        bodies[i]->index = i;
    // The nearest Rigidbody up the hierarchy moves the collider; terrain is always static.
    auto bind = [this](ColliderSlot& slot) {
        // The climb starts at the collider's own object. A Rigidbody whose slot_ is null does not
        // count, and the search goes on above it.
        BodySlot* owner = nullptr;
        if (!dynamic_cast<const TerrainCollider*>(slot.collider))
            for (const Transform* t = slot.transform; t && !owner; t = t->parent())
                if (Rigidbody* rb = t->gameObject().getComponent<Rigidbody>()) owner = rb->slot_;
        if (owner != slot.owner) {
            // Must come before setOwner: detach uses the old owner to find the lists the slot is
            // in.
            detach(slot);
            setOwner(slot, owner);
        }
        std::vector<Transform*> ancestry = ancestryOf(*slot.transform);
        if (ancestry != slot.ancestry) {
            // Counts summed over other parents say nothing about this placement.
            slot.described = false;
            // Link 0 is the collider's own Transform, so ancestry[k] has link k + 1. The old links
            // go before the new ones are made, as both use the same numbers, and the resize keeps
            // only entry 0.
            for (size_t k = 0; k < slot.ancestry.size(); ++k)
                if (const Transform* parent = slot.ancestry[k])
                    unwatch(*parent, slot, uint32_t(k + 1));
            slot.watchPositions.resize(1);
            for (size_t k = 0; k < ancestry.size(); ++k)
                watch(*ancestry[k], slot, uint32_t(k + 1));
        }
        slot.ancestry = std::move(ancestry);
    };
    // Bodies joined or left: every binding may change. Otherwise only the bindings of
    // colliders that joined or whose parents changed, found as each is checked below.
    if (bindingsDirty) {
        bindingsDirty = false;
        for (auto& slot : colliders)
            markDirty(*slot, true);
    }

    std::vector<ColliderSlot*> toCheck = takeDirty();
    // With 256 or more colliders to check, new objects wait for joinPending; with 255, each joins
    // the broadphase as it is attached.
    deferJoins = toCheck.size() >= kMixedJoins;
    for (ColliderSlot* slotPtr : toCheck) {
        ColliderSlot& slot = *slotPtr;
        const bool rebind = slot.rebind;
        slot.rebind = false;
        // sameAncestry stands first so that it runs even when a rebind is already due: it also
        // fills in slot.changes, which the test below reads.
        if (!sameAncestry(slot, slot.changes) || rebind) bind(slot);
        // Unchanged fields and placements: the shape, its placement and any refusal stand.
        if (slot.described && slot.changes == slot.describedChanges &&
            sameShapeInputs(*slot.collider, slot.inputs)) {
            // bind may have detached a collider whose shape is still good, for instance when its
            // object gained a Rigidbody; it goes back in with the same shape.
            if (slot.hasShape && !present(slot)) attach(slot);
            continue;
        }
        // Set before the outcome is known, so a refused shape is not described again until its
        // inputs change.
        slot.described = true;
        slot.describedChanges = slot.changes;
        captureShapeInputs(*slot.collider, slot.inputs);
        ShapeDesc desc;
        std::string error =
            slot.collider->describeShape(slot.collider->transform().lossyScale(), desc);
        if (!error.empty()) {
            if (error != slot.shapeError) runtime.log().error(error);
            slot.shapeError = std::move(error);
            if (slot.hasShape) {
                detach(slot);
                // The owner's compound may still point at this shape until its rebuild, so it is
                // set aside rather than freed.
                retiredShapes.push_back(std::move(slot.shape));
                slot.hasShape = false;
            }
            continue;
        }
        slot.shapeError.clear();
        const bool trigger = slot.collider->isTrigger();
        // A change of shape or of trigger state takes the collider out first. A moved collider
        // with the same description keeps its Bullet object.
        if (!slot.hasShape || !(desc == slot.desc)) {
            detach(slot);
            if (slot.shape) retiredShapes.push_back(std::move(slot.shape));
            slot.desc = std::move(desc);
            slot.shape = makeShape(slot.desc);
            slot.hasShape = true;
        } else if (trigger != slot.builtTrigger) {
            detach(slot);
        }
        // Updated only after the detach calls above, which need the old value to pick the right
        // lists and decide whether to wake bodies.
        slot.builtTrigger = trigger;
        if (!present(slot))
            attach(slot);
        else if (!slot.owner)
            movedStatics.push_back(&slot);
    }
    leavePending();
    joinPending();

    // Bodies follow the colliders because attach and detach set their dirty flags. The fields are
    // also compared with the values the body was last built with, which catches direct writes to
    // them.
    for (auto& body : bodies) {
        const Rigidbody& rb = *body->rigidbody;
        if (!body->body || rb.isKinematic != body->kinematic || rb.mass != body->mass ||
            rb.freezeRotation != body->freezeRotation || rb.centerOfMass != body->centerOfMass ||
            rb.transform().lossyScale() != body->scale)
            body->dirty = true;
        if (body->dirty) rebuildBody(*body);
    }
    // By now the detached objects have left and the compounds are rebuilt, so nothing in Bullet
    // names these shapes.
    retiredShapes.clear();
    dropRetired();
    freeSpareSlots();

    updateVehicleBindings();
}

void WorldState::rebuildBody(BodySlot& b) {
    Rigidbody& rb = *b.rigidbody;
    // Read before b.kinematic is overwritten. It is also true for a new body that starts out
    // kinematic.
    const bool becameKinematic = rb.isKinematic && (!b.body || !b.kinematic);
    b.kinematic = rb.isKinematic;
    b.mass = rb.mass;
    b.freezeRotation = rb.freezeRotation;
    b.centerOfMass = rb.centerOfMass;
    b.scale = rb.transform().lossyScale();

    float mass = rb.mass;
    // The negated test catches NaN as well as 0 and negative mass; isfinite catches infinity.
    // b.mass keeps the raw value, so a mass of 0 is built as 1 and the next preparation sees no
    // change in it.
    if (!(mass > 0) || !std::isfinite(mass)) {
        std::string error = fmt::format(
            "Rigidbody on \"{}\": mass {} must be a number above 0; it moves as if it weighed 1 kg",
            rb.gameObject().path(), rb.mass);
        if (error != b.massError) runtime.log().error(error);
        b.massError = std::move(error);
        mass = 1;
    } else {
        b.massError.clear();
    }

    // Colliders that left since drop out; the rest are ordered as they joined.
    std::erase_if(b.solids,
                  [&b](const ColliderSlot* s) { return !s->inCompound || s->owner != &b; });
    std::sort(b.solids.begin(), b.solids.end(), [](const ColliderSlot* x, const ColliderSlot* y) {
        return x->sequence < y->sequence;
    });
    // A collider detached and attached again since the last rebuild is listed twice. [A, B, A]
    // sorts to [A, A, B], since equal slots share a sequence, and ends as [A, B].
    b.solids.erase(std::unique(b.solids.begin(), b.solids.end()), b.solids.end());
    auto compound = std::make_unique<btCompoundShape>(true, int(b.solids.size()));
    for (size_t i = 0; i < b.solids.size(); ++i) {
        ColliderSlot& slot = *b.solids[i];
        slot.placed = poseInBody(slot);
        // Must match the position addChildShape appends at, which is what a hit's child index
        // refers to.
        slot.childIndex = int(i);
        compound->addChildShape(toBullet(slot.placed), slot.shape.get());
    }

    const Pose object = {rb.transform().position(), rb.transform().rotation()};
    const btTransform frame = toBullet(bodyFrame(b));
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get());
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(int(SlotKind::Body));
        b.motion = std::make_unique<btDefaultMotionState>(frame);
    } else {
        // Taken out while its shape, mass and flags change; adding it again below puts it in the
        // group for its present mode.
        if (b.inWorld) world.removeRigidBody(b.body.get());
        b.body->setCollisionShape(compound.get());
    }
    b.inWorld = false;
    // Frees the old compound, so the body must already point at the new one.
    b.compound = std::move(compound);
    btRigidBody& body = *b.body;
    body.setWorldTransform(frame);
    body.setInterpolationWorldTransform(frame);
    b.motion->setWorldTransform(frame);
    // Recording the pose just built keeps the next sync from taking it for a move by game code.
    b.objectPose = object;
    b.written = frame;
    body.setDamping(0, 0);
    body.setAngularFactor(b.freezeRotation ? 0.0f : 1.0f);

    if (b.kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        // Bullet reads a kinematic body's pose from its motion state at each step, and the body
        // must not sleep or that reading stops.
        body.setMotionState(b.motion.get());
        body.forceActivationState(DISABLE_DEACTIVATION);
        if (becameKinematic) {
            // A kinematic body has no speed of its own; it starts from rest when released.
            rb.velocity = {};
            rb.angularVelocity = {};
        }
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
        body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
        world.addRigidBody(&body, kGroupKinematic, kGroupDynamic);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        // An empty compound has no extent to work from. Its inertia stays zero, which Bullet
        // treats as a body that torque cannot turn.
        if (!b.solids.empty()) b.compound->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        body.setMotionState(nullptr);
        body.forceActivationState(b.vehicleChassis ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        body.activate(true);
        // Fast bodies sweep a sphere inside their smallest extent so they cannot skip
        // through thin ground in one step.
        if (!b.solids.empty()) {
            btVector3 low, high;
            b.compound->getAabb(btTransform::getIdentity(), low, high);
            const btVector3 half = (high - low) * 0.5f;
            // Half extents of 1, 0.5 and 2 give 0.5: a step that moves the body further than that
            // is swept with a sphere of radius 0.45.
            const float inner = std::min({half.x(), half.y(), half.z()});
            body.setCcdMotionThreshold(inner);
            body.setCcdSweptSphereRadius(inner * 0.9f);
        }
        world.addRigidBody(&body, kGroupDynamic, kGroupDynamic | kGroupStatic | kGroupKinematic);
    }
    // The world-space inertia depends on both the mass properties and the orientation set above.
    body.updateInertiaTensor();
    b.inWorld = true;
    b.dirty = false;
    // A body's triggers are separate objects, so they do not follow the compound and are placed
    // here by hand. Their bounds need a broadphase proxy, which is why prepare runs joinPending
    // before any rebuild.
    for (ColliderSlot* trigger : b.triggers) {
        trigger->placed = poseInBody(*trigger);
        trigger->standalone->setWorldTransform(frame * toBullet(trigger->placed));
        world.updateSingleAabb(trigger->standalone.get());
    }
}

// Returns null for an object with no slot kind, and for a body when the index is -1 or past its
// solids. An index is good only for the compound of the last rebuild; for a standalone collider it
// is ignored.
ColliderSlot* WorldState::resolve(const btCollisionObject* object, int childIndex) const {
    switch (SlotKind(object->getUserIndex())) {
        case SlotKind::Collider:
            return static_cast<ColliderSlot*>(object->getUserPointer());
        case SlotKind::Body: {
            auto* body = static_cast<BodySlot*>(object->getUserPointer());
            if (childIndex < 0 || size_t(childIndex) >= body->solids.size()) return nullptr;
            return body->solids[size_t(childIndex)];
        }
        case SlotKind::None:
            break;
    }
    return nullptr;
}

}  // namespace engine
