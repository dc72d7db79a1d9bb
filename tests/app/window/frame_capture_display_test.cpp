// What a hidden window draws is what its picture holds: read back the right way up, written to
// a PNG and read from it unchanged, at the window's size.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>

#include "app/scenario/scenario_run.h"
#include "app/window/frame_drawing.h"
#include "app/window/png_file.h"
#include "app/window/viewport.h"
#include "app/window/window_layer.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/widgets.h"
#include "scenario/scenario_run_fixture.h"
#include "window_fixture.h"

namespace app::test {

namespace {

// Fills every image's drawn box with its colour.
class BoxLayer final : public WindowLayer {
  public:
    void draw(engine::Runtime& runtime, const Viewport& view) override {
        glEnable(GL_SCISSOR_TEST);
        for (const engine::UiItem& item : engine::collectUi(runtime)) {
            const auto* image = item.object->getComponent<engine::Image>();
            if (!image) continue;
            const PixelRect r = view.toWindow(item.box);
            // GL counts rows from the bottom.
            glScissor(int(std::lround(r.left)), int(std::lround(view.height - r.top - r.height)),
                      int(std::lround(r.width)), int(std::lround(r.height)));
            glClearColor(image->color.r, image->color.g, image->color.b, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
    }
};

// A red box at the top left and a blue one at the bottom right of the canvas.
constexpr const char* kBoxScene = R"({
  "objects": [
    { "name": "Canvas",
      "children": [
        { "name": "Red", "components": [
            { "type": "UIRect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
              "sizeDelta": [320, 180] },
            { "type": "Image", "color": [1, 0, 0] } ] },
        { "name": "Blue", "components": [
            { "type": "UIRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
              "sizeDelta": [640, 360] },
            { "type": "Image", "color": [0, 0, 1] } ] }
      ] }
  ]
})";

class FrameCaptureTest : public ScenarioRunTest {
  protected:
    void SetUp() override {
        if (std::string why = openTestWindow(session_, 960, 540); !why.empty()) GTEST_SKIP() << why;
        session_->addLayer(std::make_unique<BoxLayer>());
        std::ofstream(dir_ / "scenes" / "Boxes.json") << kBoxScene;
    }
    std::unique_ptr<WindowSession> session_;
};

TEST_F(FrameCaptureTest, PictureHoldsWhatWasDrawnTheRightWayUp) {
    FrameImage drawn;
    ScenarioOptions options;
    options.prepare = [this](scenario::ScenarioRun& run) {
        playInWindow(run, *session_, FrameDrawing::Every);
    };
    options.finish = [&](scenario::ScenarioRun& run) {
        session_->draw(*run.runtime());
        drawn = session_->window().readBackBuffer();
    };
    const Result r = runFiles({write("a.scenario", "start Boxes no-ads\nframes 2\n")}, options);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    ASSERT_EQ(writePng(dir_ / "boxes.png", drawn), "");
    FrameImage read;
    ASSERT_EQ(readPng(dir_ / "boxes.png", read), "");
    EXPECT_EQ(read.width, 960);
    EXPECT_EQ(read.height, 540);
    EXPECT_EQ(read.rgb, drawn.rgb);
    // The canvas fills the window at three quarters: red 240 x 135 from the top left, blue
    // 480 x 270 at the bottom right, black between.
    struct Probe {
        int x, y;
        Rgb colour;
    };
    const Probe probes[] = {{5, 5, {255, 0, 0}},   {234, 129, {255, 0, 0}}, {245, 5, {0, 0, 0}},
                            {5, 140, {0, 0, 0}},   {955, 535, {0, 0, 255}}, {485, 275, {0, 0, 255}},
                            {475, 275, {0, 0, 0}}, {955, 265, {0, 0, 0}}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(colourDistance(pixelAt(read, p.x, p.y), p.colour), 0);
    }
}

TEST(PngFile, RefusesAnEmptyPictureAndAMissingFile) {
    EXPECT_EQ(writePng("/tmp/never-written.png", FrameImage{}),
              "cannot write /tmp/never-written.png: the picture is empty");
    FrameImage image;
    const std::string why = readPng("/nonexistent/a.png", image);
    EXPECT_TRUE(why.starts_with("cannot read /nonexistent/a.png: ")) << why;
}

}  // namespace

}  // namespace app::test
