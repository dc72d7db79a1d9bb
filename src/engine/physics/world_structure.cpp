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

// Keeps Bullet's objects in line with the live colliders and rigidbodies. Joining and leaving edit
// the slot lists and set flags; prepare later consumes the flags, binds listed colliders to a
// body, describes changed shapes, and only then rebuilds dirty bodies, because a rebuild reads the
// finished list of solids. attach and detach move a collider in and out of Bullet: a solid with an
// owner becomes a child of the owner's compound, anything else an object in the broadphase.
// Compounds hold raw shape pointers, so replaced shapes wait in retiredShapes until the bodies are
// rebuilt.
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
    for (t = t->parent(); t; t = t->parent(), ++i) {
        changes += t->changeCount();
        // A mismatch does not end the loop, since prepare stores the full sum either way. A parent
        // that was destroyed is null in `ancestry` and so differs from any live one.
        if (i >= slot.ancestry.size() || slot.ancestry[i] != t) same = false;
    }
    // Catches a chain that became shorter: bound with two parents and now having one, i ends at 1
    // against a size of 2.
    return same && i == slot.ancestry.size();
}

// A slot can have a shape and still be absent, for instance after its body left and detached it;
// prepare then attaches it again.
bool present(const ColliderSlot& slot) {
    if (slot.standalone) return true;
    return slot.owner && std::find(slot.owner->solids.begin(), slot.owner->solids.end(), &slot) !=
                             slot.owner->solids.end();
}

}  // namespace

// The world keeps pointers to the dispatcher, broadphase and solver, so they must stay declared
// before it: built earlier, destroyed later.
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

// Components and Transforms may outlive the world, so their pointers back into it are cleared.
// Bullet must let go of the objects here, while the slots that own them still exist.
WorldState::~WorldState() {
    for (RaycastVehicle* vehicle : vehicles) {
        dropVehicleAction(*vehicle);
        vehicle->world_ = nullptr;
    }
    for (auto& slot : colliders) {
        if (slot->standalone) leaveBroadphase(*slot->standalone);
        slot->collider->slot_ = nullptr;
    }
    for (auto& body : bodies) {
        if (body->inWorld) world.removeRigidBody(body->body.get());
        body->rigidbody->slot_ = nullptr;
    }
    for (auto& [transform, watch] : watches)
        watch.transform->setWatcher(nullptr);
}

// ---------------------------------------------------------------------------------------
// Joining and leaving.

void WorldState::addCollider(Collider& collider) {
    if (collider.slot_) return;
    structureDirty = true;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &collider;
    slot->transform = &collider.transform();
    slot->id = nextSlotId++;
    // The sequence stays with the collider, the id with the slot. A collider with sequence 4 that
    // leaves and rejoins gets a fresh id but keeps 4, and so its place among a body's solids. Zero
    // means none was given yet.
    if (collider.sequence_ == 0) collider.sequence_ = nextSequence++;
    slot->sequence = collider.sequence_;
    slot->inputs.kind = shapeKindOf(collider);
    collider.slot_ = slot.get();
    // Only the collider's own Transform is watched here. Its parents follow when prepare binds it,
    // which the rebind mark below ensures.
    watch(collider.transform(), *slot);
    markDirty(*slot, true);
    colliders.push_back(std::move(slot));
}

void WorldState::removeCollider(Collider& collider) {
    ColliderSlot* slot = collider.slot_;
    if (!slot) return;
    structureDirty = true;
    // Leaving while inside a trigger sends no exit.
    dropPairsOf(*slot);
    // Pairs, movedStatics, dirty and the watches hold raw pointers to the slot. They must be
    // cleared before the last line frees it.
    std::erase(movedStatics, slot);
    if (slot->dirty) std::erase(dirty, slot);
    unwatch(*slot->transform, *slot);
    // Parents destroyed earlier were set to null by placementGone and have no watch left.
    for (const Transform* parent : slot->ancestry)
        if (parent) unwatch(*parent, *slot);
    // Must come before the shape is moved away: detaching a solid static collider reads its shape
    // to find the bodies to wake.
    detach(*slot);
    // The owner's compound may still name the shape until it is rebuilt.
    retiredShapes.push_back(std::move(slot->shape));
    collider.slot_ = nullptr;
    std::erase_if(colliders, [slot](const auto& p) { return p.get() == slot; });
}

void WorldState::addBody(Rigidbody& rigidbody) {
    if (rigidbody.slot_) return;
    structureDirty = true;
    auto slot = std::make_unique<BodySlot>();
    slot->rigidbody = &rigidbody;
    rigidbody.slot_ = slot.get();
    bodies.push_back(std::move(slot));
    bindingsDirty = true;
}

