// Ray queries, for game code and for the vehicle's wheels.

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/game_object.h"
#include "engine/physics/ray_box.h"
#include "engine/physics/world_state.h"

namespace engine {

namespace {

// Finds the nearest collider a ray meets. A cast first brings Bullet up to date if something
// joined or left, then walks the broadphase: the walk picks a shape test for each candidate
// object, while the query filters colliders and records the best hit. Both rely on the query's
// closest hit fraction, which starts at 1 and shrinks as nearer hits are accepted, so later shapes
// compete with a shorter ray. Results stay fractions of the ray until the end, where they become a
// point and a distance.
constexpr float kLongestRay = 100000;

class RayQuery final : public btCollisionWorld::RayResultCallback {
  public:
    RayQuery(const WorldState& state, const RaycastOptions& options, WorldState::RayResult& out)
        : state_(state), options_(options), out_(out) {
        // Bullet's default cast for convex shapes is off by millimetres on curved surfaces.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // Refuses objects before their shapes are tested. A standalone collider is judged in full
    // here, but a body only by whether it is the ignored one: its children may lie on different
    // layers, so addSingleResult judges them one by one.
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
        // A body hit without a child index (-1) resolves to null and is dropped; a standalone
        // collider is found from its object alone.
        ColliderSlot* slot = state_.resolve(ray.m_collisionObject, child);
        // A refused hit returns the old fraction, so the ray is not shortened and a collider
        // behind a filtered one can still be found. With 0.6 recorded, a hit at 0.4 replaces it
        // and one at 0.7 is refused.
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
        // Goes by the trigger state the Bullet object was built with, which the last preparation
        // set.
        if (slot.builtTrigger && !options_.hitTriggers) return false;
        if (ignored(slot.owner)) return false;
        const int layer = slot.collider->gameObject().layer();
        // Bit n of the mask admits layer n: with mask 0b1010, layer 3 shifts down to 1 and passes,
        // while layer 2 shifts to 0b10, whose lowest bit is 0, and is refused.
        return (options_.layerMask >> layer) & 1u;
    }

    const WorldState& state_;
    const RaycastOptions& options_;
    WorldState::RayResult& out_;
};

// Walks the broadphase as btCollisionWorld::rayTest does, with boxes (alone or in a
// compound) met in closed form; every other shape goes to Bullet's own test.
class RayWalk final : public btBroadphaseRayCallback {
  public:
    // Fills in the fields Bullet's tree walk reads to test the ray against bounds. The two ends
    // must differ, since normalizing divides by their distance.
    RayWalk(const btVector3& from, const btVector3& to, RayQuery& query)
        : from_(from), to_(to), query_(query) {
        fromPose_.setIdentity();
        fromPose_.setOrigin(from);
        toPose_.setIdentity();
        toPose_.setOrigin(to);
        btVector3 direction = to - from;
        direction.normalize();
        for (int i = 0; i < 3; ++i) {
            // An axis the ray does not move along gets a huge inverse instead of a division by
            // zero. From the origin to (0, 0, -10), z gives -1 with its sign set, and m_lambda_max
            // below becomes the ray's length, 10.
            m_rayDirectionInverse[i] =
                direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // A hit at fraction 0 lies at the ray's start, so nothing can be nearer.
        if (query_.m_closestHitFraction == 0) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!query_.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
            castAtBox(object, static_cast<const btBoxShape&>(*shape), pose, nullptr);
        else if (shape->isCompound())
            castAtCompound(object, static_cast<const btCompoundShape&>(*shape), pose);
        else
            btCollisionWorld::rayTestSingle(
                fromPose_, toPose_, const_cast<btCollisionObject*>(object), shape, pose, query_);
        return true;
    }

  private:
    void castAtBox(const btCollisionObject* object, const btBoxShape& box, const btTransform& pose,
                   btCollisionWorld::LocalShapeInfo* child) {
        const std::optional<BoxRayHit> hit = rayAgainstBox(box, pose, from_, to_);
        // The strict comparison keeps the earlier of two hits at the same fraction.
        if (!hit || !(hit->fraction < query_.m_closestHitFraction)) return;
        btCollisionWorld::LocalRayResult result(object, child, hit->normal, hit->fraction);
        query_.addSingleResult(result, true);
    }

    void castAtCompound(const btCollisionObject* object, const btCompoundShape& compound,
                        const btTransform& pose) {
        for (int i = 0, n = compound.getNumChildShapes(); i < n; ++i) {
            const btCollisionShape* shape = compound.getChildShape(i);
            const btTransform childPose = pose * compound.getChildTransform(i);
            btCollisionWorld::LocalShapeInfo child;
            child.m_shapePart = -1;
            // This index must equal the collider's place in its body's solids; rebuildBody adds
            // the children in that order, and resolve looks them up by it.
            child.m_triangleIndex = i;
            if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                castAtBox(object, static_cast<const btBoxShape&>(*shape), childPose, &child);
                continue;
            }
            // The wrapper pairs the child's shape and world pose with the whole body's object, so
            // a hit still carries the user pointer that resolve needs.
            const btCollisionObjectWrapper wrapper(nullptr, shape, object, childPose, -1, i);
            ChildQuery named(query_, child);
            btCollisionWorld::rayTestSingleInternal(fromPose_, toPose_, &wrapper, named);
        }
    }

