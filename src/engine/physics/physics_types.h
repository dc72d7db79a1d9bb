#pragma once

namespace engine {

// Registers Rigidbody, Collider and the concrete colliders under their built-in names; safe
// to repeat.
void registerPhysicsTypes();

}  // namespace engine
