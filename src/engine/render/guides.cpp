/*
 * Records guide shapes in drawing order, each with its own copy of the current colour and matrix,
 * so changing either affects later shapes only.
 */
#include "engine/render/guides.h"

namespace engine {

Vec3 GuideMatrix::apply(Vec3 local) const {
    // `engine::` is needed because the member `scale` hides the function. Unrotated, with scale 2
    // and translation (1, 0, 0), the point (1, 0, 0) lands at (3, 0, 0).
    return translation + rotation * engine::scale(local, scale);
}

GuideShape& Guides::record(GuideShape::Kind kind) {
    // The reference returned holds only until the next shape is added, as the list may then move.
    GuideShape& shape = shapes_.emplace_back();
    shape.kind = kind;
    shape.color = color;
    shape.matrix = matrix;
    return shape;
}

void Guides::drawLine(Vec3 from, Vec3 to) {
    GuideShape& shape = record(GuideShape::Kind::Line);
    shape.from = from;
    shape.to = to;
}

void Guides::drawWireSphere(Vec3 center, float radius) {
    GuideShape& shape = record(GuideShape::Kind::WireSphere);
    shape.center = center;
    shape.radius = radius;
}

void Guides::drawWireCube(Vec3 center, Vec3 size) {
    GuideShape& shape = record(GuideShape::Kind::WireCube);
    shape.center = center;
    shape.size = size;
}

void Guides::drawCube(Vec3 center, Vec3 size) {
    GuideShape& shape = record(GuideShape::Kind::Cube);
    shape.center = center;
    shape.size = size;
}

void Guides::beginFrame() {
    shapes_.clear();
    color = Color::white();
    matrix = GuideMatrix::identity();
}

}  // namespace engine
