// Colliders and bodies joining and leaving the world. Leaving costs the same however many
// there are: lists in no set order give up an entry to their last one, and lists whose
// order counts are closed up by the next preparation.

#include <algorithm>

#include "engine/physics/world_state.h"

namespace engine {

void WorldState::addCollider(Collider& collider) {
    if (collider.slot_) return;
    structureDirty = true;
    std::unique_ptr<ColliderSlot> slot;
    if (spareSlots.empty()) {
        slot = std::make_unique<ColliderSlot>();
    } else {
        slot = std::move(spareSlots.back());
        spareSlots.pop_back();
        renew(*slot);
    }
    slot->collider = &collider;
    slot->transform = &collider.transform();
    slot->id = nextSlotId++;
    if (collider.sequence_ == 0) collider.sequence_ = nextSequence++;
    slot->sequence = collider.sequence_;
    slot->inputs.kind = shapeKindOf(collider);
    collider.slot_ = slot.get();
    watch(collider.transform(), *slot, 0);
    markDirty(*slot, true);
    slot->index = colliders.size();
    colliders.push_back(std::move(slot));
}

// Costs the same whatever the number of colliders: what still names the slot (the list of
// colliders to check, moved statics, trigger pairs, the owner's compound) lets go of it at the
// next preparation, which keeps the slot until then.
void WorldState::removeCollider(Collider& collider) {
    ColliderSlot* slot = collider.slot_;
    if (!slot) return;
    structureDirty = true;
    // Room for every live collider to leave before the next preparation.
    makeRoomFor(retired, retired.size() + colliders.size());
    makeRoomFor(retiredShapes, retiredShapes.size() + colliders.size());
    makeRoomFor(leavingObjects, leavingObjects.size() + colliders.size());
    makeRoomFor(leavingProxies, leavingProxies.size() + colliders.size());
    makeRoomFor(spareSlots, spareSlots.size() + retired.size() + colliders.size());
    unwatch(*slot->transform, *slot, 0);
    for (size_t k = 0; k < slot->ancestry.size(); ++k)
        if (const Transform* parent = slot->ancestry[k]) unwatch(*parent, *slot, uint32_t(k + 1));
    detach(*slot);
    setOwner(*slot, nullptr);
    // The owner's compound may still name the shape until it is rebuilt.
    retiredShapes.push_back(std::move(slot->shape));
    collider.slot_ = nullptr;
    // Leaving while inside a trigger sends no exit: its pairs are dropped unreported.
    slot->retired = true;
    const size_t at = slot->index;
    retired.push_back(std::move(colliders[at]));
    swapOut(colliders, at, [](ColliderSlot& s) -> size_t& { return s.index; });
}

void WorldState::addBody(Rigidbody& rigidbody) {
    if (rigidbody.slot_) return;
    structureDirty = true;
    auto slot = std::make_unique<BodySlot>();
    slot->rigidbody = &rigidbody;
    rigidbody.slot_ = slot.get();
    slot->index = bodies.size();
    bodies.push_back(std::move(slot));
    bindingsDirty = true;
}

void WorldState::removeBody(Rigidbody& rigidbody) {
    BodySlot* body = rigidbody.slot_;
    if (!body) return;
    structureDirty = true;
    dropVehiclesOn(*body);
    // Its colliders stay live; they are bound anew (to a body further up, or as static) at
    // the next preparation. They leave it in the order they joined the world.
    std::vector<ColliderSlot*> members = std::move(body->members);
    body->members.clear();
    std::sort(members.begin(), members.end(),
              [](const ColliderSlot* a, const ColliderSlot* b) { return a->id < b->id; });
    for (ColliderSlot* slot : members) {
        detach(*slot);
        slot->owner = nullptr;
    }
    if (body->inWorld) world.removeRigidBody(body->body.get());
    rigidbody.slot_ = nullptr;
    bindingsDirty = true;
    bodies[body->index].reset();
}

void WorldState::setOwner(ColliderSlot& slot, BodySlot* owner) {
    if (slot.owner == owner) return;
    if (slot.owner)
        swapOut(slot.owner->members, slot.memberIndex,
                [](ColliderSlot& s) -> size_t& { return s.memberIndex; });
    slot.owner = owner;
    if (owner) {
        slot.memberIndex = owner->members.size();
        owner->members.push_back(&slot);
    }
}

void WorldState::dropRetired() {
    if (retired.empty()) return;
    auto gone = [](const ColliderSlot* slot) { return slot->retired; };
    std::erase_if(pairs, [&gone](const TriggerPair& p) { return gone(p.a) || gone(p.b); });
    std::erase_if(movedStatics, gone);
    std::erase_if(dirty, gone);
    // Kept for colliders that join later rather than freed: freeing a mass removal's slots
    // one by one makes the allocator merge each with its neighbours. The first removal made
    // room for them.
    for (auto& slot : retired)
        spareSlots.push_back(std::move(slot));
    retired.clear();
}

void WorldState::freeSpareSlots() {
    // Beyond as many as the world holds, a few each preparation.
    for (size_t k = 0; k < kSparesFreed && spareSlots.size() > colliders.size(); ++k)
        spareSlots.pop_back();
}

void WorldState::renew(ColliderSlot& slot) {
    std::vector<Transform*> ancestry = std::move(slot.ancestry);
    std::vector<uint32_t> positions = std::move(slot.watchPositions);
    ancestry.clear();
    positions.clear();
    slot = ColliderSlot();
    slot.ancestry = std::move(ancestry);
    slot.watchPositions = std::move(positions);
}

}  // namespace engine
