// How a scenario run boots: the boot scene's frame, then the named scene in place of the menu;
// and the ad networks' knobs, which every new runtime gets and the running one takes at once.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/scenario/scenario_run.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/reflect/type.h"
#include "game/register_types.h"
#include "kits/ads/ad_simulation.h"
#include "support/temp_dir.h"

namespace app::scenario {
namespace {

namespace fs = std::filesystem;

// Stands in for the ad manager: an object of the boot scene that stays across loads.
class BootKeeper final : public engine::Component {
  public:
    // The scene load that follows boot would destroy the Manager object without this call. Its
    // survival is what hasManager() looks for once Level is active.
    void awake() override { runtime().keepAcrossLoads(gameObject()); }
};
void describe(engine::Type<BootKeeper>&) {}

// The boot scene asks for the menu as soon as it starts, as a loading screen with no minimum
// time does.
constexpr const char* kBoot = R"({"objects": [
  {"name": "Manager", "components": [{"type": "BootKeeper"}]},
  {"name": "Loader", "components": [
    {"type": "LoadingScreen", "sceneName": "MainMenu", "minimumSeconds": 0}]}
]})";

class ScenarioBootTest : public ::testing::Test {
  protected:
    // Runs before each test. The types must be registered before a run reads a scene file, since
    // the scene names its components by type name. No MainMenu scene is written here, so a test
    // that wants the menu to exist has to add it.
    ScenarioBootTest() {
        game::registerTypes();
        engine::registerType<BootKeeper>("BootKeeper");
        engine::log().setEcho(false);
        fs::create_directories(dir_ / "scenes");
        fs::create_directories(dir_ / "data");
        scene("Boot", kBoot);
        scene("Level", R"({"objects": [{"name": "Road"}]})");
        std::ofstream(dir_ / "units.json") << R"({"unit-banner": "banner-right"})";
    }
    // The log is shared by the whole process, so the echo turned off in the constructor has to be
    // turned on again for later tests.
    ~ScenarioBootTest() override { engine::log().setEcho(true); }

    // Opening the stream truncates, so writing a scene under a name already in use replaces it.
    void scene(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / "scenes" / (name + ".json")) << text;
    }
    // The run comes back unstarted. The units file is a parameter so that a test can name one that
    // does not exist.
    ScenarioRun makeRun(const fs::path& units) const {
        return ScenarioRun(dir_ / "data", {dir_ / "scenes"}, units);
    }
    // Needs a started run, because it dereferences the runtime and its active scene.
    static std::string activeName(const ScenarioRun& run) {
        return run.runtime()->activeScene()->name();
    }
    static bool hasManager(const ScenarioRun& run) {
        return run.runtime()->findObjectOfType<BootKeeper>() != nullptr;
    }

    // Must stay declared above dir_, which is initialised from it. Members are built in
    // declaration order.
    support::TempDir temp_{"scenario-boot"};
    const std::filesystem::path dir_ = temp_.path();
};

TEST_F(ScenarioBootTest, ANamedSceneReplacesTheBootSceneAndTheMenuNeverLoads) {
    scene("MainMenu", R"({"objects": [{"name": "Menu"}]})");
    ScenarioRun run = makeRun(dir_ / "units.json");
    // An empty string means the run started; anything else is the error text.
    ASSERT_EQ(run.start({"Level", false}), "");
    EXPECT_EQ(activeName(run), "Level");
    EXPECT_TRUE(hasManager(run));
    // The loader in the boot scene asks for MainMenu with no minimum time, and the test has
    // written that scene. A request that outlived the change to Level would therefore show within
    // these frames.
    for (int i = 0; i < 5; ++i)
        run.frame();
    EXPECT_EQ(activeName(run), "Level");

    ASSERT_EQ(run.restart(), "");
    EXPECT_EQ(activeName(run), "Level");
    EXPECT_TRUE(hasManager(run));

    // With the flag set the boot scene is left out, so there is no Manager. Starting the same run
    // again also shows that the kept object of the former runtime does not carry over.
    ASSERT_EQ(run.start({"Level", true}), "");
    EXPECT_EQ(activeName(run), "Level");
    EXPECT_FALSE(hasManager(run));
}

TEST_F(ScenarioBootTest, ThePlayersBootStopsAtTheBootSceneAndGoesOnToTheMenu) {
    ScenarioRun run = makeRun(dir_ / "units.json");
    // The menu scene is not written yet, and the start itself reports that instead of a later
    // frame. Finding the text from position 0 at index 0 is a prefix test; the rest of the message
    // holds a path that differs from run to run.
    EXPECT_EQ(run.start({}).rfind("no scene \"MainMenu\" in ", 0), 0u);
    scene("MainMenu", R"({"objects": [{"name": "Menu"}]})");
    ASSERT_EQ(run.start({}), "");
    EXPECT_EQ(activeName(run), "Boot");
    run.frame();
    EXPECT_EQ(activeName(run), "MainMenu");
    EXPECT_TRUE(hasManager(run));
}

TEST_F(ScenarioBootTest, WhatKeepsARunFromBootingIsSaid) {
    const struct {
        const char* name;
        Boot boot;
        fs::path units;
        const char* error;
    } cases[] = {
        {"unknown scene", {"Nowhere", false}, dir_ / "units.json", "no scene \"Nowhere\" in "},
        {"no units", {"Level", false}, dir_ / "none.json", "the ad networks' units: "},
        {"no units, no ads", {"Level", true}, dir_ / "none.json", "the ad networks' units: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioRun run = makeRun(c.units);
        const std::string error = run.start(c.boot);
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    // Level is still there, yet the start fails, because a boot with ads goes through the boot
    // scene first.
    fs::remove(dir_ / "scenes" / "Boot.json");
    ScenarioRun noBoot = makeRun(dir_ / "units.json");
    EXPECT_EQ(noBoot.start({"Level", false}).rfind("no scene \"Boot\" in ", 0), 0u);
}

TEST_F(ScenarioBootTest, TheAdKnobsReachEveryRuntimeAndTheRunningOneAtOnce) {
    ScenarioRun run = makeRun(dir_ / "units.json");
    run.changeAds([](kits::ads::AdSimulationSettings& s) { s.latencySeconds = 0.5; });
    ASSERT_EQ(run.start({"Level", false}), "");
    // Asks the run for its runtime at every call, since a restart may put another one in place and
    // a stored reference would then be stale.
    auto settings = [&run] {
        return kits::ads::AdNetworkSimulation::of(*run.runtime()).settings();
    };
    EXPECT_EQ(settings().latencySeconds, 0.5);
    EXPECT_EQ(settings().units.count("unit-banner"), 1u);

    // No frame runs between this change and the check below, so the running game has to take it
    // directly.
    run.changeAds([](kits::ads::AdSimulationSettings& s) { s.viewerEarns = false; });
    EXPECT_FALSE(settings().viewerEarns);
    ASSERT_EQ(run.restart(), "");
    // The change made before the first start and the one made during play both outlast the
    // restart, and neither displaces the units read from the file.
    EXPECT_EQ(settings().latencySeconds, 0.5);
    EXPECT_FALSE(settings().viewerEarns);
    EXPECT_EQ(settings().units.count("unit-banner"), 1u);
}

}  // namespace
}  // namespace app::scenario
