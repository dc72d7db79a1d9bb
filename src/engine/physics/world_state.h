#pragma once

// The physics world's internals, shared by its source files and never seen by game code.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_object_store.h"
#include "engine/physics/dynamics_world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_inputs.h"

namespace engine {

class Runtime;
struct BodySlot;

// What a Bullet collision object's user pointer names; kept in its user index.
enum class SlotKind : int { None = 0, Collider = 1, Body = 2 };

// Broadphase groups. Triggers pair with nothing during Bullet's step: their overlaps are
// queried after it, with rules of their own.
enum CollisionGroup : int {
    kGroupDynamic = btBroadphaseProxy::DefaultFilter,
    kGroupStatic = btBroadphaseProxy::StaticFilter,
    kGroupKinematic = btBroadphaseProxy::KinematicFilter,
    kGroupTrigger = btBroadphaseProxy::SensorTrigger,
};

// Bullet skips pairs of two sleeping objects, and some of its algorithms then build no
// contacts at all. Triggers sleep (Bullet need not touch them) and bodies fall asleep inside
// them, so trigger queries ask for every pair.
class QueryDispatcher final : public btCollisionDispatcher {
  public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return querying || btCollisionDispatcher::needsCollision(a, b);
    }
    bool querying = false;
};

// A live collider as the world holds it.
struct ColliderSlot {
    // What each step's checks read comes first, so that an unchanged collider costs few
    // cache lines.
    Collider* collider = nullptr;
    const Transform* transform = nullptr;  // the collider's
    BodySlot* owner = nullptr;             // nullptr: static
    // Present in Bullet either as its own collision object (static colliders and all
    // triggers), held by the broadphase only, or as child `childIndex` of its owner's compound.
    CollisionObjectStore::Handle standalone;
    // Placement change counts summed over the object and its ancestry, as of this preparation.
    uint64_t changes = 0;
    // The fields and placement counts `desc` (or `shapeError`) was described from.
    uint64_t describedChanges = 0;
    // Listed in WorldState::dirty, to be checked at the next preparation; `rebind` also finds
    // its body again.
    bool dirty = false;
    bool rebind = false;
    bool described = false;
    bool hasShape = false;
    bool builtTrigger = false;
    std::vector<Transform*> ancestry;  // parents at binding time, nearest first; all watched
    // Where this slot stands in each watched Transform's dependents: [0] for its own
    // Transform, [k] for ancestry[k - 1].
    std::vector<uint32_t> watchPositions;
    ShapeInputs inputs;
    // Places in WorldState::colliders, WorldState::staticTriggers and the owner's members.
    size_t index = 0;
    size_t staticTriggerIndex = 0;
    size_t memberIndex = 0;
    bool inCompound = false;  // one of the owner's solids
    // Left the world; kept (in WorldState::retired) until the next preparation has let go
    // of every list that may still name it.
    bool retired = false;

    uint64_t id = 0;  // unique to this slot, so a collider that rejoined is a new one
    uint64_t sequence = 0;
    ShapeDesc desc;
    std::string shapeError;  // last refusal logged, so it is logged once
    std::unique_ptr<btCollisionShape> shape;
    int childIndex = -1;
    // World pose for a static collider; pose in the owner's body frame otherwise.
    Pose placed;
    uint64_t queryStamp = 0;  // marks a static trigger near a body in this step's query
};

// A live Rigidbody: one Bullet rigid body whose compound holds its solid colliders.
struct BodySlot {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    // Index = compound child index. Colliders that left since the last rebuild stay listed
    // (with inCompound off) until the rebuild, which the body's dirty flag calls for.
    std::vector<ColliderSlot*> solids;
    std::vector<ColliderSlot*> triggers;
    std::vector<ColliderSlot*> members;  // every collider it moves, attached or not
    size_t index = 0;                    // place in WorldState::bodies
    bool dirty = true;                   // compound, mass or mode to be rebuilt
    bool inWorld = false;

    // What the Bullet body was built with.
    bool kinematic = false;
    float mass = 1;
    bool freezeRotation = false;
    Vec3 centerOfMass;
    Vec3 scale = {1, 1, 1};
    std::string massError;

