#pragma once

#include <vector>

#include "engine/math/vec.h"

namespace engine {

class Collider;

// The fields a collider's shape is described from, as last described: while they and the
// placement stay the same, the built shape is still current and nothing is described again.
struct ShapeInputs {
    enum class Kind { Box, Sphere, Capsule, Terrain };
    Kind kind = Kind::Box;
    bool isTrigger = false;
    Vec3 center;
    Vec3 size;
    float radius = 0;
    float height = 0;
    int direction = 0;
    float width = 0;
    float depth = 0;
    int resolution = 0;
    std::vector<float> heights;
};

[[nodiscard]] ShapeInputs::Kind shapeKindOf(const Collider& collider);
// Copies the collider's fields into `out` (whose kind is already set).
void captureShapeInputs(const Collider& collider, ShapeInputs& out);
[[nodiscard]] bool sameShapeInputs(const Collider& collider, const ShapeInputs& inputs);

}  // namespace engine
