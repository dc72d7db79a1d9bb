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

namespace {

// Every watcher of a Transform is one of the world's watches.
PlacementWatch* watchOf(const Transform& transform) {
    return static_cast<PlacementWatch*>(transform.watcher());
}

}  // namespace

void PlacementWatch::placementChanged(const Transform&) {
    world->placementChanged(*this);
}

void PlacementWatch::placementGone(const Transform&) {
    world->placementGone(*this);
}

void WorldState::watch(Transform& transform, ColliderSlot& slot, uint32_t link) {
    PlacementWatch* w = watchOf(transform);
    if (!w) {
        if (freeWatches.empty()) {
            w = &watches.emplace_back();
        } else {
            w = freeWatches.back();
            freeWatches.pop_back();
        }
        w->world = this;
        w->transform = &transform;
        transform.setWatcher(w);
    }
    if (slot.watchPositions.size() <= link) slot.watchPositions.resize(link + 1, kUnwatched);
    slot.watchPositions[link] = uint32_t(w->dependents.size());
    w->dependents.push_back({&slot, link});
}

void WorldState::unwatch(const Transform& transform, ColliderSlot& slot, uint32_t link) {
    // A Transform gone since is not read: its end marked the slot as no longer watching it.
    if (link >= slot.watchPositions.size() || slot.watchPositions[link] == kUnwatched) return;
    const uint32_t at = slot.watchPositions[link];
    slot.watchPositions[link] = kUnwatched;
    PlacementWatch* w = watchOf(transform);
    if (!w) return;
    // The last entry takes this one's place: a parent of many colliders lets each go at once.
    auto& dependents = w->dependents;
    if (at >= dependents.size() || dependents[at].slot != &slot || dependents[at].link != link)
        return;
    dependents[at] = dependents.back();
    dependents[at].slot->watchPositions[dependents[at].link] = at;
    dependents.pop_back();
    if (dependents.empty()) release(*w);
}

void WorldState::release(PlacementWatch& w) {
    w.transform->setWatcher(nullptr);
    w.transform = nullptr;
    // A list once long (a parent of many colliders) gives its memory back.
    if (w.dependents.capacity() > 4) std::vector<PlacementWatch::Dependent>().swap(w.dependents);
    w.dependents.clear();
    makeRoomFor(freeWatches, watches.size());
    freeWatches.push_back(&w);
}

void WorldState::placementChanged(PlacementWatch& w) {
    if (w.listed) return;
    w.listed = true;
    changedPlacements.push_back(&w);
}

void WorldState::placementGone(PlacementWatch& w) {
    // A parent destroyed under a live collider: the collider has moved elsewhere since. It
    // forgets the parent, so that no later Transform at the same address passes for it.
    for (const PlacementWatch::Dependent& dependent : w.dependents) {
        ColliderSlot* slot = dependent.slot;
        if (dependent.link > 0 && dependent.link <= slot->ancestry.size())
            slot->ancestry[dependent.link - 1] = nullptr;
        slot->watchPositions[dependent.link] = kUnwatched;
        markDirty(*slot, true);
    }
    w.dependents.clear();
    release(w);
}

std::vector<ColliderSlot*> WorldState::takeDirty() {
    for (PlacementWatch* w : changedPlacements) {
        w->listed = false;
        for (const PlacementWatch::Dependent& dependent : w->dependents)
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
