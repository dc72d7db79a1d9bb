/*
 * Turns guide shapes into a flat list of world-space vertices, two for each line segment.
 * buildGuideLines picks a builder by kind, and the builders work in the shape's own space. They
 * all end in segment, the one place where the shape's matrix and colour are applied.
 */
#include "app/window/scene3d/guide_lines.h"

#include <cmath>
#include <numbers>

namespace app {

namespace {

using engine::GuideShape;
using engine::Vec3;

void segment(const GuideShape& shape, Vec3 from, Vec3 to, std::vector<GuideVertex>& out) {
    out.push_back({shape.matrix.apply(from), shape.color});
    out.push_back({shape.matrix.apply(to), shape.color});
}

// A sphere adds 3 circles of 24 pieces, 144 vertices. The matrix acts on finished points, so
// uneven scaling turns the circles into ellipses.
void circles(const GuideShape& shape, std::vector<GuideVertex>& out) {
    const float r = shape.radius;
    // The point at angle a on the circle across axes (u, v) around the centre.
    const auto at = [&](int axis, float a) {
        const float c = r * std::cos(a), s = r * std::sin(a);
        switch (axis) {
            case 0:
                return shape.center + Vec3{0, c, s};
            case 1:
                return shape.center + Vec3{c, 0, s};
            default:
                return shape.center + Vec3{c, s, 0};
        }
    };
    constexpr float step = 2 * std::numbers::pi_v<float> / kGuideCircleSegments;
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < kGuideCircleSegments; ++k)
            segment(shape, at(axis, float(k) * step), at(axis, float(k + 1) * step), out);
}

void edges(const GuideShape& shape, std::vector<GuideVertex>& out) {
    const Vec3 h = shape.size * 0.5f;
    // Bit 0 picks the side in x, bit 1 in y and bit 2 in z: corner(5) is (+h.x, -h.y, +h.z).
    // Below, only a clear bit is stepped to a set one, so an edge is not added again from its
    // other end.
    const auto corner = [&](int bits) {
        return shape.center +
               Vec3{bits & 1 ? h.x : -h.x, bits & 2 ? h.y : -h.y, bits & 4 ? h.z : -h.z};
    };
    // Each edge joins two corners that differ in one axis bit.
    for (int bits = 0; bits < 8; ++bits)
        for (int axis = 1; axis < 8; axis <<= 1)
            if (!(bits & axis)) segment(shape, corner(bits), corner(bits | axis), out);
}

}  // namespace

void buildGuideLines(const std::vector<GuideShape>& shapes, std::vector<GuideVertex>& out) {
    // Clearing keeps the vector's capacity, so a reused one need not allocate again.
    out.clear();
    for (const GuideShape& shape : shapes) {
        switch (shape.kind) {
            case GuideShape::Kind::Line:
                segment(shape, shape.from, shape.to, out);
                break;
            case GuideShape::Kind::WireSphere:
                circles(shape, out);
                break;
            case GuideShape::Kind::WireCube:
            case GuideShape::Kind::Cube:
                edges(shape, out);
                break;
        }
    }
}

}  // namespace app