    // Names the compound's child in each result, as Bullet's own compound test does.
    class ChildQuery final : public btCollisionWorld::RayResultCallback {
      public:
        ChildQuery(RayQuery& query, btCollisionWorld::LocalShapeInfo& child)
            : query_(query), child_(child) {
            // Bullet reads the fraction and flags from the callback it is handed, so both are
            // copied; without the flags the child would lose the more exact convex cast.
            m_closestHitFraction = query.m_closestHitFraction;
            m_flags = query.m_flags;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return query_.needsCollision(proxy);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& ray, bool inWorld) override {
            // Convex tests report no shape info. Left empty, the hit would resolve to no collider.
            if (!ray.m_localShapeInfo) ray.m_localShapeInfo = &child_;
            const btScalar kept = query_.addSingleResult(ray, inWorld);
            // Carries the shortened ray back to the callback Bullet is using; after a refused hit
            // the value is unchanged.
            m_closestHitFraction = query_.m_closestHitFraction;
            return kept;
        }

      private:
        RayQuery& query_;
        btCollisionWorld::LocalShapeInfo& child_;
    };

    btVector3 from_, to_;
    btTransform fromPose_, toPose_;
    RayQuery& query_;
};

}  // namespace

bool WorldState::castRay(const btVector3& from, const btVector3& to, const RaycastOptions& options,
                         RayResult& out) const {
    // Clears an earlier result, since a null slot is what tells a miss below.
    out = {};
    RayQuery query(*this, options, out);
    RayWalk walk(from, to, query);
    // A query changes nothing in the tree; Bullet's own rayTest is const for the same reason.
    const_cast<btDbvtBroadphase&>(broadphase).rayTest(from, to, walk);
    if (!out.slot) return false;
    out.point = from.lerp(to, out.fraction);
    // A zero normal is passed on as it is, because normalizing it would divide by zero.
    if (out.normal.length2() > 0) out.normal.normalize();
    return true;
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                const RaycastOptions& options) {
    const float length = engine::length(direction);
    // The negated comparisons also refuse NaN. An infinite maxDistance passes and is cut to
    // kLongestRay next.
    if (!(length > 0) || !(maxDistance > 0) || !std::isfinite(length)) return std::nullopt;
    maxDistance = std::min(maxDistance, kLongestRay);
    if (state_->structureDirty) state_->prepare();
    const btVector3 from = toBullet(origin);
    // The direction need not be a unit vector: (0, 0, 2) with maxDistance 10 is scaled by 5,
    // giving an end 10 away.
    const btVector3 to = toBullet(origin + direction * (maxDistance / length));
    WorldState::RayResult result;
    if (!state_->castRay(from, to, options, result)) return std::nullopt;
    RaycastHit hit;
    hit.collider = result.slot->collider;
    hit.rigidbody = result.slot->owner ? result.slot->owner->rigidbody : nullptr;
    hit.point = fromBullet(result.point);
    hit.normal = fromBullet(result.normal);
    // Uses the distance after the cut, the one `to` was built from: fraction 0.25 of 10 gives 2.5.
    hit.distance = result.fraction * maxDistance;
    return hit;
}

}  // namespace engine
