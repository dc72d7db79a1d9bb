// The line segments the 3D view draws for recorded guides, without GL: every shape through its
// guide matrix, boxes as their 12 edges, wire spheres as three circles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/window/scene3d/guide_lines.h"

namespace app {
namespace {

using engine::GuideMatrix;
using engine::GuideShape;
using engine::Vec3;

// Feeds hand-made guide shapes to buildGuideLines and checks the flat vertex list it fills, in
// which two neighbouring vertices make one segment. Lines and boxes are checked against a table of
// allowed end points: each end must match one, no pair may repeat, and every listed point must be
// reached. Spheres are checked by geometry instead, since their points depend on
// kGuideCircleSegments. The last test covers what spans several shapes: order, colour and the
// reuse of the output vector.
bool near(Vec3 a, Vec3 b) {
    return engine::distance(a, b) < 1e-4f;
}

// The default matrix leaves points where they are, which the LineAsRecorded case relies on.
GuideShape line(Vec3 from, Vec3 to, GuideMatrix m = {}) {
    GuideShape s;
    s.kind = GuideShape::Kind::Line;
    s.from = from;
    s.to = to;
    s.matrix = m;
    return s;
}

// Serves both Cube and WireCube. The size is the full edge length, not half of it: centre x 1 with
// size 2 spans x 0 to 2.
GuideShape box(GuideShape::Kind kind, Vec3 center, Vec3 size, GuideMatrix m = {}) {
    GuideShape s;
    s.kind = kind;
    s.center = center;
    s.size = size;
    s.matrix = m;
    return s;
}

GuideShape sphere(Vec3 center, float radius, GuideMatrix m = {}) {
    GuideShape s;
    s.kind = GuideShape::Kind::WireSphere;
    s.center = center;
    s.radius = radius;
    s.matrix = m;
    return s;
}

// All combinations of the given x, y and z values.
std::vector<Vec3> corners(std::pair<float, float> x, std::pair<float, float> y,
                          std::pair<float, float> z) {
    // Gives 2 x 2 x 2 = 8 points. The two values of a pair must differ: with equal ones the list
    // holds duplicates, and the lookup, which stops at the first match, would leave the second
    // copy unused.
    std::vector<Vec3> out;
    for (float a : {x.first, x.second})
        for (float b : {y.first, y.second})
            for (float c : {z.first, z.second})
                out.push_back({a, b, c});
    return out;
}

// One shape and what it must turn into. The count is of segments, so a box has 8 ends but 12
// segments, which are 24 vertices.
struct SegmentCase {
    std::string name;
    GuideShape shape;
    std::vector<Vec3> ends;  // where segment ends may lie, every one used
    size_t segments;
};

class GuideSegments : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(GuideSegments, EndOnTheShapesPlacedPointsAndJoinNeighbours) {
    const SegmentCase& c = GetParam();
    std::vector<GuideVertex> out;
    buildGuideLines({c.shape}, out);
    // Fatal, because the loop below reads vertices in pairs and needs an even, known count.
    ASSERT_EQ(out.size(), c.segments * 2);
    // Holds each segment as a pair of indices into the ends, smaller first, so an edge drawn again
    // in the other direction still counts as a repeat.
    std::set<std::pair<size_t, size_t>> seen;
    std::vector<bool> used(c.ends.size());
    // Gives the index of the listed point at this position, or the size of the list when there is
    // none, after noting the failure.
    const auto indexOf = [&](Vec3 p) {
        const auto it =
            std::find_if(c.ends.begin(), c.ends.end(), [&](Vec3 e) { return near(e, p); });
        EXPECT_NE(it, c.ends.end()) << p.x << " " << p.y << " " << p.z;
        return size_t(it - c.ends.begin());
    };
    for (size_t k = 0; k < out.size(); k += 2) {
        size_t a = indexOf(out[k].position), b = indexOf(out[k + 1].position);
        // An unmatched end has already failed the test; going on would index the used flags out of
        // range.
        if (a == c.ends.size() || b == c.ends.size()) continue;
        used[a] = used[b] = true;
        // A box's edge runs along one of its own axes: its ends differ in one coordinate
        // of the unplaced box, so they are never the box's diagonal.
        if (c.shape.kind != GuideShape::Kind::Line) {
            const float len = engine::distance(out[k].position, out[k + 1].position);
            // Turning keeps lengths, so only the scale matters here: size 2, 4, 6 scaled by 2, 1,
            // 1 allows edges of 4, 4 and 6. The shortest diagonal of that box is about 5.66, so it
            // cannot pass for an edge.
            const Vec3 sz = engine::scale(c.shape.size, c.shape.matrix.scale);
            EXPECT_TRUE(std::abs(len - std::abs(sz.x)) < 1e-4f ||
                        std::abs(len - std::abs(sz.y)) < 1e-4f ||
                        std::abs(len - std::abs(sz.z)) < 1e-4f)
                << "edge of length " << len;
        }
        EXPECT_TRUE(seen.insert({std::min(a, b), std::max(a, b)}).second) << "drawn twice";
    }
    // Catches a corner that no segment reaches.
    EXPECT_EQ(std::count(used.begin(), used.end(), true), ptrdiff_t(c.ends.size()));
}

// The matrix applies scale first, then the turn, then the move. In LineMovedScaledAndTurned, (1,
// 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and moved to (0, 5, -2). Turning before
// scaling would end at z -1.
GuideMatrix moved(Vec3 translation, Vec3 euler = {}, Vec3 scale = {1, 1, 1}) {
    return {translation, engine::fromEuler(euler), scale};
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GuideSegments,
    ::testing::Values(
        SegmentCase{"LineAsRecorded", line({1, 2, 3}, {4, 5, 6}), {{1, 2, 3}, {4, 5, 6}}, 1},
        SegmentCase{"LineMovedScaledAndTurned",
                    line({1, 0, 0}, {0, 0, 2}, moved({0, 5, 0}, {0, 90, 0}, {2, 1, 1})),
                    {{0, 5, -2}, {2, 5, 0}},
                    1},
        SegmentCase{"WireCubeAroundItsCentre",
                    box(GuideShape::Kind::WireCube, {1, 0, 0}, {2, 4, 6}),
                    corners({0, 2}, {-2, 2}, {-3, 3}), 12},
        SegmentCase{
            "WireCubeMovedAndScaled",
            box(GuideShape::Kind::WireCube, {1, 0, 0}, {2, 4, 6}, moved({0, 10, 0}, {}, {2, 1, 1})),
            corners({0, 4}, {8, 12}, {-3, 3}), 12},
        SegmentCase{"SolidCubeTurnedAsItsEdges",
                    box(GuideShape::Kind::Cube, {}, {2, 4, 6}, moved({}, {0, 90, 0})),
                    corners({-3, 3}, {-2, 2}, {-1, 1}), 12}),
    [](const auto& info) { return info.param.name; });

// The centre and radius expected once the matrix has placed the test's one sphere, of radius 2
// around (0, 1, 0).
struct SphereCase {
    std::string name;
    GuideMatrix matrix;
    Vec3 worldCentre;
    float worldRadius;
};

class GuideSphere : public ::testing::TestWithParam<SphereCase> {};

TEST_P(GuideSphere, IsThreeClosedCirclesAroundItsPlacedCentre) {
    const SphereCase& c = GetParam();
    std::vector<GuideVertex> out;
    buildGuideLines({sphere({0, 1, 0}, 2, c.matrix)}, out);
    const size_t perCircle = size_t(kGuideCircleSegments) * 2;
    ASSERT_EQ(out.size(), 3 * perCircle);
    std::set<int> flatAxes;
    for (size_t circle = 0; circle < 3; ++circle) {
        SCOPED_TRACE(circle);
        const size_t first = circle * perCircle;
        // Closed: each segment starts where the last ended, and the last ends at the first.
        for (size_t k = 0; k < perCircle; k += 2) {
            // The index wraps within the circle, so the last segment's end is compared with the
            // circle's first vertex.
            const Vec3 next = out[first + (k + 2) % perCircle].position;
            EXPECT_TRUE(near(out[first + k + 1].position, next));
        }
        for (size_t k = 0; k < perCircle; ++k)
            EXPECT_NEAR(engine::distance(out[first + k].position, c.worldCentre), c.worldRadius,
                        1e-4f);
        // Flat across one axis, a different one for each circle.
        const Vec3 offset = out[first].position - c.worldCentre;
        // A quarter of the way through the vertices the offset is about at right angles to the
        // first one. Half way round it would be opposite, and the cross product would vanish.
        const Vec3 other = out[first + perCircle / 4].position - c.worldCentre;
        const Vec3 normal = engine::normalized(engine::cross(offset, other));
        for (int axis = 0; axis < 3; ++axis) {
            const float along = axis == 0 ? normal.x : axis == 1 ? normal.y : normal.z;
            // The sign is ignored, as either drawing direction will do. A tilted circle adds no
            // axis, so the set stays below three. This works only for matrices that turn by right
            // angles.
            if (std::abs(std::abs(along) - 1) < 1e-3f) flatAxes.insert(axis);
        }
    }
    EXPECT_EQ(flatAxes.size(), 3u) << "the circles lie across the three axes";
}

// The scale is the same on all axes, because an unevenly scaled sphere has no single radius. For
// the last case the centre doubles to (0, 2, 0), the turn about y leaves it there, and the move
// gives (0, 2, 1).
INSTANTIATE_TEST_SUITE_P(Placements, GuideSphere,
                         ::testing::Values(SphereCase{"AsRecorded", {}, {0, 1, 0}, 2},
                                           SphereCase{"Moved", moved({3, 0, -4}), {3, 1, -4}, 2},
                                           SphereCase{"ScaledAndTurned",
                                                      moved({0, 0, 1}, {0, 90, 0}, {2, 2, 2}),
                                                      {0, 2, 1},
                                                      4}),
                         [](const auto& info) { return info.param.name; });

TEST(GuideLines, KeepDrawingOrderAndEachShapesColourAndReplaceTheLastFrame) {
    GuideShape red = line({0, 0, 0}, {1, 0, 0});
    red.color = {1, 0, 0, 1};
    GuideShape blue = box(GuideShape::Kind::WireCube, {}, {1, 1, 1});
    blue.color = {0, 0, 1, 0.5f};
    // Starts with five leftover vertices; the expected 26, 2 for the line and 24 for the box,
    // shows that they are replaced and not added to.
    std::vector<GuideVertex> out(5);
    buildGuideLines({red, blue}, out);
    ASSERT_EQ(out.size(), 2u + 24u);
    EXPECT_EQ(out[0].color, red.color);
    EXPECT_EQ(out[1].color, red.color);
    for (size_t k = 2; k < out.size(); ++k)
        EXPECT_EQ(out[k].color, blue.color);
    buildGuideLines({}, out);
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace app
