// Ray queries, for game code and for the vehicle's wheels.

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/game_object.h"
#include "engine/physics/world_state.h"

namespace engine {

namespace {

// Turns a game ray into a Bullet ray test and the nearest accepted hit back into engine terms.
// PhysicsWorld::raycast checks and scales the input, prepares the world if something joined or
// left, then calls castRay, which hands a RayQuery to Bullet. The query filters twice: per
// broadphase proxy, then per hit once resolve has named the collider, and writes the winner
// straight into the caller's RayResult.
constexpr float kLongestRay = 100000;

class RayQuery final : public btCollisionWorld::RayResultCallback {
  public:
    RayQuery(const WorldState& state, const RaycastOptions& options, WorldState::RayResult& out)
        : state_(state), options_(options), out_(out) {
        // Bullet's default cast for convex shapes is off by millimetres on curved surfaces.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // Replaces Bullet's group and mask test, which would hide triggers because they join with mask
    // 0. For a body only `ignore` can be decided here: its compound may mix layers, so the layer
    // test waits for addSingleResult.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        switch (SlotKind(object->getUserIndex())) {
            case SlotKind::Body:
                return !ignored(static_cast<const BodySlot*>(object->getUserPointer()));
            case SlotKind::Collider:
                return accepts(*static_cast<const ColliderSlot*>(object->getUserPointer()));
            case SlotKind::None:
                break;
        }
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& ray, bool normalInWorld) override {
        // Inside a compound, Bullet names the child by its index.
        const int child = ray.m_localShapeInfo ? ray.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* slot = state_.resolve(ray.m_collisionObject, child);
        // Returning the unchanged fraction drops this hit and keeps the search range. A body hit
        // without a child index resolves to null and ends here too.
        if (!slot || !accepts(*slot) || ray.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = ray.m_hitFraction;
        m_collisionObject = ray.m_collisionObject;
        out_.slot = slot;
        out_.object = ray.m_collisionObject;
        out_.fraction = ray.m_hitFraction;
        out_.normal = normalInWorld ? ray.m_hitNormalLocal
                                    : ray.m_collisionObject->getWorldTransform().getBasis() *
                                          ray.m_hitNormalLocal;
        return ray.m_hitFraction;
    }

  private:
    bool ignored(const BodySlot* body) const {
        return options_.ignore && body && body->rigidbody == options_.ignore;
    }
    bool accepts(const ColliderSlot& slot) const {
        if (slot.builtTrigger && !options_.hitTriggers) return false;
        if (ignored(slot.owner)) return false;
        const int layer = slot.collider->gameObject().layer();
        // With layerMask 8 (binary 1000), layer 3 gives 1 and is accepted, layer 2 gives 0.
        return (options_.layerMask >> layer) & 1u;
    }

    const WorldState& state_;
    const RaycastOptions& options_;
    WorldState::RayResult& out_;
};

}  // namespace

bool WorldState::castRay(const btVector3& from, const btVector3& to, const RaycastOptions& options,
                         RayResult& out) const {
    out = {};
    RayQuery query(*this, options, out);
    world.rayTest(from, to, query);
    if (!out.slot) return false;
    out.point = from.lerp(to, out.fraction);
    // A zero normal is left as it is, since normalizing would divide by zero.
    if (out.normal.length2() > 0) out.normal.normalize();
    return true;
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                const RaycastOptions& options) {
    const float length = engine::length(direction);
    // The negated comparisons also refuse NaN. An infinite maxDistance passes and is capped below.
    if (!(length > 0) || !(maxDistance > 0) || !std::isfinite(length)) return std::nullopt;
    maxDistance = std::min(maxDistance, kLongestRay);
    if (state_->structureDirty) state_->prepare();
    const btVector3 from = toBullet(origin);
    // Direction need not be unit length: (0, 0, 2) with maxDistance 10 is scaled by 5 and ends 10
    // units away. A hit fraction of 0.25 then gives distance 2.5.
    const btVector3 to = toBullet(origin + direction * (maxDistance / length));
    WorldState::RayResult result;
    if (!state_->castRay(from, to, options, result)) return std::nullopt;
    RaycastHit hit;
    hit.collider = result.slot->collider;
    hit.rigidbody = result.slot->owner ? result.slot->owner->rigidbody : nullptr;
    hit.point = fromBullet(result.point);
    hit.normal = fromBullet(result.normal);
    hit.distance = result.fraction * maxDistance;
    return hit;
}

}  // namespace engine
