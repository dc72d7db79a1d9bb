// The broadphase side of colliders with Bullet objects of their own: joining, leaving, and
// waking the bodies a change of still ground concerns.

#include <algorithm>
#include <functional>

#include "engine/physics/world_state.h"

namespace engine {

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

// Bullet's broadphase puts each new object into its tree of moving objects at once, and
// moves those that stay still into its tree of still ones, one at a time, two steps later.
// A tree grown one object at a time in the order a level lists its colliders, row after
// row, is hundreds of levels deep (317 for 16,000 boxes in a grid), and each later insert,
// removal and query walks that depth. When many colliders are checked in one preparation,
// the ones that get objects of their own are handed over at its end in bit-reversed order
// of their joining, which spreads consecutive ones across the level, so that both trees
// stay about as shallow as if built whole. Fewer join at once, in plain order.
void WorldState::joinPending() {
    deferJoins = false;
    const size_t count = pendingJoins.size();
    int bits = 0;
    while ((size_t(1) << bits) < count)
        ++bits;
    for (size_t k = 0; k < (size_t(1) << bits); ++k) {
        size_t reversed = 0;
        for (int b = 0; b < bits; ++b)
            reversed |= ((k >> b) & 1u) << (bits - 1 - b);
        if (reversed >= count) continue;
        const PendingJoin& p = pendingJoins[reversed];
        joinBroadphase(*p.slot->standalone, p.group, p.mask);
    }
    pendingJoins.clear();
}

// Colliders that left since the last preparation leave Bullet's broadphase together, in the
// order Bullet allocated their proxies, so that its trees and lists are walked through memory
// in order rather than at random.
void WorldState::leavePending() {
    if (leavingObjects.empty()) return;
    std::sort(leavingProxies.begin(), leavingProxies.end(), std::less<>());
    btOverlappingPairCache& pairs = *broadphase.getOverlappingPairCache();
    for (btBroadphaseProxy* proxy : leavingProxies) {
        pairs.cleanProxyFromPairs(proxy, &dispatcher);
        broadphase.destroyProxy(proxy, &dispatcher);
    }
    leavingProxies.clear();
    leavingObjects.clear();
}

void WorldState::leaveBroadphase(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
    broadphase.destroyProxy(proxy, &dispatcher);
    object.setBroadphaseHandle(nullptr);
}

void WorldState::wakeBodiesTouching(const btCollisionObject& object) {
    // The bounds are worked out only once a body that could wake is found: a world of still
    // ground alone costs nothing here.
    bool bounded = false;
    btVector3 low, high;
    for (auto& body : bodies) {
        if (!body || !body->inWorld || body->kinematic) continue;
        if (!bounded) {
            object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
            const btVector3 slack(0.1f, 0.1f, 0.1f);
            low -= slack;
            high += slack;
            bounded = true;
        }
        const btBroadphaseProxy* proxy = body->body->getBroadphaseHandle();
        if (proxy && TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax))
            body->body->activate(true);
    }
}

}  // namespace engine
