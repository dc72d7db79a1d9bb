/*
 * These tests follow a LoadingScreen from being switched on, through filling its bar, to the
 * outcome of the load, in 0.1 s frames against a minimum of 0.5 s. The first frame only starts the
 * run, five more fill the bar and ask for the scene, and the outcome comes in the seventh. On a
 * failure the screen switches its own object off and puts the panel back as it was, so switching
 * the object on again starts a new run. An outcome counts only for the showing that asked for it.
 */
#include "kits/scene_loader/loading_screen.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/runtime.h"
#include "kits/register_kits.h"
#include "support/temp_dir.h"

namespace kits {
namespace {

class LoadingScreenTest : public ::testing::Test {
  protected:
    // One folder for the whole binary, removed when it ends.
    static const std::filesystem::path& sceneDir() {
        // Broken.json stops in the middle of the object list, so the file is found but can't be
        // parsed. That fails along another path than a scene with no file.
        static const support::TempDir dir = [] {
            support::TempDir d("loading");
            d.write("Next.json", R"({"objects": [{"name": "Arrived"}]})");
            d.write("Broken.json", R"({"objects": [{"name": "Arrived",)");
            return d;
        }();
        return dir.path();
    }

    void SetUp() override {
        registerTypes();
        engine::log().setEcho(false);
        engine::log().clearCapture();
        auto& holder = runtime.createObject("Loading");
        // Off while it is being set up: the run must not start before the test has given it a
        // scene.
        holder.setActive(false);
        screen = &holder.addComponent<LoadingScreen>();
        auto& panel = runtime.createObject("Panel");
        panel.setActive(false);
        screen->progressPanel = engine::Ref<engine::GameObject>(panel);
        bar = &runtime.createObject("Bar").addComponent<engine::Slider>();
        screen->progressBar = engine::Ref<engine::Slider>(bar);
        screen->minimumSeconds = 0.5f;
    }
    void TearDown() override { engine::log().setEcho(true); }

