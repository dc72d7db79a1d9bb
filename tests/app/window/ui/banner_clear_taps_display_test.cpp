// Taps a player makes while the banners are up, through the window at a wide phone's, the
// reference and a 4:3 tablet's size: the driving screen's buttons, pause and RESUME, the
// complete panel's HOME. A banner over any of them would take the tap and fail the line.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/scenario/scenario_command.h"
#include "app/scenario/scenario_run.h"
#include "app/window/frame_drawing.h"
#include "support/temp_dir.h"
#include "window/window_fixture.h"

namespace app::test {

namespace {

namespace fs = std::filesystem;

// Plays one scripted session in a test window and passes when the scenario runner returns 0. The
// script starts a level, presses the driving buttons, pauses and resumes, then teleports the bus
// and drives it until the complete panel shows. On the pause and complete panels it first waits
// until nothing is showing and then for the medium banner, so the presses that follow are made
// with that banner up.
constexpr const char* kTaps = R"(prefs set LevelSelected int 10
prefs set SelectedVehicle int 0
start OffroadBusGamePlay
wait-until visible MainGameController.StartBtn within 15
press MainGameController.StartBtn
press /Canvas/HUD/IndicatorOnButton
press /Canvas/HUD/IndicatorOffButton
press /Canvas/HUD/SeatBeltButton
press /Canvas/HUD/HornButton
press /Canvas/HUD/PauseButton
expect visible /Canvas/PausePanel
wait-until showing nothing within 5
wait-until hidden /AdsManager/LoadingAds within 5
wait-until showing nothing within 5
wait-until banner medium visible within 5
press /Canvas/PausePanel/SteeringButton
press /Canvas/PausePanel/ArrowButton
press /Canvas/PausePanel/ResumeButton
expect hidden /Canvas/PausePanel
bus teleport /Levels/Level11/AfterIntro/Coin7
bus drive 0.4 0
wait-until visible MainGameController.levelCmpltPanel within 26
wait-until showing video-interstitial within 5
wait-until showing nothing within 5
wait 0.3
wait-until banner medium visible within 5
press /Canvas/LevelComplete/HomeButton
expect active MainGameController.LoadingScreen
)";

struct Screen {
    int width, height;
};

class BannerClearTaps : public ::testing::TestWithParam<Screen> {};

TEST_P(BannerClearTaps, EveryTapReachesItsButtonWithTheBannersUp) {
    std::unique_ptr<WindowSession> session;
    // A non-empty string is the reason no window could be opened; the test is then skipped with
    // that reason instead of failing.
    if (std::string why = openTestWindow(session, GetParam().width, GetParam().height);
        !why.empty())
        GTEST_SKIP() << why;
    // Holds both the script and the run's data directory, so it has to stay in scope until
    // runScenarios returns.
    const support::TempDir dir("banner-clear-taps");
    const fs::path file = dir.write("taps.scenario", kTaps);
    ScenarioOptions options;
    options.dataDir = dir / "data";
    // The session is captured by reference, which holds because runScenarios is called while this
    // function's session is still alive.
    options.prepare = [&session](scenario::ScenarioRun& run) {
        playInWindow(run, *session, FrameDrawing::PointedAt);
    };
    std::ostringstream out, err;
    const int status = runScenarios({file}, options, out, err);
    EXPECT_EQ(status, 0) << out.str() << err.str();
}

INSTANTIATE_TEST_SUITE_P(Sizes, BannerClearTaps,
                         ::testing::Values(Screen{2340, 1080}, Screen{1280, 720},
                                           Screen{1024, 768}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             // Gives suffixes such as 2340x1080; GoogleTest accepts only letters,
                             // digits and underscores here, hence the plain x.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace

}  // namespace app::test
