// Editor guides: what is recorded, under which colour and matrix, and for how long.

#include "engine/render/guides.h"
#include "runtime_fixture.h"

namespace engine::test {
namespace {

class GuidesTest : public RuntimeTest {};

// The shapes are drawn under two matrices and one colour, so a check on a later shape also shows
// that an earlier one kept the values it was drawn with.
TEST_F(GuidesTest, ShapesAreRecordedInOrderWithTheColourAndMatrixOfTheirDrawing) {
    Guides& guides = Guides::of(runtime);
    EXPECT_EQ(&guides, &Guides::of(runtime));
    const Color cyan{0, 0.8666667f, 0.8666667f, 1};
    guides.color = cyan;
    guides.drawLine({0, 0, 0}, {1, 2, 3});
    guides.matrix = {{5, 0, 5}, angleAxis(90, Vec3::up()), {1, 1, 1}};
    guides.drawWireSphere({0, 0, 0}, 4);
    guides.matrix = GuideMatrix::identity();
    guides.drawCube({1, 1, 1}, {1, 0.2f, 0.2f});
    guides.drawWireCube({2, 2, 2}, {0.5f, 0.5f, 0.5f});

    const std::vector<GuideShape>& shapes = guides.shapes();
    ASSERT_EQ(shapes.size(), 4u);
    using Kind = GuideShape::Kind;
    EXPECT_EQ(shapes[0].kind, Kind::Line);
    EXPECT_EQ(shapes[0].to, (Vec3{1, 2, 3}));
    EXPECT_EQ(shapes[0].color, cyan);
    EXPECT_EQ(shapes[1].kind, Kind::WireSphere);
    EXPECT_EQ(shapes[1].radius, 4);
    EXPECT_EQ(shapes[1].matrix.translation, (Vec3{5, 0, 5}));
    // The quarter turn about up carries {0, 0, 1} to {1, 0, 0}, and the translation {5, 0, 5} then
    // gives {6, 0, 5}. The tolerance allows for rounding in the rotation.
    const Vec3 turned = shapes[1].matrix.apply({0, 0, 1});
    EXPECT_NEAR(turned.x, 6, 1e-5f);
    EXPECT_NEAR(turned.z, 5, 1e-5f);
    EXPECT_EQ(shapes[2].kind, Kind::Cube);
    EXPECT_EQ(shapes[2].size, (Vec3{1, 0.2f, 0.2f}));
    EXPECT_EQ(shapes[2].matrix.translation, (Vec3{}));
    EXPECT_EQ(shapes[3].kind, Kind::WireCube);
    EXPECT_EQ(shapes[3].color, cyan);
}

TEST_F(GuidesTest, EachFrameStartsWithNoShapesWhiteAndTheIdentity) {
    Guides& guides = Guides::of(runtime);
    // One frame passes first, so the changes below are made between two frames and it is the start
    // of the second that must undo them.
    frames(1);
    guides.color = Color::black();
    guides.matrix.translation = {1, 1, 1};
    guides.drawLine({}, {1, 0, 0});
    frames(1);
    EXPECT_TRUE(guides.shapes().empty());
    EXPECT_EQ(guides.color, Color::white());
    EXPECT_EQ(guides.matrix.translation, (Vec3{}));
    EXPECT_EQ(guides.matrix.scale, (Vec3{1, 1, 1}));
}

TEST_F(GuidesTest, ShapesDrawnDuringAFrameLastUntilTheNextBegins) {
    Recorder& r = make("Camera");
    // Each frame draws one sphere, so a count of 1 after the second frame shows that the first
    // frame's sphere has gone; kept shapes would make it 2.
    hooks["Camera.lateUpdate"] = [&] { Guides::of(runtime).drawWireSphere({}, 2); };
    frames(1);
    EXPECT_EQ(Guides::of(runtime).shapes().size(), 1u);
    frames(1);
    EXPECT_EQ(Guides::of(runtime).shapes().size(), 1u);
    // An inactive object gets no lateUpdate, so the hook draws nothing and the next frame ends
    // with an empty list.
    r.gameObject().setActive(false);
    frames(1);
    EXPECT_TRUE(Guides::of(runtime).shapes().empty());
}

TEST_F(GuidesTest, EveryRuntimeHasItsOwn) {
    Guides::of(runtime).drawLine({}, {0, 1, 0});
    Runtime other;
    EXPECT_TRUE(Guides::of(other).shapes().empty());
    EXPECT_NE(&Guides::of(other), &Guides::of(runtime));
}

}  // namespace
}  // namespace engine::test
