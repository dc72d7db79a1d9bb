/*
 * Joins the vehicle its owner holds to a Bullet vehicle that exists only while the chassis can be
 * driven. The owner's setters write to controls_ alone; updateVehicleBindings makes or drops the
 * VehicleAction, driveVehicles passes the controls to Bullet before the world steps, and
 * readVehicles fills states_ afterwards. Settings and controls stay in RaycastVehicle, so they
 * survive the loss of the action. The world lists vehicles by raw pointer, which the constructor
 * adds and the destructor removes.
 */
#include "engine/physics/raycast_vehicle.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <numbers>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/world_state.h"

namespace engine {

namespace {

// Turns degrees into the radians Bullet expects: a steering angle of 90 becomes about 1.571.
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

// Wheel rays see every solid collider except the chassis' own.
class ChassisRaycaster final : public btVehicleRaycaster {
  public:
    ChassisRaycaster(const WorldState& state, const Rigidbody& chassis)
        : state_(state), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        // The default options cover all layers and leave triggers out, so only the chassis has to
        // be named.
        RaycastOptions options;
        options.ignore = &chassis_;
        WorldState::RayResult hit;
        // A null result tells Bullet that the wheel is in the air. On a hit, Bullet multiplies the
        // fraction by the ray length, which is rest length plus radius: with 0.6 and 0.5 the ray
        // is 1.1 long, and a fraction of 0.8 gives 0.88, leaving a suspension length of 0.38 once
        // the radius is taken off.
        if (!state_.castRay(from, to, options, hit)) return nullptr;
        result.m_hitPointInWorld = hit.point;
        result.m_hitNormalInWorld = hit.normal;
        result.m_distFraction = hit.fraction;
        return const_cast<btCollisionObject*>(hit.object);
    }

  private:
    const WorldState& state_;
    const Rigidbody& chassis_;
};

}  // namespace

// The Bullet side of a vehicle while it drives its chassis.
struct VehicleAction {
    // The Bullet vehicle keeps the address of the raycaster member, so raycaster must be declared
    // before vehicle and the whole object must stay where it was built; RaycastVehicle holds it by
    // unique_ptr. The centre of mass and scale are copied so that updateVehicleBindings can tell
    // when the mounts built from them are out of date.
    VehicleAction(WorldState& state, BodySlot& slot, const std::vector<WheelSettings>& wheels)
        : body(&slot),
          raycaster(state, *slot.rigidbody),
          vehicle(btRaycastVehicle::btVehicleTuning(), slot.body.get(), &raycaster),
          centerOfMass(slot.centerOfMass),
          scale(slot.scale) {
        // Right x, up y, forward z, as in the rest of the engine.
        vehicle.setCoordinateSystem(0, 1, 2);
        const btVector3 down(0, -1, 0);
        // The axle points left so that up x axle is forward.
        const btVector3 axle(-1, 0, 0);
        // addWheel demands a tuning, but the values it copies from this default one are replaced
        // wheel by wheel below.
        btRaycastVehicle::btVehicleTuning tuning;
        for (const WheelSettings& w : wheels) {
            // Bullet measures from the body's origin, which is the centre of mass, and knows
            // nothing of the object's scale. A mount at (1, 0, 2) with the centre of mass at (0,
            // -0.5, 0) and a scale of 2 on each axis becomes (2, 1, 4). The engine:: prefix is
            // needed because the member scale hides the function.
            const Vec3 mount = engine::scale(scale, w.connectionPoint - centerOfMass);
            btWheelInfo& info =
                vehicle.addWheel(toBullet(mount), down, axle, w.suspensionRestLength, w.radius,
                                 tuning, w.isFrontWheel);
            info.m_suspensionStiffness = w.suspensionStiffness;
            info.m_wheelsDampingCompression = w.dampingCompression;
            info.m_wheelsDampingRelaxation = w.dampingRelaxation;
            info.m_frictionSlip = w.frictionSlip;
            info.m_rollInfluence = w.rollInfluence;
            // Bullet takes this one length in centimetres: 0.5 m is passed as 50.
            info.m_maxSuspensionTravelCm = w.maxSuspensionTravel * 100;
            info.m_maxSuspensionForce = w.maxSuspensionForce;
        }
        // Starts each wheel at its rest length with no spring speed, so the values are defined
        // before the first ray is cast.
        vehicle.resetSuspension();
    }

