/*
 * Binds the physics components to names for the reflection system: one describe overload per type
 * lists its members, and registerPhysicsTypes registers the six types under their names.
 * Rigidbody's data is bound as plain fields, while collider data goes through getter and setter
 * pairs. The four concrete colliders name Collider as their base and add only their own
 * properties.
 */
#include "engine/physics/physics_types.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"

namespace engine {

// These are pointers to data members, so a write through them runs no Rigidbody code; the new
// value simply waits for the next physics step to read it. WakeUp is the one entry that is a call,
// and it only raises a flag.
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
    t.property("isTrigger", &Collider::isTrigger, &Collider::setTrigger);
}

// isTrigger is not listed again, because base<Collider>() refers to the type that already
// describes it.
void describe(Type<BoxCollider>& t) {
    t.base<Collider>()
        .property("center", &BoxCollider::center, &BoxCollider::setCenter)
        .property("size", &BoxCollider::size, &BoxCollider::setSize);
}

void describe(Type<SphereCollider>& t) {
    t.base<Collider>()
        .property("center", &SphereCollider::center, &SphereCollider::setCenter)
        .property("radius", &SphereCollider::radius, &SphereCollider::setRadius);
}

void describe(Type<CapsuleCollider>& t) {
    t.base<Collider>()
        .property("center", &CapsuleCollider::center, &CapsuleCollider::setCenter)
        .property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
        .property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
        .property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
}

void describe(Type<TerrainCollider>& t) {
    t.base<Collider>()
        .property("width", &TerrainCollider::width, &TerrainCollider::setWidth)
        .property("depth", &TerrainCollider::depth, &TerrainCollider::setDepth)
        .property("resolution", &TerrainCollider::resolution, &TerrainCollider::setResolution)
        .property("heights", &TerrainCollider::heights, &TerrainCollider::setHeights);
}

// The strings are separate from the C++ names, so renaming a class does not change the name it is
// registered under.
void registerPhysicsTypes() {
    registerType<Rigidbody>("Rigidbody");
    registerType<Collider>("Collider");
    registerType<BoxCollider>("BoxCollider");
    registerType<SphereCollider>("SphereCollider");
    registerType<CapsuleCollider>("CapsuleCollider");
    registerType<TerrainCollider>("TerrainCollider");
}

}  // namespace engine
