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

void WorldState::watch(Transform& transform, ColliderSlot& slot, uint32_t link) {
    PlacementWatch& w = watches[&transform];
    if (!w.transform) {
        w.transform = &transform;
        transform.setWatcher(this);
    }
    if (slot.watchPositions.size() <= link) slot.watchPositions.resize(link + 1);
    slot.watchPositions[link] = uint32_t(w.dependents.size());
    w.dependents.push_back({&slot, link});
}

void WorldState::unwatch(const Transform& transform, ColliderSlot& slot, uint32_t link) {
    // A Transform gone since is no longer listed (placementGone); nothing of it is read.
    auto it = watches.find(&transform);
    if (it == watches.end() || link >= slot.watchPositions.size()) return;
    // The last entry takes this one's place: a parent of many colliders lets each go at once.
    auto& dependents = it->second.dependents;
    const uint32_t at = slot.watchPositions[link];
    if (at >= dependents.size() || dependents[at].slot != &slot || dependents[at].link != link)
        return;
    dependents[at] = dependents.back();
    dependents[at].slot->watchPositions[dependents[at].link] = at;
    dependents.pop_back();
    if (!dependents.empty()) return;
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
    for (const PlacementWatch::Dependent& dependent : it->second.dependents) {
        ColliderSlot* slot = dependent.slot;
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
        for (const PlacementWatch::Dependent& dependent : it->second.dependents)
            markDirty(*dependent.slot);
    }
    changedPlacements.clear();
    std::vector<ColliderSlot*> out;
    out.swap(dirty);
    for (ColliderSlot* slot : out)
        slot->dirty = false;
    // Colliders that left while listed are dropped here rather than searched for then.
    std::erase_if(out, [](const ColliderSlot* slot) { return slot->retired; });
    std::sort(out.begin(), out.end(),
              [](const ColliderSlot* a, const ColliderSlot* b) { return a->id < b->id; });
    return out;
}

}  // namespace engine
