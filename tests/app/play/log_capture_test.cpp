// The process log keeps no lines in memory unless a reader asks: headless play keeps none, the
// scenario runner keeps them for its run only.

#include <gtest/gtest.h>

#include <sstream>

#include "app/assets.h"
#include "app/options.h"
#include "app/play/headless_play.h"
#include "engine/core/log.h"
#include "scenario/scenario_run_fixture.h"

namespace app {
namespace {

TEST(ProcessLog, KeepsNoLinesUnlessAReaderAsks) {
    engine::log().setEcho(false);
    for (int i = 0; i < 100000; ++i)
        engine::log().info("a line of a long session");
    engine::log().setEcho(true);
    EXPECT_FALSE(engine::log().capturing());
    EXPECT_TRUE(engine::log().lines().empty());
}

TEST(ProcessLog, HeadlessPlayOfALevelKeepsNoLines) {
    HeadlessPlayOptions options;
    options.sceneDirectory = sceneDirectory();
    engine::log().clearCapture();
    const LevelResult r = playLevel(options, 0, 0);
    EXPECT_TRUE(r.completed) << r.problem;
    EXPECT_TRUE(engine::log().lines().empty()) << engine::log().lines().size() << " lines kept";
}

using ScenarioLog = test::ScenarioRunTest;

TEST_F(ScenarioLog, TheRunnerCapturesForItsRunAndKeepsNothingAfter) {
    const test::Result r =
        run("start Probe no-ads\n"
            "call RunProbe Warn 3\n"
            "expect log warning \"warned 3\"\n");
    test::expectAllPassed(r, 1);
    EXPECT_FALSE(engine::log().capturing());
    EXPECT_TRUE(engine::log().lines().empty());
}

}  // namespace
}  // namespace app
