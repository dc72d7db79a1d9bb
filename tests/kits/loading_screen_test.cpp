/*
 * A LoadingScreen is stepped in 0.1 s frames against a minimum of 0.5 s, and its panel, its slider
 * and the name of the active scene are read between frames. The screen's object is built switched
 * off, so each test can set the scene name first and start the run by switching it on. The runtime
 * looks for scenes in a temporary folder that holds only Next.json.
 */
#include "kits/scene_loader/loading_screen.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/runtime.h"
#include "kits/register_kits.h"

namespace kits {
namespace {

class LoadingScreenTest : public ::testing::Test {
  protected:
    static std::filesystem::path sceneDir() {
        // Made on the first call, which comes from the runtime member's initializer, before SetUp.
        // The process id keeps test runs at the same time out of each other's folders.
        static const std::filesystem::path dir = [] {
            auto d = std::filesystem::temp_directory_path() /
                     ("offroad-loading-" + std::to_string(::getpid()));
            std::filesystem::create_directories(d);
            std::ofstream(d / "Next.json") << R"({"objects": [{"name": "Arrived"}]})";
            return d;
        }();
        return dir;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(sceneDir()); }

    void SetUp() override {
        registerTypes();
        engine::log().setEcho(false);
        engine::log().clearCapture();
        auto& holder = runtime.createObject("Loading");
        // Switched off before the component is added, so it can't start before its references and
        // scene name are set.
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
    // The starting frame adds nothing; the three after it give 0.3 s of 0.5 s, which is 0.6.
    EXPECT_NEAR(bar->value(), 0.6f, 1e-5);
    EXPECT_EQ(runtime.activeScene()->name(), "Untitled");
    for (int i = 0; i < 3; ++i)
        runtime.frame(0.1);  // bar full, load asked, load done
    EXPECT_EQ(runtime.activeScene()->name(), "Next");
}

TEST_F(LoadingScreenTest, RunsUnderAFrozenGame) {
    screen->sceneName = "Next";
    // Scaled time stands still at 0, so arriving at Next shows that the bar runs on unscaled time.
    // Ten frames make 1 s, well over the minimum.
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

}  // namespace
}  // namespace kits
