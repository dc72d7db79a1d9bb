// The 3D view's shapes and matrices, without GL: every kind's unit shape within its box and
// wound outward, terrain from heights, and the camera's view and projection.

#include <gtest/gtest.h>

#include <cmath>

#include "app/window/scene3d/mat4.h"
#include "app/window/scene3d/mesh.h"

namespace app {
namespace {

using engine::MeshKind;
using engine::Vec3;

// Triangles whose winding disagrees with the normals they carry (culling would drop them).
int inwardTriangles(const MeshData& m) {
    int bad = 0;
    for (size_t i = 0; i + 2 < m.vertices.size(); i += 3) {
        const Vertex &a = m.vertices[i], &b = m.vertices[i + 1], &c = m.vertices[i + 2];
        // The sum is not normalised, since only the sign of the dot product below counts.
        const Vec3 facing = a.normal + b.normal + c.normal;
        // Corners (0, 0, 0), (0, 0, 1), (1, 0, 0) give a cross product of (0, 1, 0), so that order
        // faces up. A triangle without area gives zero and is counted as bad too.
        if (dot(cross(b.position - a.position, c.position - a.position), facing) <= 0) ++bad;
    }
    return bad;
}

// One kind with its expected bounds. The slack works both ways: a shape may also fall short of its
// box by that much, as a sphere made of flat faces can.
struct ShapeCase {
    MeshKind kind;
    Vec3 lo, hi;  // the bounds the shape must reach
    float slack;  // how far painted details may stand out of the unit box
};

class UnitShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(UnitShape, FillsItsBoxAndFacesOutward) {
    const ShapeCase& c = GetParam();
    const MeshData m = unitMesh(c.kind);
    // Fatal, because bounds mean nothing for a mesh without vertices.
    ASSERT_GT(m.triangleCount(), 0u);
    EXPECT_EQ(m.vertices.size() % 3, 0u);
    Vec3 lo, hi;
    m.bounds(lo, hi);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR((&lo.x)[axis], (&c.lo.x)[axis], c.slack) << "axis " << axis;
        EXPECT_NEAR((&hi.x)[axis], (&c.hi.x)[axis], c.slack) << "axis " << axis;
    }
    EXPECT_EQ(inwardTriangles(m), 0);
    // The sum in inwardTriangles weighs the three corners equally only if their normals have the
    // same length.
    for (const Vertex& v : m.vertices)
        EXPECT_NEAR(length(v.normal), 1.0f, 1e-4f);
}

// A cube of side 1 around the origin. Plane and Road have bounds of their own, as they are flat at
// y 0.
constexpr Vec3 kLo{-0.5f, -0.5f, -0.5f}, kHi{0.5f, 0.5f, 0.5f};

// The kind's name becomes the test's name, so it must be unique and hold only characters that
// GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UnitShape,
    ::testing::Values(
        ShapeCase{MeshKind::Box, kLo, kHi, 1e-6f}, ShapeCase{MeshKind::Sphere, kLo, kHi, 0.01f},
        ShapeCase{MeshKind::Cylinder, kLo, kHi, 1e-3f},
        ShapeCase{MeshKind::Capsule, kLo, kHi, 1e-3f},
        ShapeCase{MeshKind::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, 1e-6f},
        ShapeCase{MeshKind::Road, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, 1e-6f},
        ShapeCase{MeshKind::Bus, kLo, kHi, 0.035f}, ShapeCase{MeshKind::Wheel, kLo, kHi, 0.04f},
        ShapeCase{MeshKind::Figure, kLo, kHi, 0.02f}, ShapeCase{MeshKind::Coin, kLo, kHi, 0.11f},
        ShapeCase{MeshKind::Arch, kLo, kHi, 0.03f}, ShapeCase{MeshKind::Sign, kLo, kHi, 1e-6f},
        ShapeCase{MeshKind::Door, kLo, kHi, 0.03f}, ShapeCase{MeshKind::Barrier, kLo, kHi, 1e-6f},
        ShapeCase{MeshKind::Arrow, kLo, kHi, 1e-6f}),
    [](const auto& info) { return std::string(engine::meshKindName(info.param.kind)); });

// An empty mesh is the answer for these kinds, not an error.
TEST(UnitShape, KindsTakenFromElsewhereHaveNone) {
    for (MeshKind kind : {MeshKind::Auto, MeshKind::None, MeshKind::Terrain})
        EXPECT_EQ(unitMesh(kind).triangleCount(), 0u) << engine::meshKindName(kind);
}

TEST(TerrainShape, CoversTheGridWithTwoTrianglesACellAtItsHeights) {
    // 3 x 3 samples over 10 x 20 m, a single peak in the middle.
    const MeshData m = terrainMesh(10, 20, 3, {0, 0, 0, 0, 4, 0, 0, 0, -1});
    // Three samples a side make 2 x 2 cells of two triangles each, 8 in all.
    EXPECT_EQ(m.triangleCount(), 2u * 2u * 2u);
    Vec3 lo, hi;
    m.bounds(lo, hi);
    // The lowest point comes from the last height, -1, at the far corner x 10, z 20.
    EXPECT_EQ(lo, (Vec3{0, -1, 0}));
    EXPECT_EQ(hi, (Vec3{10, 4, 20}));
    EXPECT_EQ(inwardTriangles(m), 0);
    bool peak = false;
    for (const Vertex& v : m.vertices) {
        EXPECT_GT(v.normal.y, 0) << "ground faces up";
        if (v.position == Vec3{5, 4, 10}) peak = true;
    }
    EXPECT_TRUE(peak) << "the middle sample is at x 5, z 10 (row 1, column 1)";
}

