// Trigger overlaps: queried after each step, compared with the last step's, and reported.

#include <algorithm>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/physics/world_state.h"

namespace engine {

namespace {

// Two colliders may report an overlap when at least one moves with a body and they do not
// move with the same one.
bool mayPair(const ColliderSlot& a, const ColliderSlot& b) {
    if (!a.owner && !b.owner) return false;
    return a.owner != b.owner;
}

bool before(const TriggerPair& x, const TriggerPair& y) {
    return std::tie(x.sequenceA, x.sequenceB) < std::tie(y.sequenceA, y.sequenceB);
}

bool samePair(const TriggerPair& x, const TriggerPair& y) {
    return x.sequenceA == y.sequenceA && x.sequenceB == y.sequenceB;
}

// Every collider that overlaps one trigger, taking only contacts at distance 0 or less:
// bounds overlapping is not enough.
class TriggerQuery final : public btCollisionWorld::ContactResultCallback {
  public:
    TriggerQuery(const WorldState& state, ColliderSlot& trigger, std::vector<TriggerPair>& found)
        : state_(state), trigger_(trigger), found_(found) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == trigger_.standalone.get()) return false;
        switch (SlotKind(object->getUserIndex())) {
            case SlotKind::Body:
                return static_cast<const BodySlot*>(object->getUserPointer()) != trigger_.owner;
            case SlotKind::Collider:
                return mayPair(trigger_,
                               *static_cast<const ColliderSlot*>(object->getUserPointer()));
            case SlotKind::None:
                break;
        }
        return false;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int,
                             int firstIndex, const btCollisionObjectWrapper* second, int,
                             int secondIndex) override {
        if (point.getDistance() > 0) return 0;
        const bool selfFirst = first->getCollisionObject() == trigger_.standalone.get();
        ColliderSlot* other = selfFirst ? state_.resolve(second->getCollisionObject(), secondIndex)
                                        : state_.resolve(first->getCollisionObject(), firstIndex);
        if (!other || other == &trigger_ || !mayPair(trigger_, *other)) return 0;
        ColliderSlot* a = &trigger_;
        ColliderSlot* b = other;
        if (b->sequence < a->sequence) std::swap(a, b);
        found_.push_back({a, b, a->sequence, b->sequence});
        return 0;
    }

  private:
    const WorldState& state_;
    ColliderSlot& trigger_;
    std::vector<TriggerPair>& found_;
};

// Gathers the static triggers whose bounds meet a box, each once.
class NearbyTriggers final : public btBroadphaseAabbCallback {
  public:
    NearbyTriggers(uint64_t stamp, std::vector<ColliderSlot*>& out) : stamp_(stamp), out_(out) {}

    bool process(const btBroadphaseProxy* proxy) override {
        if (!(proxy->m_collisionFilterGroup & kGroupTrigger)) return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* slot = static_cast<ColliderSlot*>(object->getUserPointer());
        if (!slot->owner && slot->queryStamp != stamp_) {
            slot->queryStamp = stamp_;
            out_.push_back(slot);
        }
        return true;
    }

  private:
    uint64_t stamp_;
    std::vector<ColliderSlot*>& out_;
};

// What contactTest does for one trigger, with the movers as the only candidates: each whose
// broadphase bounds meet the trigger's and that the query takes is tested as a pair.
void testMovers(btCollisionWorld& world, btCollisionObject& trigger,
                const std::vector<btCollisionObject*>& movers, TriggerQuery& query) {
    btVector3 low, high;
    trigger.getCollisionShape()->getAabb(trigger.getWorldTransform(), low, high);
    const btDbvtVolume bounds = btDbvtVolume::FromMM(low, high);
    for (btCollisionObject* mover : movers) {
        btBroadphaseProxy* proxy = mover->getBroadphaseHandle();
        if (!proxy || mover == &trigger) continue;
        if (!Intersect(static_cast<const btDbvtProxy*>(proxy)->leaf->volume, bounds)) continue;
        if (!query.needsCollision(proxy)) continue;
        world.contactPairTest(&trigger, mover, query);
    }
}

struct TriggerEvent {
    Ref<Collider> a, b;
    uint64_t slotA, slotB;
    bool enter;
};

}  // namespace

