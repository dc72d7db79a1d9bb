// Where SDL's pointer coordinates land: window points through the display's pixels-per-point on
// each axis, and finger fractions, onto the canvas; and back, for the pointers a program makes.

#include <gtest/gtest.h>

#include "app/window/input/pointer_space.h"

namespace app {
namespace {

// A 2560 x 1440 drawable (the reference canvas at twice its size) in a window of 1280 x 960
// points: two pixels a point across, one and a half down.
const PointerSpace kSpace(Viewport::fit(2560, 1440), {2.0f, 1.5f});

void expectAt(engine::Vec2 seen, engine::Vec2 expected, const char* what) {
    EXPECT_NEAR(seen.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(seen.y, expected.y, 1e-3f) << what;
}

TEST(PointerSpace, EachAxisTakesItsOwnPixelsPerPoint) {
    const struct {
        engine::Vec2 point, pixel, canvas;
        const char* what;
    } cases[] = {
        {{0, 0}, {0, 0}, {0, 720}, "the top left"},
        {{640, 480}, {1280, 720}, {640, 360}, "the middle"},
        {{1280, 960}, {2560, 1440}, {1280, 0}, "the bottom right"},
        {{320, 720}, {640, 1080}, {320, 180}, "a quarter across, three quarters down"},
    };
    for (const auto& c : cases) {
        expectAt(kSpace.pixelOfPoint(c.point), c.pixel, c.what);
        expectAt(kSpace.canvasOfPoint(c.point), c.canvas, c.what);
        expectAt(kSpace.pointOfCanvas(c.canvas), c.point, c.what);
    }
}

TEST(PointerSpace, AMotionCountsCanvasUnitsUpwards) {
    // 10 points right and down: 20 and 15 pixels, at two pixels a canvas unit.
    expectAt(kSpace.canvasMotionOfPoints({10, 10}), {10, -7.5f}, "right and down");
}

TEST(PointerSpace, FingersAreFractionsOfTheWindowWhateverItsPoints) {
    expectAt(kSpace.canvasOfFinger({0.5f, 0.25f}), {640, 540}, "half across, a quarter down");
    expectAt(kSpace.fingerOfCanvas({640, 540}), {0.5f, 0.25f}, "and back");
    const PointerSpace plain(Viewport::fit(2560, 1440));
    expectAt(plain.canvasOfFinger({0.5f, 0.25f}), {640, 540}, "the same at one pixel a point");
}

TEST(PointerSpace, NoWindowIsOnePixelAPoint) {
    const PointerSpace none = PointerSpace::ofWindow(nullptr, Viewport::fit(1280, 720));
    EXPECT_EQ(none.pixelsPerPoint(), (engine::Vec2{1, 1}));
    expectAt(none.canvasOfPoint({100, 20}), {100, 700}, "window pixels as they are");
}

}  // namespace
}  // namespace app