// Two samples a side need four heights. With none or three, the given heights are dropped
// altogether, and two triangles at height 0 cover the area.
TEST(TerrainShape, TooFewHeightsGiveFlatGroundOverTheArea) {
    for (const auto& heights : {std::vector<float>{}, std::vector<float>{1, 2, 3}}) {
        const MeshData m = terrainMesh(8, 6, 2, heights);
        EXPECT_EQ(m.triangleCount(), 2u);
        Vec3 lo, hi;
        m.bounds(lo, hi);
        EXPECT_EQ(lo, (Vec3{0, 0, 0}));
        EXPECT_EQ(hi, (Vec3{8, 0, 6}));
    }
}

// Takes the expected values row by row, as a matrix is written on paper, whatever order Mat4
// stores them in.
void expectMatrix(const Mat4& m, const std::array<float, 16>& rowsFirst) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(m.at(r, c), rowsFirst[size_t(r * 4 + c)], 1e-5f) << r << "," << c;
}

TEST(CameraMatrices, PerspectiveMapsNearAndFarToTheClipRange) {
    // 90 degrees: the focal factor is 1; aspect 2 halves x.
    const Mat4 p = perspective(90, 2, 1, 3);
    // With near 1 and far 3 the depth row is (3 + 1) / (3 - 1) = 2 and -2 * 3 * 1 / (3 - 1) = -3.
    // The last row copies z into w, so the view looks along +z.
    expectMatrix(p, {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, -3, 0, 0, 1, 0});
    // Divides by w, as the GPU does after the vertex shader. At z 3 the depth is (2 * 3 - 3) / 3 =
    // 1.
    auto ndc = [&](Vec3 v) {
        const auto h = transformPoint4(p, v);
        return Vec3{h[0] / h[3], h[1] / h[3], h[2] / h[3]};
    };
    EXPECT_NEAR(ndc({0, 0, 1}).z, -1, 1e-6f);
    EXPECT_NEAR(ndc({0, 0, 3}).z, 1, 1e-6f);
    // The top edge of the view at distance 2 is 2 up (45 degrees), the right edge 4 across.
    EXPECT_NEAR(ndc({0, 2, 2}).y, 1, 1e-6f);
    EXPECT_NEAR(ndc({4, 0, 2}).x, 1, 1e-6f);
}

TEST(CameraMatrices, TheViewPutsWhatTheCameraFacesAheadOnItsAxes) {
    // A camera at (1, 2, 3) turned 90 degrees to the right looks along +x.
    const Mat4 v = viewMatrix({1, 2, 3}, engine::angleAxis(90, {0, 1, 0}));
    // The point is 5 along world +x from the camera, so it must land at depth 5 in the view.
    const Vec3 ahead = transformPoint(v, {6, 2, 3});
    EXPECT_NEAR(ahead.x, 0, 1e-5f);
    EXPECT_NEAR(ahead.y, 0, 1e-5f);
    EXPECT_NEAR(ahead.z, 5, 1e-5f);
    // Its right is world -z; up stays up.
    const Vec3 right = transformPoint(v, {1, 2, 2});
    EXPECT_NEAR(right.x, 1, 1e-5f);
    EXPECT_NEAR(right.z, 0, 1e-5f);
    EXPECT_NEAR(transformPoint(v, {1, 5, 3}).y, 3, 1e-5f);
}

TEST(CameraMatrices, PlacementScalesThenTurnsThenMoves) {
    // (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and moved to (10, 0, -2). Turning
    // first would leave z at -1, because the scale stretches only x.
    const Mat4 m = Mat4::placement({10, 0, 0}, engine::angleAxis(90, {0, 1, 0}), {2, 1, 1});
    const Vec3 p = transformPoint(m, {1, 0, 0});
    EXPECT_NEAR(p.x, 10, 1e-5f);
    EXPECT_NEAR(p.z, -2, 1e-5f);
    // The right-hand matrix applies first: (1, 1, 1) becomes (3, 3, 3) and is then raised to y 4.
    // The other order would give y 6.
    const Mat4 both = Mat4::translation({0, 1, 0}) * Mat4::scaling({3, 3, 3});
    EXPECT_EQ(transformPoint(both, {1, 1, 1}), (Vec3{3, 4, 3}));
}

TEST(CameraMatrices, TheFrustumKeepsWhatIsInViewAndWithinTheFarPlane) {
    // The projection stands on the left so that the view applies first. At depth 50 a 60 degree
    // view reaches about 28.9 to each side, so the sphere at x 60 is well outside, while the one
    // at 100.5 with radius 1 still reaches back to 99.5.
    const Mat4 vp = perspective(60, 1, 0.5f, 100) * viewMatrix({}, engine::Quat::identity());
    const Frustum f = Frustum::of(vp);
    EXPECT_TRUE(f.touches({0, 0, 50}, 1));
    EXPECT_FALSE(f.touches({0, 0, -5}, 1)) << "behind";
    EXPECT_FALSE(f.touches({0, 0, 120}, 1)) << "beyond the far plane";
    EXPECT_TRUE(f.touches({0, 0, 100.5f}, 1)) << "reaching across the far plane";
    EXPECT_FALSE(f.touches({60, 0, 50}, 1)) << "off to the right";
}

}  // namespace
}  // namespace app
