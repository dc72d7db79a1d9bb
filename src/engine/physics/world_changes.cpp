// Which colliders a preparation looks at: those whose fields were set, whose Transform or
// a parent's changed, or that joined. A world of many still colliders then costs nothing
// per step for them.

#include <algorithm>

#include "engine/physics/world_state.h"

namespace engine {

void WorldState::colliderChanged(Collider& collider) {
    if (collider.slot_) markDirty(*collider.slot_);
}

void WorldState::markDirty(ColliderSlot& slot, bool rebind) {
    slot.rebind = slot.rebind || rebind;
    if (slot.dirty) return;
    slot.dirty = true;
    dirty.push_back(&slot);
}

void WorldState::watch(Transform& transform, ColliderSlot& slot) {
    PlacementWatch& w = watches[&transform];
    if (!w.transform) {
        w.transform = &transform;
        transform.setWatcher(this);
    }
    w.dependents.push_back(&slot);
}

void WorldState::unwatch(const Transform& transform, ColliderSlot& slot) {
    // A Transform gone since is no longer listed (placementGone); nothing of it is read.
    auto it = watches.find(&transform);
    if (it == watches.end()) return;
    std::erase(it->second.dependents, &slot);
    if (!it->second.dependents.empty()) return;
    it->second.transform->setWatcher(nullptr);
    watches.erase(it);
}

void WorldState::placementChanged(const Transform& transform) {
    auto it = watches.find(&transform);
    if (it == watches.end() || it->second.listed) return;
    it->second.listed = true;
    changedPlacements.push_back(&transform);
}

void WorldState::placementGone(const Transform& transform) {
    auto it = watches.find(&transform);
    if (it == watches.end()) return;
    // A parent destroyed under a live collider: the collider has moved elsewhere since. It
    // forgets the parent, so that no later Transform at the same address passes for it.
    for (ColliderSlot* slot : it->second.dependents) {
        std::replace_if(
            slot->ancestry.begin(), slot->ancestry.end(),
            [&transform](const Transform* p) { return p == &transform; }, nullptr);
        markDirty(*slot, true);
    }
    watches.erase(it);
}

std::vector<ColliderSlot*> WorldState::takeDirty() {
    for (const Transform* transform : changedPlacements) {
        auto it = watches.find(transform);
        if (it == watches.end()) continue;
        it->second.listed = false;
        for (ColliderSlot* slot : it->second.dependents)
            markDirty(*slot);
    }
    changedPlacements.clear();
    std::vector<ColliderSlot*> out;
    out.swap(dirty);
    for (ColliderSlot* slot : out)
        slot->dirty = false;
    std::sort(out.begin(), out.end(),
              [](const ColliderSlot* a, const ColliderSlot* b) { return a->id < b->id; });
    return out;
}

}  // namespace engine