    engine::Runtime runtime{{{sceneDir()}}};
    LoadingScreen* screen = nullptr;
    engine::Slider* bar = nullptr;
};

TEST_F(LoadingScreenTest, ShowsItsPanelFillsTheBarThenLoadsTheScene) {
    screen->sceneName = "Next";
    screen->gameObject().setActive(true);
    runtime.frame(0.1);  // starts: panel on, bar at 0
    EXPECT_TRUE(screen->progressPanel->activeSelf());
    EXPECT_FLOAT_EQ(bar->value(), 0);
    for (int i = 0; i < 3; ++i)
        runtime.frame(0.1);
    // Three frames after the starting one: 0.3 s / 0.5 s = 0.6.
    EXPECT_NEAR(bar->value(), 0.6f, 1e-5);
    EXPECT_EQ(runtime.activeScene()->name(), "Untitled");
    for (int i = 0; i < 3; ++i)
        runtime.frame(0.1);  // bar full, load asked, load done
    EXPECT_EQ(runtime.activeScene()->name(), "Next");
}

TEST_F(LoadingScreenTest, RunsUnderAFrozenGame) {
    screen->sceneName = "Next";
    // Only unscaled time moves at scale 0, so the scene is reached only if the bar and the load
    // don't depend on game time.
    engine::Time::setTimeScale(0);
    screen->gameObject().setActive(true);
    for (int i = 0; i < 10; ++i)
        runtime.frame(0.1);
    EXPECT_EQ(runtime.activeScene()->name(), "Next");
}

TEST_F(LoadingScreenTest, AnUnknownSceneIsLoggedAndTheSceneStays) {
    screen->sceneName = "Nowhere";
    screen->gameObject().setActive(true);
    for (int i = 0; i < 10; ++i)
        runtime.frame(0.1);
    EXPECT_EQ(runtime.activeScene()->name(), "Untitled");
    ASSERT_FALSE(engine::log().lines().empty());
    EXPECT_EQ(engine::log().lines().back().level, engine::LogLevel::Error);
}

// One failing load: what is asked for, what the log must say, and how the panel stood before,
// which is how it must stand afterwards.
struct FailureCase {
    const char* name;
    const char* scene;
    const char* logged;  // part of the error line
    bool panelWasOn;
};

// The cases share one screen. That works because each failure leaves the object switched off, so
// the next setActive(true) is a real change and starts a new run.
TEST_F(LoadingScreenTest, AFailedLoadTakesTheScreenAwayAndLeavesTheError) {
    const FailureCase cases[] = {
        {"unknown scene", "Nowhere", "Scene 'Nowhere' couldn't be loaded", false},
        {"bad scene file", "Broken", "Broken.json", false},
        {"panel on before", "Nowhere", "Scene 'Nowhere' couldn't be loaded", true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::log().clearCapture();
        // Set before the screen is switched on, since the state to put back is the one the run
        // finds at its start.
        screen->progressPanel->setActive(c.panelWasOn);
        screen->sceneName = c.scene;
        screen->gameObject().setActive(true);
        for (int i = 0; i < 6; ++i)
            runtime.frame(0.1);  // bar full at 0.5 s, load asked
        EXPECT_TRUE(screen->gameObject().activeSelf()) << "the load is still to come";
        runtime.frame(0.1);  // the load fails
        EXPECT_FALSE(screen->gameObject().activeSelf());
        EXPECT_EQ(screen->progressPanel->activeSelf(), c.panelWasOn);
        EXPECT_EQ(runtime.activeScene()->name(), "Untitled");
        // Exactly one line: a failure isn't reported a second time by the screen.
        ASSERT_EQ(engine::log().lines().size(), 1u);
        EXPECT_EQ(engine::log().lines().back().level, engine::LogLevel::Error);
        EXPECT_NE(engine::log().lines().back().text.find(c.logged), std::string::npos)
            << engine::log().lines().back().text;
    }
}

TEST_F(LoadingScreenTest, SwitchedOnAgainAfterAFailureItLoadsAgain) {
    screen->sceneName = "Nowhere";
    screen->gameObject().setActive(true);
    // Start, five frames of filling, then the failure in the seventh.
    for (int i = 0; i < 7; ++i)
        runtime.frame(0.1);
    ASSERT_FALSE(screen->gameObject().activeSelf());

    // The name is written after switching on, as the level selection does.
    screen->gameObject().setActive(true);
    // Works only because the name is read during a later frame and not at the moment of switching
    // on; otherwise the old name would be loaded again.
    screen->sceneName = "Next";
    runtime.frame(0.1);
    EXPECT_TRUE(screen->progressPanel->activeSelf());
    EXPECT_FLOAT_EQ(bar->value(), 0) << "a fresh bar";
    for (int i = 0; i < 6; ++i)
        runtime.frame(0.1);
    EXPECT_EQ(runtime.activeScene()->name(), "Next");
}

TEST_F(LoadingScreenTest, AFailureOfAnEarlierShowingLeavesTheNextOneUp) {
    // With no minimum the bar is full at once, so the load is asked for in the first frame and its
    // outcome is still pending when the object is switched off.
    screen->minimumSeconds = 0;
    screen->sceneName = "Broken";
    screen->gameObject().setActive(true);
    runtime.frame(0.1);  // asks for Broken at once
    // Switched off and on again before that load's outcome arrives.
    screen->gameObject().setActive(false);
    screen->gameObject().setActive(true);
    screen->sceneName = "Next";
    runtime.frame(0.1);  // Broken fails; the new showing asks for Next
    // If Broken's failure were taken as the new showing's own, the object would be off here and
    // Next would never be reached.
    EXPECT_TRUE(screen->gameObject().activeSelf());
    runtime.frame(0.1);
    EXPECT_EQ(runtime.activeScene()->name(), "Next");
}

TEST_F(LoadingScreenTest, ReenablingTheComponentMidwayRestartsTheLoadOnce) {
    screen->sceneName = "Next";
    screen->gameObject().setActive(true);
    // The second frame brings the bar to 0.1 / 0.5 = 0.2, so the 0 checked below is a real
    // restart.
    runtime.frame(0.1);
    runtime.frame(0.1);
    screen->setEnabled(false);
    screen->setEnabled(true);
    // The first frame after switching the component on again counts as a starting frame and adds
    // no time.
    runtime.frame(0.1);
    EXPECT_FLOAT_EQ(bar->value(), 0) << "the bar starts over";
    for (int i = 0; i < 6; ++i)
        runtime.frame(0.1);
    EXPECT_EQ(runtime.activeScene()->name(), "Next");
    EXPECT_TRUE(engine::log().lines().empty());
}

}  // namespace
}  // namespace kits
