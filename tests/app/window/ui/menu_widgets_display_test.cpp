// The menu drawn in a window: a known button is drawn where the scene lays it out, in its colour.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/scenario/scenario_command.h"
#include "app/scenario/scenario_run.h"
#include "app/scenario/target.h"
#include "app/window/frame_drawing.h"
#include "app/window/viewport.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/widgets.h"
#include "window/window_fixture.h"

namespace app::test {

namespace {

namespace fs = std::filesystem;

// The mean colour of the pixels in a rectangle, clipped to the picture.
Rgb meanColour(const FrameImage& image, int left, int top, int right, int bottom) {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = std::max(0, top); y < std::min(image.height, bottom); ++y)
        for (int x = std::max(0, left); x < std::min(image.width, right); ++x) {
            const Rgb p = pixelAt(image, x, y);
            r += p.r;
            g += p.g;
            b += p.b;
            ++n;
        }
    if (n == 0) return {};
    return {int(r / n), int(g / n), int(b / n)};
}

TEST(MenuWidgets, StartButtonIsDrawnInItsBoxInItsColour) {
    std::unique_ptr<WindowSession> session;
    if (std::string why = openTestWindow(session); !why.empty()) GTEST_SKIP() << why;

    FrameImage image;
    PixelRect rect;
    engine::Color colour;
    bool found = false;
    ScenarioOptions options;
    options.prepare = [&session](scenario::ScenarioRun& run) {
        playInWindow(run, *session, FrameDrawing::PointedAt);
    };
    options.finish = [&](scenario::ScenarioRun& run) {
        if (!run.runtime()) return;
        engine::GameObject* button =
            scenario::findPath(*run.runtime(), "/Canvas/MenuPanel/StartButton");
        if (!button) return;
        auto* look = button->getComponent<engine::Image>();
        if (!look) return;
        found = true;
        colour = look->color;
        rect = session->viewport().toWindow(engine::canvasBox(*button));
        session->draw(*run.runtime());
        image = session->window().readBackBuffer();
    };
    std::ostringstream out, err;
    const int status =
        runScenarios({fs::path(OFFROAD_SCREENSHOT_SCENARIOS) / "menu.scenario"}, options, out, err);
    ASSERT_EQ(status, 0) << out.str() << err.str();
    ASSERT_TRUE(found) << "no /Canvas/MenuPanel/StartButton with an Image";

    // Beside the label, a fifth of the way in from each end, halfway up.
    const int midY = int(rect.top + rect.height / 2);
    const int inset = int(rect.width / 5);
    const Rgb expected{int(colour.r * 255), int(colour.g * 255), int(colour.b * 255)};
    for (int x : {int(rect.left) + inset, int(rect.left + rect.width) - inset}) {
        SCOPED_TRACE("x " + std::to_string(x) + ", y " + std::to_string(midY));
        EXPECT_LE(colourDistance(meanColour(image, x - 2, midY - 2, x + 3, midY + 3), expected),
                  60);
    }
    // The band just outside the box is something else: the box is where the button is drawn.
    const int left = int(rect.left), top = int(rect.top);
    const int right = int(rect.left + rect.width), bottom = int(rect.top + rect.height);
    const Rgb inside = meanColour(image, left + 4, top + 4, right - 4, bottom - 4);
    const Rgb above = meanColour(image, left, top - 12, right, top - 4);
    const Rgb below = meanColour(image, left, bottom + 4, right, bottom + 12);
    EXPECT_GT(std::max(colourDistance(inside, above), colourDistance(inside, below)), 30);
}

}  // namespace

}  // namespace app::test