    // The object's world pose and the velocity fields as last synced, to tell what game
    // code changed in between.
    Pose objectPose;
    Vec3 velocity;
    Vec3 angularVelocity;
    btTransform written;                  // Bullet placement last written to the Transform
    std::optional<Pose> kinematicTarget;  // movePosition/moveRotation under way this step
    // This step's forces, set apart until the wheels have pushed; only while `stepping`.
    bool stepping = false;
    Vec3 acceleration;
    btVector3 angularAcceleration{0, 0, 0};
    bool vehicleChassis = false;
};

// A trigger overlap: `a` has the lower sequence.
struct TriggerPair {
    ColliderSlot* a;
    ColliderSlot* b;
    uint64_t sequenceA;
    uint64_t sequenceB;
};

// A watched Transform: the colliders on it or below it, whose check its changes call for.
// It is the Transform's watcher itself, so that neither a change nor a collider's leaving
// has to look it up; the world is the only watcher of Transforms.
struct PlacementWatch final : PlacementWatcher {
    struct Dependent {
        ColliderSlot* slot;
        uint32_t link;  // which of the slot's watchPositions names this entry
    };
    void placementChanged(const Transform& transform) override;
    void placementGone(const Transform& transform) override;

    WorldState* world = nullptr;
    Transform* transform = nullptr;     // nullptr: a free entry
    std::vector<Dependent> dependents;  // in no set order
    bool listed = false;                // in WorldState::changedPlacements
};

// A slot's watchPositions entry for a Transform it no longer watches.
inline constexpr uint32_t kUnwatched = UINT32_MAX;

// Removes entry `at` from a list in no set order by moving the last entry into its place.
template <class T, class Index>
inline void swapOut(std::vector<T>& list, size_t at, Index index) {
    if (at >= list.size()) return;
    if (at + 1 != list.size()) {
        list[at] = std::move(list.back());
        index(*list[at]) = at;
    }
    list.pop_back();
}

// Makes room in a list of leavers for `count` entries in one allocation, growing it at least
// twofold. A large allocation in the middle of freeing many small blocks makes the allocator
// merge all the freed blocks first, so a mass removal grows its lists once, at its start.
template <class T>
inline void makeRoomFor(std::vector<T>& list, size_t count) {
    if (list.capacity() < count) list.reserve(std::max(count, list.capacity() * 2));
}

struct WorldState final {
    explicit WorldState(Runtime& runtime);
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;
    ~WorldState();

