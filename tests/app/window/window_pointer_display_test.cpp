// The scenario runner's pointer in a window: taps, drags and touches arrive as SDL events at the
// window pixels where the widgets are, and a layer routes them the way the UI layer does.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/scenario/scenario_run.h"
#include "app/window/frame_drawing.h"
#include "app/window/viewport.h"
#include "app/window/window_layer.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/widgets.h"
#include "scenario/scenario_run_fixture.h"
#include "stand_in_layers.h"
#include "support/near.h"
#include "window_fixture.h"

namespace app::test {

namespace {

// A canvas with a free button on the left, a button under a panel on the right and a slider.
constexpr const char* kPointerScene = R"({
  "objects": [
    { "name": "Probe", "components": [ { "type": "RunProbe" } ] },
    { "name": "Canvas",
      "children": [
        { "name": "Free",
          "components": [
            { "type": "UIRect", "anchoredPosition": [-400, 100], "sizeDelta": [200, 80] },
            { "type": "Image" },
            { "type": "Button", "onClick": [ { "target": "/Probe", "call": "Warn", "arg": 1 } ] } ] },
        { "name": "Covered",
          "components": [
            { "type": "UIRect", "anchoredPosition": [400, 100], "sizeDelta": [200, 80] },
            { "type": "Image" },
            { "type": "Button", "onClick": [ { "target": "/Probe", "call": "Warn", "arg": 2 } ] } ] },
        { "name": "Cover",
          "components": [
            { "type": "UIRect", "anchoredPosition": [400, 100], "sizeDelta": [300, 200] },
            { "type": "Image", "raycastTarget": true } ] },
        { "name": "Volume",
          "components": [
            { "type": "UIRect", "anchoredPosition": [0, -200], "sizeDelta": [400, 40] },
            { "type": "Slider", "minValue": 0, "maxValue": 10, "value": 2 } ] }
      ] }
  ]
})";

// Size of the window in window pixels, which differ from canvas units whenever the viewport scales
// the canvas.
struct WindowSize {
    int width, height;
};

// Runs each test below once per size in the list at the end, so a pointer position that is right
// only at one scale or without letterbox bars fails.
class WindowPointerTest : public ScenarioRunTest, public ::testing::WithParamInterface<WindowSize> {
  protected:
    void SetUp() override {
        const WindowSize size = GetParam();
        // A non-empty reason means that no window could be opened, so the test is skipped and does
        // not fail. The skip also leaves SetUp here, before session_ is used, and the test body
        // does not run.
        if (std::string why = openTestWindow(session_, size.width, size.height); !why.empty())
            GTEST_SKIP() << why;
        session_->addLayer(std::make_unique<RoutingLayer>(seen_));
        // The temporary stream is closed at the end of this statement, so the scene is on disk
        // before a scenario starts it by name.
        std::ofstream(dir_ / "scenes" / "Pointer.json") << kPointerScene;
    }

    // Plays the text as a one-file scenario in the fixture's window. The file name matters,
    // because error messages cite it with the line, as in "a.scenario:2".
    Result runInWindow(const std::string& text) {
        ScenarioOptions options;
        // This hook is what ties the run to the window: it hands the run over together with the
        // session SetUp opened, so the session must exist by now.
        options.prepare = [this](scenario::ScenarioRun& run) {
            playInWindow(run, *session_, FrameDrawing::Every);
        };
        return runFiles({write("a.scenario", text)}, options);
    }

    // The events of one kind the layer saw.
    std::vector<engine::Vec2> seenOf(Uint32 type) const {
        // Points stay in order of arrival, so index 0 is the first event of that kind.
        std::vector<engine::Vec2> at;
        for (const SeenEvent& e : seen_)
            if (e.type == type) at.push_back(e.canvas);
        return at;
    }

    std::unique_ptr<WindowSession> session_;
    std::vector<SeenEvent> seen_;
};

// Within a window pixel of the canvas point, at any window scale.
float slack(const Viewport& view) {
    // One window pixel covers 1 / scale canvas units, and the 0.01 allows for rounding. Scale 2
    // gives 0.51 units, scale 0.5 gives 2.01.
    return 1.0f / view.scale + 0.01f;
}

