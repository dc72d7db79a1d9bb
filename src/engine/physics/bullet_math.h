#pragma once

// Conversions between the engine's math types and Bullet's. Both use the same component
// layout and the same quaternion product, so values pass through unchanged; the left-handed
// reading of the axes is only an interpretation and Bullet never depends on it.

#include <btBulletDynamicsCommon.h>

#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

[[nodiscard]] inline btVector3 toBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
[[nodiscard]] inline btQuaternion toBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
[[nodiscard]] inline Vec3 fromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
[[nodiscard]] inline Quat fromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// A rigid placement: where a frame's origin is and how it is turned.
struct Pose {
    Vec3 position;
    Quat rotation;
};

[[nodiscard]] inline bool samePose(const Pose& a, const Pose& b) {
    return a.position == b.position && a.rotation.x == b.rotation.x &&
           a.rotation.y == b.rotation.y && a.rotation.z == b.rotation.z &&
           a.rotation.w == b.rotation.w;
}

[[nodiscard]] inline btTransform toBullet(const Pose& p) {
    return btTransform(toBullet(p.rotation), toBullet(p.position));
}

[[nodiscard]] inline Pose fromBullet(const btTransform& t) {
    return {fromBullet(t.getOrigin()), fromBullet(t.getRotation())};
}

}  // namespace engine
