#include "engine/physics/physics_types.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"

namespace engine {

void describe(Type<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("freezeRotation", &Rigidbody::freezeRotation)
        .field("velocity", &Rigidbody::velocity)
        .field("angularVelocity", &Rigidbody::angularVelocity)
        .field("centerOfMass", &Rigidbody::centerOfMass)
        .operation("WakeUp", &Rigidbody::wakeUp);
}

void describe(Type<Collider>& t) {
    t.field("isTrigger", &Collider::isTrigger);
}

void describe(Type<BoxCollider>& t) {
    t.base<Collider>().field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

void describe(Type<SphereCollider>& t) {
    t.base<Collider>()
        .field("center", &SphereCollider::center)
        .field("radius", &SphereCollider::radius);
}

void describe(Type<CapsuleCollider>& t) {
    t.base<Collider>()
        .field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

void describe(Type<TerrainCollider>& t) {
    t.base<Collider>()
        .field("width", &TerrainCollider::width)
        .field("depth", &TerrainCollider::depth)
        .field("resolution", &TerrainCollider::resolution)
        .field("heights", &TerrainCollider::heights);
}

void registerPhysicsTypes() {
    registerType<Rigidbody>("Rigidbody");
    registerType<Collider>("Collider");
    registerType<BoxCollider>("BoxCollider");
    registerType<SphereCollider>("SphereCollider");
    registerType<CapsuleCollider>("CapsuleCollider");
    registerType<TerrainCollider>("TerrainCollider");
}

}  // namespace engine
