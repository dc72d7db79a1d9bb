#pragma once

#include <btBulletCollisionCommon.h>

#include <memory>

#include "engine/physics/collider.h"

namespace engine {

// The Bullet shape for `desc`, centred on the shape's own origin. A heightfield reads
// desc.heights in place, so `desc` must outlive the shape and keep its heights unchanged.
[[nodiscard]] std::unique_ptr<btCollisionShape> makeShape(const ShapeDesc& desc);

}  // namespace engine
