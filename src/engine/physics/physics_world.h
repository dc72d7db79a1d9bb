#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/math/vec.h"
#include "engine/physics/raycast_vehicle.h"

namespace engine {

class Collider;
class Rigidbody;
struct WorldState;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider moves with, if any
    Vec3 point;
    Vec3 normal;  // of the surface hit, pointing back toward the ray's origin
    float distance = 0;
};

struct RaycastOptions {
    uint32_t layerMask = 0xFFFFFFFFu;  // bit n lets colliders on objects of layer n be hit
    bool hitTriggers = false;
    const Rigidbody* ignore = nullptr;  // colliders moving with this body are not hit
};

// The runtime's Bullet world. Colliders and bodies join it while they are live. Each
// physics step, in this order: new, changed and removed colliders and bodies are rebuilt;
// placements written to Transforms since the last step are carried into Bullet, as are
// velocities, forces, gravity and drag; Bullet steps; dynamic bodies' placements and
// velocities are written back; trigger overlaps are compared with the last step's and the
// exits, then the enters, are sent to both objects.
class PhysicsWorld final : public RuntimeSystem {
  public:
    explicit PhysicsWorld(Runtime& runtime);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    void physicsStep(float step) override;

    [[nodiscard]] Vec3 gravity() const;
    void setGravity(Vec3 gravity);
    // Steps run since the world was made.
    [[nodiscard]] int64_t stepCount() const;

    // Carries placements and collider fields changed since the last step into Bullet now,
    // as the next step would; queries before that see the last step's world.
    void syncTransforms();

    // The first collider along the ray, within maxDistance (capped at 100 km). A ray that
    // starts inside a collider does not hit that collider. Sees the world of the last step,
    // and colliders and bodies that joined or left since; see syncTransforms.
    [[nodiscard]] std::optional<RaycastHit> raycast(
        Vec3 origin, Vec3 direction, float maxDistance = std::numeric_limits<float>::infinity(),
        const RaycastOptions& options = {});

    // Wheels on `chassis`, driven by rays down the chassis' local -y; see RaycastVehicle.
    [[nodiscard]] std::unique_ptr<RaycastVehicle> createRaycastVehicle(
        Rigidbody& chassis, std::vector<WheelSettings> wheels);

    // Called by the components as they become live and stop being live.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    // A live collider's shape fields were set.
    void colliderChanged(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);

  private:
    Runtime& runtime_;
    std::unique_ptr<WorldState> state_;
};

}  // namespace engine