    BodySlot* body;
    ChassisRaycaster raycaster;
    btRaycastVehicle vehicle;
    Vec3 centerOfMass;
    Vec3 scale;
};

// ---------------------------------------------------------------------------------------
// The world's side.

void WorldState::dropVehicleAction(RaycastVehicle& vehicle) {
    if (!vehicle.action_) return;
    // Taken out first, because the reset below destroys the action that holds the pointer.
    BodySlot* body = vehicle.action_->body;
    vehicle.action_.reset();
    // Several vehicles may share a chassis, so the flag is cleared only when the last of them lets
    // go. The vehicle just dropped no longer counts, as its action_ is now null.
    const bool stillChassis = std::any_of(vehicles.begin(), vehicles.end(), [body](auto* v) {
        return v->action_ && v->action_->body == body;
    });
    if (!stillChassis) body->vehicleChassis = false;
}

// An action points straight at its slot and Bullet body, so this has to run before either is
// destroyed. Dropping an action leaves the vehicles list as it is, so the loop can go on.
void WorldState::dropVehiclesOn(const BodySlot& body) {
    for (RaycastVehicle* vehicle : vehicles)
        if (vehicle->action_ && vehicle->action_->body == &body) dropVehicleAction(*vehicle);
}

void WorldState::updateVehicleBindings() {
    for (RaycastVehicle* vehicle : vehicles) {
        Rigidbody* chassis = vehicle->chassis_.get();
        BodySlot* slot = chassis ? chassis->slot_ : nullptr;
        // A chassis that is gone, has no slot, is out of the world or is kinematic cannot be
        // driven.
        const bool drives = slot && slot->inWorld && !slot->kinematic;
        // Mounts are computed once, when the action is built, so a new slot, centre of mass or
        // scale calls for a new action. The test below then rebuilds it in the same pass; the
        // suspension starts again from rest, while the controls carry over.
        if (vehicle->action_ && (!drives || vehicle->action_->body != slot ||
                                 vehicle->action_->centerOfMass != slot->centerOfMass ||
                                 vehicle->action_->scale != slot->scale))
            dropVehicleAction(*vehicle);
        if (drives && !vehicle->action_) {
            vehicle->action_ = std::make_unique<VehicleAction>(*this, *slot, vehicle->settings_);
            // A vehicle at rest must still answer its controls at once.
            slot->vehicleChassis = true;
            slot->body->forceActivationState(DISABLE_DEACTIVATION);
        }
    }
}

void WorldState::driveVehicles(float step) {
    for (RaycastVehicle* vehicle : vehicles) {
        if (!vehicle->action_) continue;
        btRaycastVehicle& v = vehicle->action_->vehicle;
        for (int i = 0; i < vehicle->wheelCount(); ++i) {
            // Bullet looks at a wheel's brake only when its engine force is exactly 0, which is
            // why any braking replaces the engine force with 0.
            const RaycastVehicle::Control& c = vehicle->controls_[size_t(i)];
            // Bullet takes the brake as the largest impulse per step that resists rolling.
            v.applyEngineForce(c.brake > 0 ? 0.0f : c.engine, i);
            // A brake of 3000 N over a step of 0.02 s allows an impulse of at most 60 newton
            // seconds.
            v.setBrake(c.brake * step, i);
            v.setSteeringValue(c.steering * kRadians, i);
        }
        // Run before the step rather than as a Bullet action (which comes after the step's
        // integration), and before gravity joins the velocity: the springs and dampers see
        // the body's velocity as game code last read it, so a vehicle at rest reads 0 and
        // its dampers carry none of its weight.
        v.updateVehicle(step);
    }
}

void WorldState::readVehicles() {
    for (RaycastVehicle* vehicle : vehicles) {
        // A vehicle without an action keeps the wheel states it last read; they are not reset.
        if (!vehicle->action_) continue;
        btRaycastVehicle& v = vehicle->action_->vehicle;
        for (int i = 0; i < vehicle->wheelCount(); ++i) {
            const btWheelInfo& info = v.getWheelInfo(i);
            WheelState& s = vehicle->states_[size_t(i)];
            // Read before updateWheelTransform, which clears the contact flag.
            s.grounded = info.m_raycastInfo.m_isInContact;
            // Contact data comes from the rays cast in driveVehicles, so it describes the ground
            // as found before the world stepped.
            s.contactPoint = fromBullet(info.m_raycastInfo.m_contactPointWS);
            s.contactNormal = fromBullet(info.m_raycastInfo.m_contactNormalWS);
            s.suspensionLength = info.m_raycastInfo.m_suspensionLength;
            s.grip = info.m_skidInfo;
            // Places the wheel from the chassis as it stands after the step. Passing false selects
            // the body's actual transform instead of the interpolated one.
            v.updateWheelTransform(i, false);
            s.position = fromBullet(info.m_worldTransform.getOrigin());
            s.rotation = normalized(fromBullet(info.m_worldTransform.getRotation()));
        }
    }
}

