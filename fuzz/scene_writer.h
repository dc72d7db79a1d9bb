#pragma once

// Writes a scene read from a scene file back as a scene file: every object with its placement
// and every component with the value of each registered field.

#include "engine/core/scene.h"
#include "engine/reflect/registry.h"

namespace fuzz {

struct SceneWriteOptions {
    // Euler angles read back from a rotation need not be the ones written; compare rotations
    // as quaternions instead (sameRotations).
    bool rotations = true;
};

[[nodiscard]] engine::Json writeScene(const engine::Scene& scene, SceneWriteOptions options = {});

// Equal values, numbers within a relative 1e-4.
[[nodiscard]] bool sameJson(const engine::Json& a, const engine::Json& b);

// The local rotations of both scenes' objects, in scene order, agree within 1e-3.
[[nodiscard]] bool sameRotations(const engine::Scene& a, const engine::Scene& b);

}  // namespace fuzz