    Runtime& runtime;
    // Bullet's default pools hold 4,096 contact manifolds and as many pair algorithms (4.4 MB,
    // every entry written when made), far above what a scene keeps; past its pool Bullet
    // takes each one from the heap.
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }
    btDefaultCollisionConfiguration configuration{poolSizes()};
    QueryDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Holds the rigid bodies only; colliders with objects of their own are in the
    // broadphase alone (joinBroadphase).
    DynamicsWorld world;
    // Before every list that holds its objects, so that it outlives them.
    CollisionObjectStore objectStore;

    std::vector<std::unique_ptr<ColliderSlot>> colliders;  // in no set order
    // In joining order, which Bullet's own lists follow. A removed body leaves an empty
    // entry, closed up by the next preparation.
    std::vector<std::unique_ptr<BodySlot>> bodies;
    // Sorted by (sequenceA, sequenceB). A pair of a collider that left stays until the next
    // preparation drops it, before any step compares pairs.
    std::vector<TriggerPair> pairs;
    std::vector<ColliderSlot*> staticTriggers;  // present in Bullet, in no set order
    // updateTriggers' lists, kept from step to step with their memory.
    std::vector<ColliderSlot*> queriedScratch;
    std::vector<TriggerPair> foundScratch;
    std::vector<std::unique_ptr<ColliderSlot>> retired;
    // Slots of colliders that left, for the next to join; freed a few at a time while they
    // outnumber the world's colliders.
    std::vector<std::unique_ptr<ColliderSlot>> spareSlots;
    static constexpr size_t kSparesFreed = 64;
    // Only colliders listed here are looked at by a preparation: the ones whose fields were
    // set, whose placement or parents changed, or that joined. Every collider's Transform
    // and parents are watched.
    std::vector<ColliderSlot*> dirty;
    // Entries stay where they are while watched; free ones are reused.
    std::deque<PlacementWatch> watches;
    std::vector<PlacementWatch*> freeWatches;
    std::vector<PlacementWatch*> changedPlacements;
    // Static colliders whose placement may have changed, from preparation (also the one a
    // query runs after a collider joined) to the next placement.
    std::vector<ColliderSlot*> movedStatics;
    std::vector<RaycastVehicle*> vehicles;
    // Shapes of removed or changed colliders, kept until the compounds naming them are
    // rebuilt at the next preparation.
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
    Vec3 gravity = {0, -9.81f, 0};
    uint64_t nextSequence = 1;
    uint64_t nextSlotId = 1;
    bool bindingsDirty = false;
    bool structureDirty = false;  // something joined or left since the last preparation
    uint64_t queryStamp = 0;
    int64_t steps = 0;
    // While a preparation checks many colliders, those that get objects of their own join
    // the broadphase at its end (joinPending).
    static constexpr size_t kMixedJoins = 256;
    // Up to this many movers, static triggers near them are tested pair by pair.
    static constexpr size_t kPairwiseMovers = 32;
    struct PendingJoin {
        ColliderSlot* slot;
        int group, mask;
    };
    bool deferJoins = false;
    std::vector<PendingJoin> pendingJoins;
    // Bullet objects of colliders that left and their proxies, still in the broadphase until
    // leavePending.
    std::vector<CollisionObjectStore::Handle> leavingObjects;
    std::vector<btBroadphaseProxy*> leavingProxies;

    // world_structure.cpp: joining, leaving, binding and building.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(Rigidbody& rigidbody);
    void removeBody(Rigidbody& rigidbody);
    // Brings Bullet's objects in line with the components: bindings, shapes, bodies.
    void prepare();
    void setOwner(ColliderSlot& slot, BodySlot* owner);
    // The end of a preparation: lists let go of colliders that left, which are then freed.
    void dropRetired();
    void freeSpareSlots();
    // A spare slot made ready for a new collider, keeping its lists' memory.
    static void renew(ColliderSlot& slot);
    void detach(ColliderSlot& slot);
    void attach(ColliderSlot& slot);
    void rebuildBody(BodySlot& body);
    void wakeBodiesTouching(const btCollisionObject& object);
    void joinBroadphase(btCollisionObject& object, int group, int mask);
    void leaveBroadphase(btCollisionObject& object);
    void joinPending();
    void leavePending();

    // world_changes.cpp: which colliders a preparation looks at.
    void colliderChanged(Collider& collider);
    void markDirty(ColliderSlot& slot, bool rebind = false);
    // `link` says which Transform of the slot's own and ancestry it is (see watchPositions).
    void watch(Transform& transform, ColliderSlot& slot, uint32_t link);
    void unwatch(const Transform& transform, ColliderSlot& slot, uint32_t link);
    void placementChanged(PlacementWatch& watch);
    void placementGone(PlacementWatch& watch);
    void release(PlacementWatch& watch);
    // The colliders to check, in joining order; the list is emptied.
    [[nodiscard]] std::vector<ColliderSlot*> takeDirty();

    // world_sync.cpp: placements and velocities across the step.
    void placeFromTransforms();
    void pushVelocities();
    void applyForcesAndDrag(float step);
    void pullResults();
    [[nodiscard]] Pose bodyFrame(const BodySlot& body) const;
    [[nodiscard]] Pose poseInBody(const ColliderSlot& slot) const;
    [[nodiscard]] static Pose worldPose(const ColliderSlot& slot);

    // world_triggers.cpp.
    void updateTriggers();

    // world_raycast.cpp.
    struct RayResult {
        ColliderSlot* slot = nullptr;
        const btCollisionObject* object = nullptr;
        btVector3 point, normal;
        float fraction = 1;
    };
    bool castRay(const btVector3& from, const btVector3& to, const RaycastOptions& options,
                 RayResult& out) const;

    // raycast_vehicle.cpp.
    void updateVehicleBindings();
    void dropVehicleAction(RaycastVehicle& vehicle);
    void dropVehiclesOn(const BodySlot& body);
    void driveVehicles(float step);
    void readVehicles();

    [[nodiscard]] ColliderSlot* resolve(const btCollisionObject* object, int childIndex) const;
};

}  // namespace engine