void WorldState::removeBody(Rigidbody& rigidbody) {
    BodySlot* body = rigidbody.slot_;
    if (!body) return;
    structureDirty = true;
    dropVehiclesOn(*body);
    // Its colliders stay live; they are bound anew (to a body further up, or as static) at
    // the next preparation.
    for (auto& slot : colliders)
        if (slot->owner == body) {
            // detach needs the old owner to find the list the slot is in, so the owner is cleared
            // afterwards.
            detach(*slot);
            slot->owner = nullptr;
        }
    if (body->inWorld) world.removeRigidBody(body->body.get());
    rigidbody.slot_ = nullptr;
    bindingsDirty = true;
    std::erase_if(bodies, [body](const auto& p) { return p.get() == body; });
}

void WorldState::dropPairsOf(const ColliderSlot& slot) {
    std::erase_if(pairs, [&slot](const TriggerPair& p) { return p.a == &slot || p.b == &slot; });
}

// ---------------------------------------------------------------------------------------
// Presence in Bullet.

void WorldState::detach(ColliderSlot& slot) {
    if (slot.standalone) {
        // Bodies may be asleep on a solid static collider and would hang in the air once it is
        // gone. Triggers carry nothing, so they wake nobody.
        if (!slot.builtTrigger && !slot.owner) wakeBodiesTouching(*slot.standalone);
        if (slot.builtTrigger && !slot.owner) std::erase(staticTriggers, &slot);
        leaveBroadphase(*slot.standalone);
        slot.standalone.reset();
        if (slot.owner) std::erase(slot.owner->triggers, &slot);
    } else if (slot.owner) {
        auto& solids = slot.owner->solids;
        if (std::find(solids.begin(), solids.end(), &slot) != solids.end()) {
            std::erase(solids, &slot);
            // Later solids move down one index here while the compound keeps its old children, so
            // the two disagree until rebuildBody numbers them again.
            slot.owner->dirty = true;
        }
    }
    slot.childIndex = -1;
}

