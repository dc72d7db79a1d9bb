#pragma once

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/physics/rigidbody.h"

namespace engine {

struct WorldState;
struct VehicleAction;

// One wheel: a ray cast from its suspension mount down the chassis' local -y, with the
// wheel rolling about the chassis' local x axis. Spring and damper values are per kilogram
// of chassis mass, so they suit any body weight.
struct WheelSettings {
    Vec3 connectionPoint;  // suspension mount, in the chassis object's local space
    float radius = 0.5f;
    float suspensionRestLength = 0.6f;
    float maxSuspensionTravel = 0.5f;  // metres the spring may compress below rest
    float suspensionStiffness = 20;
    float dampingCompression = 4.4f;
    float dampingRelaxation = 2.3f;
    float frictionSlip = 2;           // grip: the largest road force as a multiple of the load
    float rollInfluence = 0.1f;       // 0 applies side forces at the chassis' centre, 1 at the road
    float maxSuspensionForce = 1e7f;  // newtons
    bool isFrontWheel = false;
};

// Where a wheel is after the last physics step.
struct WheelState {
    Vec3 position;  // wheel centre
    Quat rotation;  // chassis rotation turned by steering and by the wheel's roll
    bool grounded = false;
    Vec3 contactPoint;
    Vec3 contactNormal;
    float suspensionLength = 0;
    float grip = 1;  // 1 while rolling, less while the tyre slides
};

// Ray-cast wheels that drive a dynamic Rigidbody (on Bullet's btRaycastVehicle). Controls
// hold until changed and act at each physics step. While the chassis is kinematic or not
// live the wheels do nothing; they take hold again when it is dynamic and live. The owner
// destroys it; it may outlive the chassis and the physics world, and then does nothing.
class RaycastVehicle {
  public:
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;
    ~RaycastVehicle();

    [[nodiscard]] int wheelCount() const { return int(settings_.size()); }
    [[nodiscard]] const WheelSettings& settings(int wheel) const;
    // Newtons along the wheel's heading; negative drives backward.
    void setEngineForce(int wheel, float newtons);
    // Newtons of rolling resistance, at most; a braked wheel ignores its engine force.
    void setBrake(int wheel, float newtons);
    // Degrees about the chassis' up axis; positive turns toward +x (right).
    void setSteering(int wheel, float degrees);
    [[nodiscard]] float engineForce(int wheel) const;
    [[nodiscard]] float brake(int wheel) const;
    [[nodiscard]] float steering(int wheel) const;

    [[nodiscard]] const WheelState& wheel(int wheel) const;
    // Metres per second along the chassis' forward axis (+z), negative when reversing.
    [[nodiscard]] float forwardSpeed() const;
    // The wheels act on the chassis: it is dynamic and live. They take hold at the first
    // step after it becomes so.
    [[nodiscard]] bool isDriving() const;
    [[nodiscard]] Rigidbody* chassis() const { return chassis_.get(); }

  private:
    friend struct WorldState;
    friend class PhysicsWorld;

    struct Control {
        float engine = 0;
        float brake = 0;
        float steering = 0;
    };

    RaycastVehicle(WorldState& world, Rigidbody& chassis, std::vector<WheelSettings> wheels);
    [[nodiscard]] bool validWheel(int wheel, const char* operation) const;

    WorldState* world_;
    Ref<Rigidbody> chassis_;
    std::vector<WheelSettings> settings_;
    std::vector<Control> controls_;
    std::vector<WheelState> states_;
    std::unique_ptr<VehicleAction> action_;
};

}  // namespace engine