TEST_P(WindowPointerTest, TapLandsOnTheButtonsDrawnBox) {
    const Result r = runInWindow(
        "start Pointer no-ads\n"
        "press /Canvas/Free\n"
        "expect log warning \"warned 1\"\n");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    expectAllPassed(r, 1);
    const std::vector<engine::Vec2> downs = seenOf(SDL_MOUSEBUTTONDOWN);
    const std::vector<engine::Vec2> ups = seenOf(SDL_MOUSEBUTTONUP);
    // These two stop the test on a wrong count, since the checks below index the first element.
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    // The box is 200 x 80 at (-400, 100) from the centre of the window-shaped canvas.
    const Viewport view = session_->viewport();
    // Scene positions are offsets from the canvas centre, and the centre depends on the window's
    // shape, so it is read from the viewport and not written as a number.
    const engine::Vec2 centre = view.canvas.center();
    support::expectNear(downs[0], {centre.x - 400, centre.y + 100}, slack(view));
    support::expectNear(ups[0], {centre.x - 400, centre.y + 100}, slack(view));
}

// Cover comes after Covered among the canvas's children and is larger: it spans 250 to 550 across
// against the button's 300 to 500, so the tap at the button's centre hits Cover.
TEST_P(WindowPointerTest, TapOnAButtonUnderAPanelIsNotTaken) {
    const Result r = runInWindow(
        "start Pointer no-ads\n"
        "press /Canvas/Covered\n"
        "expect log warning \"warned 2\"\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("a.scenario:2 press /Canvas/Covered: the button did not take the tap"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("/Canvas/Cover is on top"), std::string::npos) << r.out;
    // The press still went out as a real event; the refusal comes from what the tap landed on.
    EXPECT_EQ(seenOf(SDL_MOUSEBUTTONDOWN).size(), 1u);
}

TEST_P(WindowPointerTest, SlideDragsTheHandleAlongTheTrack) {
    // The tolerance of 0.05 on a range of 10 equals 2 canvas units along the 400-wide track.
    const Result r = runInWindow(
        "start Pointer no-ads\n"
        "slide /Canvas/Volume 7.5\n"
        "expect value /Canvas/Volume 7.5 0.05\n");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    expectAllPassed(r, 1);
    const Viewport view = session_->viewport();
    // The track runs 400 wide across the canvas's middle, 200 under it; the handle starts at
    // value 2 of 0..10.
    const engine::Vec2 centre = view.canvas.center();
    ASSERT_EQ(seenOf(SDL_MOUSEBUTTONDOWN).size(), 1u);
    // The press must land on the handle where it stands: value 2 of 10 is 80 units from the left
    // end at -200, so -120.
    support::expectNear(seenOf(SDL_MOUSEBUTTONDOWN)[0], {centre.x - 120, centre.y - 200},
                        slack(view));
    // The release is at the asked value: 7.5 of 10 is 300 units from the left end, so +100.
    support::expectNear(seenOf(SDL_MOUSEBUTTONUP)[0], {centre.x + 100, centre.y - 200},
                        slack(view));
}

// The last two numbers of the moved line are the step from the previous point, 150 - 100 and 220 -
// 200.
TEST_P(WindowPointerTest, TouchLinesBecomeFingerEventsAtTheirCanvasPoint) {
    const Result r = runInWindow(
        "start Pointer no-ads\n"
        "touch 0 began 100 200\n"
        "frames 1\n"
        "touch 0 moved 150 220 50 20\n"
        "touch 0 stationary 150 220\n"
        "frames 1\n"
        "touch 0 ended 150 220\n"
        "frames 1\n");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    const Viewport view = session_->viewport();
    ASSERT_EQ(seenOf(SDL_FINGERDOWN).size(), 1u);
    // One motion event for the moved line alone: the stationary line sends none.
    ASSERT_EQ(seenOf(SDL_FINGERMOTION).size(), 1u);
    ASSERT_EQ(seenOf(SDL_FINGERUP).size(), 1u);
    // Touch points are compared as they are, without adding the centre, because the scenario gives
    // them in canvas coordinates.
    support::expectNear(seenOf(SDL_FINGERDOWN)[0], {100, 200}, slack(view));
    support::expectNear(seenOf(SDL_FINGERMOTION)[0], {150, 220}, slack(view));
    support::expectNear(seenOf(SDL_FINGERUP)[0], {150, 220}, slack(view));
}

// The canvas filling the window, scaled up, and letterboxed in a narrower window.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowPointerTest,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{1920, 1080},
                                           WindowSize{800, 600}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence
                             // "1280x720" with a plain x.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace

}  // namespace app::test