void WorldState::attach(ColliderSlot& slot) {
    if (!slot.builtTrigger && slot.owner) {
        auto& solids = slot.owner->solids;
        // Keeps solids sorted by sequence whatever the order of attaching: with 2, 5 and 9
        // present, 7 goes in before 9. Pose and child index are filled in by rebuildBody.
        auto at = std::find_if(solids.begin(), solids.end(), [&slot](const ColliderSlot* s) {
            return s->sequence > slot.sequence;
        });
        solids.insert(at, &slot);
        slot.owner->dirty = true;
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(slot.shape.get());
    object->setUserPointer(&slot);
    object->setUserIndex(int(SlotKind::Collider));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (slot.builtTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    if (slot.owner) {
        slot.placed = poseInBody(slot);
        // The body frame times the pose within it gives the world pose, the same product
        // rebuildBody uses when the body is built again.
        object->setWorldTransform(toBullet(bodyFrame(*slot.owner)) * toBullet(slot.placed));
        slot.owner->triggers.push_back(&slot);
    } else {
        slot.placed = worldPose(slot);
        object->setWorldTransform(toBullet(slot.placed));
    }
    // Never awake, like Bullet's own static bodies: resting bodies may sleep on it, and
    // Bullet leaves its bounds alone (they are updated here when it is placed).
    object->setActivationState(ISLAND_SLEEPING);
    if (slot.builtTrigger)
        joinBroadphase(*object, kGroupTrigger, 0);
    else
        joinBroadphase(*object, kGroupStatic, kGroupDynamic);
    slot.standalone = std::move(object);
    if (slot.builtTrigger && !slot.owner) staticTriggers.push_back(&slot);
    // A sleeping body would not notice a solid that appears against it. The object must have its
    // shape and transform by now, since its bounds are computed from them.
    if (!slot.builtTrigger) wakeBodiesTouching(*slot.standalone);
}

// What Bullet's addCollisionObject and removeCollisionObject do, without the world's list of
// objects: Bullet's per-step passes over that list (island bookkeeping above all) then see
// the rigid bodies only, while pairs, rays and contact queries find colliders through the
// broadphase as before.
void WorldState::joinBroadphase(btCollisionObject& object, int group, int mask) {
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    object.setBroadphaseHandle(broadphase.createProxy(
        low, high, object.getCollisionShape()->getShapeType(), &object, group, mask, &dispatcher));
}

void WorldState::leaveBroadphase(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    // Cached pairs still refer to the proxy, so they are cleaned while it is valid. The null
    // handle set at the end makes a second call harmless.
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
    broadphase.destroyProxy(proxy, &dispatcher);
    object.setBroadphaseHandle(nullptr);
}

void WorldState::wakeBodiesTouching(const btCollisionObject& object) {
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    // Resting bodies may sit slightly apart from their support. With a top at y = 1 the search
    // reaches 1.1, so a body whose bounds start at 1.05 is still woken.
    const btVector3 slack(0.1f, 0.1f, 0.1f);
    low -= slack;
    high += slack;
    for (auto& body : bodies) {
        // Kinematic bodies are built with deactivation disabled and need no waking.
        if (!body->inWorld || body->kinematic) continue;
        const btBroadphaseProxy* proxy = body->body->getBroadphaseHandle();
        if (proxy && TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax))
            body->body->activate(true);
    }
}

// ---------------------------------------------------------------------------------------
// Bringing Bullet in line with the components.

void WorldState::prepare() {
    structureDirty = false;
    // The nearest Rigidbody up the hierarchy moves the collider; terrain is always static.
    auto bind = [this](ColliderSlot& slot) {
        // The search starts at the collider's own object. A Rigidbody that is not in the world has
        // a null slot_, so the walk goes on to the next one above it.
        BodySlot* owner = nullptr;
        if (!dynamic_cast<const TerrainCollider*>(slot.collider))
            for (const Transform* t = slot.transform; t && !owner; t = t->parent())
                if (Rigidbody* rb = t->gameObject().getComponent<Rigidbody>()) owner = rb->slot_;
        if (owner != slot.owner) {
            // Detach while `owner` is still the old one, or the slot would stay in that body's
            // list.
            detach(slot);
            slot.owner = owner;
        }
        std::vector<Transform*> ancestry = ancestryOf(*slot.transform);
        if (ancestry != slot.ancestry) {
            // Counts summed over other parents say nothing about this placement.
            slot.described = false;
            // The old parents are released before the new ones are watched. A parent in both
            // chains thus ends with one entry for this slot, not two.
            for (const Transform* parent : slot.ancestry)
                if (parent) unwatch(*parent, slot);
            for (Transform* parent : ancestry)
                watch(*parent, slot);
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

    for (ColliderSlot* slotPtr : takeDirty()) {
        ColliderSlot& slot = *slotPtr;
        const bool rebind = slot.rebind;
        slot.rebind = false;
        // sameAncestry must stay on the left: it also fills slot.changes, which is needed below
        // even when a rebind is already certain.
        if (!sameAncestry(slot, slot.changes) || rebind) bind(slot);
        // Unchanged fields and placements: the shape, its placement and any refusal stand.
        if (slot.described && slot.changes == slot.describedChanges &&
            sameShapeInputs(*slot.collider, slot.inputs)) {
            // Binding to another body may have detached the slot though nothing about its shape
            // changed; the existing shape is reused.
            if (slot.hasShape && !present(slot)) attach(slot);
            continue;
        }
        // Recorded before the shape is described, so a refused one is not tried again until its
        // fields or placement change.
        slot.described = true;
        slot.describedChanges = slot.changes;
        captureShapeInputs(*slot.collider, slot.inputs);
        ShapeDesc desc;
        std::string error =
            slot.collider->describeShape(slot.collider->transform().lossyScale(), desc);
        if (!error.empty()) {
            if (error != slot.shapeError) runtime.log().error(error);
            slot.shapeError = std::move(error);
            // A collider whose new values are refused leaves Bullet instead of staying with its
            // former shape.
            if (slot.hasShape) {
                detach(slot);
                retiredShapes.push_back(std::move(slot.shape));
                slot.hasShape = false;
            }
            continue;
        }
        slot.shapeError.clear();
        const bool trigger = slot.collider->isTrigger();
        // A new shape needs a full detach, because the Bullet object or compound points at the old
        // one. A changed trigger flag alone keeps the shape but moves it between compound and
        // broadphase.
        if (!slot.hasShape || !(desc == slot.desc)) {
            detach(slot);
            if (slot.shape) retiredShapes.push_back(std::move(slot.shape));
            slot.desc = std::move(desc);
            slot.shape = makeShape(slot.desc);
            slot.hasShape = true;
        } else if (trigger != slot.builtTrigger) {
            detach(slot);
        }
        // Set only after the detaching above, which relies on the old value to know which lists
        // the slot is in.
        slot.builtTrigger = trigger;
        // A static collider that is still present keeps its Bullet object and is only queued for
        // the next placement.
        if (!present(slot))
            attach(slot);
        else if (!slot.owner)
            movedStatics.push_back(&slot);
    }

    for (auto& body : bodies) {
        const Rigidbody& rb = *body->rigidbody;
        if (!body->body || rb.isKinematic != body->kinematic || rb.mass != body->mass ||
            rb.freezeRotation != body->freezeRotation || rb.centerOfMass != body->centerOfMass ||
            rb.transform().lossyScale() != body->scale)
            body->dirty = true;
        if (body->dirty) rebuildBody(*body);
    }
    // Safe to free only now: the loop above has replaced the compounds that named these shapes.
    retiredShapes.clear();

    updateVehicleBindings();
}

void WorldState::rebuildBody(BodySlot& b) {
    Rigidbody& rb = *b.rigidbody;
    // Read before b.kinematic is overwritten. True for a new kinematic body and for a switch from
    // dynamic, not for a rebuild of one already kinematic.
    const bool becameKinematic = rb.isKinematic && (!b.body || !b.kinematic);
    b.kinematic = rb.isKinematic;
    // The field is kept as given even if refused below. With mass 0, prepare compares 0 with 0 and
    // sees no change, while Bullet works with 1.
    b.mass = rb.mass;
    b.freezeRotation = rb.freezeRotation;
    b.centerOfMass = rb.centerOfMass;
    b.scale = rb.transform().lossyScale();

    float mass = rb.mass;
    // The negated test also catches NaN; zero, negative and infinite masses are replaced by 1 as
    // well.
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

    auto compound = std::make_unique<btCompoundShape>(true, int(b.solids.size()));
    for (size_t i = 0; i < b.solids.size(); ++i) {
        ColliderSlot& slot = *b.solids[i];
        slot.placed = poseInBody(slot);
        // The index in `solids` and the compound's child index must be equal, because resolve
        // turns a Bullet child index straight into an entry of that list.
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
        // The body leaves the world before its flags, mass and groups change, and is added again
        // below under its new groups.
        if (b.inWorld) world.removeRigidBody(b.body.get());
        b.body->setCollisionShape(compound.get());
    }
    b.inWorld = false;
    // Frees the previous compound, so the body must already point at the new one.
    b.compound = std::move(compound);
    btRigidBody& body = *b.body;
    body.setWorldTransform(frame);
    // Interpolation starts from the new frame too, so no motion from the old pose is left over.
    body.setInterpolationWorldTransform(frame);
    b.motion->setWorldTransform(frame);
    // Recorded together with `written`, so that the next sync does not take this placement for a
    // move made by game code.
    b.objectPose = object;
    b.written = frame;
    body.setDamping(0, 0);
    // A factor of 0 keeps torques and contacts from turning the body.
    body.setAngularFactor(b.freezeRotation ? 0.0f : 1.0f);

    if (b.kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        // Bullet reads a kinematic body's pose from its motion state, so this one needs it; the
        // dynamic branch clears it.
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
        // Without solids the inertia stays zero, which Bullet treats as impossible to turn: the
        // body moves but contacts and torques do not spin it.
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
            // Bounds of 2 by 0.2 by 4 give halves 1, 0.1 and 2, so `inner` is 0.1: the sweep
            // starts when a step moves the body more than 0.1, with a sphere of radius 0.09.
            const float inner = std::min({half.x(), half.y(), half.z()});
            body.setCcdMotionThreshold(inner);
            body.setCcdSweptSphereRadius(inner * 0.9f);
        }
        world.addRigidBody(&body, kGroupDynamic, kGroupDynamic | kGroupStatic | kGroupKinematic);
    }
    // The world-space inertia depends on both the mass and the rotation set above, so it is
    // computed after them.
    body.updateInertiaTensor();
    b.inWorld = true;
    b.dirty = false;
    // Triggers are not in the compound and do not follow the body by themselves. A new centre of
    // mass or scale can also change their pose in the body frame, so pose, transform and
    // broadphase bounds are renewed together.
    for (ColliderSlot* trigger : b.triggers) {
        trigger->placed = poseInBody(*trigger);
        trigger->standalone->setWorldTransform(frame * toBullet(trigger->placed));
        world.updateSingleAabb(trigger->standalone.get());
    }
}

ColliderSlot* WorldState::resolve(const btCollisionObject* object, int childIndex) const {
    switch (SlotKind(object->getUserIndex())) {
        case SlotKind::Collider:
            return static_cast<ColliderSlot*>(object->getUserPointer());
        case SlotKind::Body: {
            auto* body = static_cast<BodySlot*>(object->getUserPointer());
            // A hit without a child gives -1 and yields null, as does an index past the end of the
            // list, which can occur when solids were removed since the last rebuild.
            if (childIndex < 0 || size_t(childIndex) >= body->solids.size()) return nullptr;
            return body->solids[size_t(childIndex)];
        }
        case SlotKind::None:
            break;
    }
    return nullptr;
}

}  // namespace engine