void WorldState::updateTriggers() {
    // A static trigger can only pair with what moves with a body. When bodies are fewer
    // than static triggers, only the triggers near a body are queried: a level's many coins
    // far from the bus then cost nothing. The order of the queries does not matter: what
    // they find is sorted.
    // The lists of the step before are taken up again: a level of many triggers would
    // otherwise free lists of thousands of entries each step, which makes the allocator merge
    // every block freed since.
    std::vector<ColliderSlot*> queried = std::move(queriedScratch);
    std::vector<TriggerPair> found = std::move(foundScratch);
    queried.clear();
    found.clear();
    size_t movers = 0;
    for (auto& body : bodies) {
        movers += body->inWorld + body->triggers.size();
        queried.insert(queried.end(), body->triggers.begin(), body->triggers.end());
    }
    const size_t ownTriggers = queried.size();
    if (movers < staticTriggers.size()) {
        NearbyTriggers nearby(++queryStamp, queried);
        auto mark = [&](const btCollisionObject& object) {
            if (const btBroadphaseProxy* proxy = object.getBroadphaseHandle())
                broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, nearby);
        };
        for (auto& body : bodies)
            if (body->inWorld) mark(*body->body);
        for (size_t k = 0; k < ownTriggers; ++k)
            mark(*queried[k]->standalone);
    } else {
        queried.insert(queried.end(), staticTriggers.begin(), staticTriggers.end());
    }

    // With few movers, a static trigger near one is tested against each mover whose
    // broadphase bounds meet its own: the pairs Bullet's contactTest would test, without
    // walking the broadphase once more for every trigger.
    std::vector<btCollisionObject*> moverObjects;
    const bool pairwise = movers < staticTriggers.size() && movers <= kPairwiseMovers;
    if (pairwise) {
        for (auto& body : bodies)
            if (body->inWorld) moverObjects.push_back(body->body.get());
        for (size_t k = 0; k < ownTriggers; ++k)
            moverObjects.push_back(queried[k]->standalone.get());
    }
    for (size_t k = 0; k < queried.size(); ++k) {
        ColliderSlot* slot = queried[k];
        TriggerQuery query(*this, *slot, found);
        dispatcher.querying = true;
        if (pairwise && k >= ownTriggers)
            testMovers(world, *slot->standalone, moverObjects, query);
        else
            world.contactTest(slot->standalone.get(), query);
        dispatcher.querying = false;
    }
    std::sort(found.begin(), found.end(), before);
    found.erase(std::unique(found.begin(), found.end(), samePair), found.end());

    // Exits first, then enters, each in the order of the pairs' colliders.
    std::vector<TriggerEvent> events;
    auto event = [](const TriggerPair& p, bool enter) {
        return TriggerEvent{Ref<Collider>(p.a->collider), Ref<Collider>(p.b->collider), p.a->id,
                            p.b->id, enter};
    };
    std::vector<TriggerPair> entered;
    size_t i = 0, j = 0;
    while (i < pairs.size() || j < found.size()) {
        if (j == found.size() || (i < pairs.size() && before(pairs[i], found[j]))) {
            events.push_back(event(pairs[i++], false));
        } else if (i == pairs.size() || before(found[j], pairs[i])) {
            entered.push_back(found[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    for (const TriggerPair& p : entered)
        events.push_back(event(p, true));
    std::swap(pairs, found);
    foundScratch = std::move(found);
    queriedScratch = std::move(queried);

    // Callbacks may deactivate or destroy colliders. An event whose collider left the world
    // since, or whose object is marked for removal, is dropped: a trigger that destroys itself
    // on its first enter hears no second one from another collider of the same body.
    auto reachable = [](const Ref<Collider>& ref, uint64_t slotId) {
        const Collider* c = ref.get();
        return c && c->slot_ && c->slot_->id == slotId && !c->gameObject().isMarkedForDestroy();
    };
    auto send = [](Collider& self, Collider& other, bool enter) {
        std::vector<Ref<Component>> receivers;
        for (const auto& c : self.gameObject().components())
            receivers.emplace_back(c.get());
        for (const Ref<Component>& ref : receivers) {
            Component* c = ref.get();
            if (!c) continue;
            if (enter)
                c->onTriggerEnter(other);
            else
                c->onTriggerExit(other);
        }
    };
    for (const TriggerEvent& e : events) {
        if (!reachable(e.a, e.slotA) || !reachable(e.b, e.slotB)) continue;
        send(*e.a, *e.b, e.enter);
        if (!reachable(e.a, e.slotA) || !reachable(e.b, e.slotB)) continue;
        send(*e.b, *e.a, e.enter);
    }
}

}  // namespace engine
