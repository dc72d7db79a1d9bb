// A hidden window that draws to the screen only the frames a pointer goes through ends a run on
// the same picture as one that draws every frame: what the layers carry from frame to frame (a
// fade's progress, a pressed look, the input's per-frame state) does not depend on which frames
// were shown.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario/scenario_command.h"
#include "app/scenario/scenario_run.h"
#include "app/window/frame_drawing.h"
#include "app/window/window_layer.h"
#include "engine/core/runtime.h"
#include "scenario/scenario_run_fixture.h"
#include "support/temp_dir.h"
#include "window_fixture.h"

namespace app::test {

namespace {

namespace fs = std::filesystem;

struct Drawn {
    FrameImage picture;
    std::string noWindow;  // why no window opened
    std::string failed;    // the scenario's report when it failed
};

// The menu's first start by taps, through its privacy question, first-day reward and fades; the
// window small, so that drawing every frame stays quick.
Drawn lastFrame(FrameDrawing drawing) {
    Drawn drawn;
    std::unique_ptr<WindowSession> session;
    drawn.noWindow = openTestWindow(session, 480, 270);
    if (!drawn.noWindow.empty()) return drawn;
    const support::TempDir temp("frame-drawing");
    ScenarioOptions options;
    options.dataDir = temp / "data";
    options.prepare = [&](scenario::ScenarioRun& run) { playInWindow(run, *session, drawing); };
    options.finish = [&](scenario::ScenarioRun& run) {
        session->draw(*run.runtime());
        drawn.picture = session->window().readBackBuffer();
    };
    std::ostringstream out, err;
    if (runScenarios({fs::path(OFFROAD_SCREENSHOT_SCENARIOS) / "menu.scenario"}, options, out,
                     err) != 0)
        drawn.failed = out.str() + err.str();
    return drawn;
}

TEST(FrameDrawing, DrawingOnlyThePointedAtFramesEndsOnTheSamePictureAsDrawingEveryFrame) {
    const Drawn every = lastFrame(FrameDrawing::Every);
    if (!every.noWindow.empty()) GTEST_SKIP() << every.noWindow;
    ASSERT_EQ(every.failed, "");
    const Drawn pointedAt = lastFrame(FrameDrawing::PointedAt);
    ASSERT_EQ(pointedAt.noWindow + pointedAt.failed, "");
    ASSERT_EQ(pointedAt.picture.width, every.picture.width);
    ASSERT_EQ(pointedAt.picture.height, every.picture.height);
    EXPECT_TRUE(pointedAt.picture.rgb == every.picture.rgb) << "the pictures differ";
}

// Notes each frame a layer is asked to draw and whether it reached the pixels.
class DrawProbe final : public WindowLayer {
  public:
    struct Draw {
        int64_t frame = 0;
        bool shown = false;
    };
    explicit DrawProbe(std::vector<Draw>& draws) : draws_(draws) {}
    void draw(engine::Runtime& runtime, const Viewport&) override {
        draws_.push_back(
            {runtime.clock().frameCount, glIsEnabled(GL_RASTERIZER_DISCARD) == GL_FALSE});
    }

  private:
    std::vector<Draw>& draws_;
};

constexpr const char* kButtonScene = R"({
  "objects": [
    { "name": "Canvas",
      "children": [
        { "name": "Button",
          "components": [
            { "type": "UIRect", "sizeDelta": [200, 80] }, { "type": "Image" },
            { "type": "Button" } ] } ] }
  ]
})";

class FrameDrawingLayers : public ScenarioRunTest {};

TEST_F(FrameDrawingLayers, EveryFrameGoesThroughEveryLayerAndOnlyATapsFramesAreShown) {
    std::unique_ptr<WindowSession> session;
    if (std::string why = openTestWindow(session, 480, 270); !why.empty()) GTEST_SKIP() << why;
    std::vector<DrawProbe::Draw> draws;
    session->addLayer(std::make_unique<DrawProbe>(draws));
    std::ofstream(dir_ / "scenes" / "Button.json") << kButtonScene;
    bool discardLeftOn = true;
    ScenarioOptions options;
    options.prepare = [&](scenario::ScenarioRun& run) {
        playInWindow(run, *session, FrameDrawing::PointedAt);
    };
    options.finish = [&](scenario::ScenarioRun&) {
        discardLeftOn = glIsEnabled(GL_RASTERIZER_DISCARD) == GL_TRUE;
    };
    const Result r = runFiles(
        {write("a.scenario", "start Button no-ads\nframes 20\npress /Canvas/Button\nframes 20\n")},
        options);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    ASSERT_FALSE(draws.empty());
    std::vector<int64_t> shown;
    for (size_t i = 0; i < draws.size(); ++i) {
        EXPECT_EQ(draws[i].frame, draws[0].frame + int64_t(i)) << "a frame skipped or drawn twice";
        if (draws[i].shown) shown.push_back(draws[i].frame);
    }
    EXPECT_GE(draws.size(), 42u);
    // The tap's press and its release, one frame each, next to each other.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], shown[0] + 1);
    EXPECT_FALSE(discardLeftOn);
}

}  // namespace

}  // namespace app::test
