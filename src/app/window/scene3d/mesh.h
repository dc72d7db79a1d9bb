#pragma once

#include <vector>

#include "engine/math/vec.h"
#include "engine/render/renderer.h"

namespace app {

// A colour baked into a vertex: the drawn colour is mix(material colour, rgb, weight), so the
// material tints what is painted with weight 0 and painted details (glass, tyres) keep theirs.
struct Paint {
    float r = 1, g = 1, b = 1, weight = 0;

    [[nodiscard]] static constexpr Paint material() { return {1, 1, 1, 0}; }
    [[nodiscard]] static constexpr Paint fixed(float r, float g, float b) { return {r, g, b, 1}; }
};

struct Vertex {
    engine::Vec3 position;
    engine::Vec3 normal;
    Paint paint;
};

// Triangles as three vertices each; every triangle winds so that cross(b - a, c - a) points
// the way its normals face (out of the shape).
struct MeshData {
    std::vector<Vertex> vertices;

    [[nodiscard]] size_t triangleCount() const { return vertices.size() / 3; }
    // The smallest box holding every vertex; an empty mesh gives zeros.
    void bounds(engine::Vec3& lo, engine::Vec3& hi) const;
};

// The unit shape of a kind: it fills the box [-0.5, 0.5] on each axis (a plane lies at y = 0,
// facing up), and a renderer's meshSize stretches it. Auto, None and Terrain have none.
[[nodiscard]] MeshData unitMesh(engine::MeshKind kind);

// The sizes the detailed shapes are modelled for; other sizes stretch them.
inline constexpr engine::Vec3 kFigureSize{0.6f, 1.8f, 0.26f};

// Ground from a grid of heights: `resolution` x `resolution` samples over [0, width] x
// [0, depth] (row by row along z), smooth normals. Fewer than four heights give a flat quad.
[[nodiscard]] MeshData terrainMesh(float width, float depth, int resolution,
                                   const std::vector<float>& heights);

// Building blocks, exposed for the shapes' tests.
void addBox(MeshData& out, engine::Vec3 lo, engine::Vec3 hi, Paint paint);
// About the x (0), y (1) or z (2) axis.
void addCylinder(MeshData& out, engine::Vec3 centre, int axis, float radius, float length,
                 int segments, Paint side, Paint caps);
void addEllipsoid(MeshData& out, engine::Vec3 centre, engine::Vec3 radii, int rings, int segments,
                  Paint paint);

}  // namespace app