// ---------------------------------------------------------------------------------------
// The owner's side.

RaycastVehicle::RaycastVehicle(WorldState& world, Rigidbody& chassis,
                               std::vector<WheelSettings> wheels)
    : world_(&world),
      chassis_(chassis),
      settings_(std::move(wheels)),
      controls_(settings_.size()),
      states_(settings_.size()) {
    // No action is made here, so isDriving() stays false until updateVehicleBindings finds the
    // chassis ready. controls_ and states_ take their size from settings_, which must therefore be
    // declared before them.
    world.vehicles.push_back(this);
}

RaycastVehicle::~RaycastVehicle() {
    // A null world_ means the world has gone, and its vehicles list with it, so there is nothing
    // to leave.
    if (!world_) return;
    world_->dropVehicleAction(*this);
    std::erase(world_->vehicles, this);
}

// With four wheels, 0 to 3 pass; 4 or -1 logs an error naming the calling operation, and the
// caller then ignores the write or returns a default.
bool RaycastVehicle::validWheel(int wheel, const char* operation) const {
    if (wheel >= 0 && wheel < wheelCount()) return true;
    log().error(fmt::format("RaycastVehicle::{}: wheel {} does not exist; the vehicle has {}",
                            operation, wheel, wheelCount()));
    return false;
}

const WheelSettings& RaycastVehicle::settings(int wheel) const {
    // Static because a reference to it is returned and must stay valid after the call.
    static const WheelSettings none;
    return validWheel(wheel, "settings") ? settings_[size_t(wheel)] : none;
}

void RaycastVehicle::setEngineForce(int wheel, float newtons) {
    if (validWheel(wheel, "setEngineForce")) controls_[size_t(wheel)].engine = newtons;
}

void RaycastVehicle::setBrake(int wheel, float newtons) {
    // A brake of -50 is stored as 0. The order of the arguments also turns NaN into 0, since
    // std::max returns its first argument when the comparison fails.
    if (validWheel(wheel, "setBrake")) controls_[size_t(wheel)].brake = std::max(0.0f, newtons);
}

void RaycastVehicle::setSteering(int wheel, float degrees) {
    if (validWheel(wheel, "setSteering")) controls_[size_t(wheel)].steering = degrees;
}

float RaycastVehicle::engineForce(int wheel) const {
    return validWheel(wheel, "engineForce") ? controls_[size_t(wheel)].engine : 0.0f;
}

float RaycastVehicle::brake(int wheel) const {
    return validWheel(wheel, "brake") ? controls_[size_t(wheel)].brake : 0.0f;
}

float RaycastVehicle::steering(int wheel) const {
    return validWheel(wheel, "steering") ? controls_[size_t(wheel)].steering : 0.0f;
}

const WheelState& RaycastVehicle::wheel(int wheel) const {
    static const WheelState none;
    return validWheel(wheel, "wheel") ? states_[size_t(wheel)] : none;
}

// Uses the velocity field, not Bullet's own value, so a velocity just set by game code shows at
// once. Moving at (3, 0, 4) while facing +z gives 4.
float RaycastVehicle::forwardSpeed() const {
    const Rigidbody* body = chassis_.get();
    if (!body) return 0;
    return dot(body->velocity, body->transform().forward());
}

bool RaycastVehicle::isDriving() const {
    return action_ != nullptr;
}

// ---------------------------------------------------------------------------------------

std::unique_ptr<RaycastVehicle> PhysicsWorld::createRaycastVehicle(
    Rigidbody& chassis, std::vector<WheelSettings> wheels) {
    // The constructor is private and open to PhysicsWorld as a friend; std::make_unique could not
    // call it.
    return std::unique_ptr<RaycastVehicle>(new RaycastVehicle(*state_, chassis, std::move(wheels)));
}

}  // namespace engine
