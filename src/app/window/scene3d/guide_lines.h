#pragma once

#include <vector>

#include "engine/render/guides.h"

namespace app {

// One end of a guide line segment, in world space, with its colour.
struct GuideVertex {
    engine::Vec3 position;
    engine::Color color;
};

// How many straight pieces make each of a wire sphere's circles.
inline constexpr int kGuideCircleSegments = 24;

// The line segments (pairs of vertices) that draw `shapes`, each placed by its guide matrix: a
// line as itself, a wire sphere as three circles around its axes, a box (wire or solid) as its
// 12 edges. Replaces what `out` held.
void buildGuideLines(const std::vector<engine::GuideShape>& shapes, std::vector<GuideVertex>& out);

}  // namespace app
