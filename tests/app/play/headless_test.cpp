// Headless play: the whole game in one run through the menus, the autopilot driving every
// level, a save played on again, levels asked for by number, the driver's reading of failures
// and of a scene it cannot drive, and the command's options.

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/analytics_command.h"
#include "app/assets.h"
#include "app/game_store.h"
#include "app/options.h"
#include "app/play/headless_play.h"
#include "app/play/level_driver.h"
#include "app/play/play_command.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/preference_store.h"
#include "game/gameplay/fall_in_water.h"
#include "game/gameplay/main_game_controller.h"
#include "game/register_types.h"
#include "kits/vehicle/autopilot.h"
#include "kits/vehicle/car_controller.h"
#include "support/temp_dir.h"

namespace app {
namespace {

int lineCount(const std::string& text, const std::string& needle) {
    int count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++count;
    return count;
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HeadlessPlay, TheAutopilotCompletesEveryLevel) {
    HeadlessPlayOptions options;
    options.sceneDirectory = sceneDirectory();
    std::ostringstream out, err;
    EXPECT_EQ(playHeadless(options, out, err), 0) << out.str() << err.str();
    EXPECT_EQ(lineCount(out.str(), ": completed in "), 11) << out.str();
    EXPECT_NE(out.str().find("\nlevel 11: completed in "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("11 levels: 11 completed, 0 failed; wall "), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("; game/wall "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\npeak memory "), std::string::npos) << out.str();
    EXPECT_EQ(err.str(), "");
}

// A first start (privacy, the gift, the first day's reward) through all levels by the menu's
// buttons, then a second run on that save: every level open, the reward not yet due.
TEST(HeadlessPlay, PlaysTheWholeGameThroughTheMenusAndAgainOnTheSameSave) {
    const support::TempDir temp("play-whole-game");
    const auto dir = temp / "data";
    HeadlessPlayOptions options;
    options.sceneDirectory = sceneDirectory();
    options.dataDir = dir;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        std::ostringstream out, err;
        EXPECT_EQ(playHeadless(options, out, err), 0) << out.str() << err.str();
        EXPECT_EQ(lineCount(out.str(), ": completed in "), 11) << out.str();
        EXPECT_NE(out.str().find("11 levels: 11 completed, 0 failed; wall "), std::string::npos)
            << out.str();
        EXPECT_EQ(err.str(), "");
    }
    {
        auto save = engine::PreferenceStore::open(dir / kPrefsFileName, engine::log());
        EXPECT_EQ(save->getInt("Policy"), 1);
        EXPECT_EQ(save->getInt("Day0"), 1);
        EXPECT_EQ(save->getInt("Day1"), 0);
        EXPECT_EQ(save->getInt("Levels11"), 1);
        EXPECT_EQ(save->getInt("MenuAfterLvlCmplt"), 0);
    }
    const std::string events = fileText(dir / "analytics.jsonl");
    // Each run enters the garage once, then comes back to the level list after every level.
    EXPECT_EQ(lineCount(events, "\"name\":\"MenuStrtClckd\""), 2);
    EXPECT_EQ(lineCount(events, "\"name\":\"SlctdMod0\""), 2);
    EXPECT_EQ(lineCount(events, "\"name\":\"NxtLvlClkd\""), 22);
    EXPECT_EQ(lineCount(events, "\"name\":\"StrtGamePlay\""), 22);
    for (int level = 0; level < 11; ++level)
        EXPECT_EQ(lineCount(events, "\"name\":\"SlctdLvl" + std::to_string(level) + "\""), 2)
            << level;
}

TEST(HeadlessPlay, ALevelTakesItsCoinsAndLeavesTimeOnTheClock) {
    HeadlessPlayOptions options;
    options.sceneDirectory = sceneDirectory();
    // The pick-up level and the drop-off level, each with a bus of its own.
    for (const auto& [index, bus] : {std::pair{2, 2}, std::pair{4, 1}}) {
        SCOPED_TRACE(index);
        const LevelResult r = playLevel(options, index, bus);
        EXPECT_TRUE(r.completed) << r.problem;
        EXPECT_EQ(r.problem, "");
        EXPECT_EQ(r.coins, 5);
        EXPECT_GT(r.countdownSeconds, 20);
        EXPECT_LT(r.countdownSeconds, 120);
        // Intro, drive, stop and the wait for the complete panel.
        EXPECT_GT(r.gameSeconds, r.countdownSeconds + 4);
    }
}

TEST(HeadlessPlay, PlaysOnTheSaveInTheDataDirectory) {
    const support::TempDir temp("play-test");
    const auto dir = temp / "data";
    HeadlessPlayOptions options;
    options.sceneDirectory = sceneDirectory();
    options.dataDir = dir;
    options.levels = {1, 2};
    std::ostringstream out, err;
    EXPECT_EQ(playHeadless(options, out, err), 0) << out.str() << err.str();
    // Level 2 is opened by playing level 1 just before it.
    EXPECT_EQ(out.str().find("unlocked"), std::string::npos) << out.str();
    {
        auto save = engine::PreferenceStore::open(dir / kPrefsFileName, engine::log());
        EXPECT_EQ(save->getInt("Levels1"), 1);
        EXPECT_EQ(save->getInt("Levels2"), 1);
        EXPECT_EQ(save->getInt("Levels3"), 0);
        // The first start's gift and first day's reward, both level rewards and their coins.
        EXPECT_EQ(save->getInt("Cash"), 1000 + 1000 + 250 + 300 + 10 * 25);
    }
}

// On a later day the calendar opens again on the next day: one that pays coins (with its
// pop-up to close), then one that gives a bus (without).
TEST(HeadlessPlay, ClaimsTheRewardOfALaterDay) {
    const support::TempDir temp("play-later-day");
    const auto dir = temp / "data";
    HeadlessPlayOptions options;
    options.sceneDirectory = sceneDirectory();
    options.dataDir = dir;
    options.levels = {1};
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        if (run > 1) {
            auto save = engine::PreferenceStore::open(dir / kPrefsFileName, engine::log());
            save->setString("LastClaimed", "2000-01-01 00:00:00");
        }
        std::ostringstream out, err;
        EXPECT_EQ(playHeadless(options, out, err), 0) << out.str() << err.str();
    }
    auto save = engine::PreferenceStore::open(dir / kPrefsFileName, engine::log());
    EXPECT_EQ(save->getInt("Day0"), 1);
    EXPECT_EQ(save->getInt("Day1"), 1);
    EXPECT_EQ(save->getInt("Day2"), 1);
    EXPECT_EQ(save->getInt("Day3"), 0);
    EXPECT_EQ(save->getInt("Car3"), 1);
    // The gift, the first two days' coins and level 1 three times, with its coins.
    EXPECT_EQ(save->getInt("Cash"), 1000 + 1000 + 2000 + 3 * (250 + 5 * 25));
    save.reset();
}

struct AskedCase {
    const char* name;
    std::vector<int> levels;
    const char* notes;  // the lines before the levels' own
};

// A level asked for that the save keeps locked is unlocked before the run, unless the level
// before it is played just before it.
TEST(HeadlessPlay, UnlocksTheLockedLevelsAskedFor) {
    const AskedCase cases[] = {
        {"one locked level",
         {4},
         "level 4: locked in the save; unlocked for this run (\"Levels3\" = 1)\n"},
        {"the last, then the first",
         {11, 1},
         "level 11: locked in the save; unlocked for this run (\"Levels10\" = 1)\n"},
        {"opened by the one before",
         {6, 7, 9},
         "level 6: locked in the save; unlocked for this run (\"Levels5\" = 1)\n"
         "level 9: locked in the save; unlocked for this run (\"Levels8\" = 1)\n"},
    };
    for (const AskedCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessPlayOptions options;
        options.sceneDirectory = sceneDirectory();
        options.levels = c.levels;
        std::ostringstream out, err;
        EXPECT_EQ(playHeadless(options, out, err), 0) << out.str() << err.str();
        EXPECT_EQ(out.str().rfind(c.notes, 0), 0u) << out.str();
        std::string firstLevel = "\nlevel " + std::to_string(c.levels[0]) + ": completed in ";
        EXPECT_NE(out.str().find(firstLevel), std::string::npos) << out.str();
        EXPECT_EQ(lineCount(out.str(), ": completed in "), int(c.levels.size())) << out.str();
        EXPECT_EQ(err.str(), "");
    }
}

TEST(HeadlessPlay, BootsWithTheAdManagerAndRecordsItsEventsInTheDataDirectory) {
    const support::TempDir temp("play-ads-test");
    const auto dir = temp / "data";
    std::filesystem::create_directories(dir);
    HeadlessPlayOptions options;
    options.sceneDirectory = sceneDirectory();
    options.dataDir = dir;
    options.levels = {1};

    std::ofstream(dir / kAdsSettingsFileName) << R"({"latency": "soon"})";
    std::ostringstream refusedOut, refusedErr;
    EXPECT_EQ(playHeadless(options, refusedOut, refusedErr), 2);
    EXPECT_EQ(
        refusedErr.str().rfind("play: " + (dir / kAdsSettingsFileName).string() + ": latency: ", 0),
        0u)
        << refusedErr.str();
    EXPECT_EQ(refusedOut.str(), "");

    std::ofstream(dir / kAdsSettingsFileName) << R"({"view": 0.5})";
    std::ostringstream out, err;
    EXPECT_EQ(playHeadless(options, out, err), 0) << out.str() << err.str();
    const std::string events = fileText(dir / "analytics.jsonl");
    EXPECT_EQ(lineCount(events, "\"name\":\"StrtGamePlay\""), 1) << events;
    EXPECT_EQ(lineCount(events, "\"name\":\"LvlFailtNo 0\""), 1) << events;
    const std::string log = fileText(dir / kLogFileName);
    // The interstitials behind the calendar's close button, NEXT and the complete panel, and
    // the banners, are in the game's log.
    EXPECT_EQ(lineCount(log, "info: Interstitial ad full screen content closed."), 3) << log;
    EXPECT_NE(log.find("info: Showing banner view."), std::string::npos) << log;
}

struct RefusedCase {
    const char* name;
    std::vector<int> levels;
    bool missingScenes;
    const char* message;
};

TEST(HeadlessPlay, RefusesWhatItCannotPlay) {
    const RefusedCase cases[] = {
        {"level 0", {0}, false, "play: --level 0: the gameplay scene has levels 1 to 11\n"},
        {"level 12", {3, 12}, false, "play: --level 12: the gameplay scene has levels 1 to 11\n"},
        {"no scene", {}, true, "play: no scene \"OffroadBusGamePlay\" in "},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessPlayOptions options;
        options.sceneDirectory =
            c.missingScenes ? std::filesystem::path("/nonexistent/scenes") : sceneDirectory();
        options.levels = c.levels;
        std::ostringstream out, err;
        EXPECT_EQ(playHeadless(options, out, err), 2);
        EXPECT_EQ(err.str().rfind(c.message, 0), 0u) << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

TEST(HeadlessPlay, ReadsTheLevelAndBusCounts) {
    const GameplayContent content = readGameplayContent(sceneDirectory());
    EXPECT_EQ(content.error, "");
    EXPECT_EQ(content.levelCount, 11);
    EXPECT_EQ(content.busCount, 5);
}

// One level loaded in a runtime of its own, driven frame by frame by a LevelDriver.
class LevelDriverTest : public ::testing::Test {
  protected:
    void load(int index) {
        game::registerTypes();
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeConfig{{sceneDirectory()}});
        runtime->setPrefs(engine::PreferenceStore::inMemory(engine::log()));
        runtime->prefs().setInt("LevelSelected", index);
        runtime->prefs().setInt("SelectedVehicle", 0);
        ASSERT_EQ(runtime->loadSceneNow(kGameplayScene), "");
        controller = runtime->findObjectOfType<game::MainGameController>(true);
        ASSERT_NE(controller, nullptr);
        driver = std::make_unique<LevelDriver>(*controller);
    }
    // Frames until the driver's phase changes from `from`, at most `seconds` of game time.
    LevelDriver::Phase runWhile(LevelDriver::Phase from, double seconds) {
        for (int frame = 0; frame < int(seconds * 60) && driver->phase() == from; ++frame) {
            runtime->frame();
            driver->afterFrame();
        }
        return driver->phase();
    }
    kits::CarController& car() {
        return *controller->currentBus()->getComponent<kits::CarController>();
    }

    std::unique_ptr<engine::Runtime> runtime;
    game::MainGameController* controller = nullptr;
    std::unique_ptr<LevelDriver> driver;
};

TEST_F(LevelDriverTest, WaitsForTheIntroThenDrivesTheFirstLeg) {
    load(1);
    EXPECT_EQ(runWhile(LevelDriver::Phase::Intro, 1), LevelDriver::Phase::Intro);
    EXPECT_EQ(car().throttle(), 0);
    EXPECT_EQ(runWhile(LevelDriver::Phase::Intro, 10), LevelDriver::Phase::Driving);
    EXPECT_EQ(driver->currentLeg(), 0u);
    EXPECT_EQ(driver->legCount(), 1u);
    runWhile(LevelDriver::Phase::Driving, 2);
    EXPECT_GT(car().throttle(), 0);
    EXPECT_EQ(driver->coinsTaken(), 0);
}

TEST_F(LevelDriverTest, TakesTheNextLegOnlyOnceAStopLetsTheBusGo) {
    load(2);  // the pick-up point ends the first of two legs
    runWhile(LevelDriver::Phase::Intro, 10);
    ASSERT_EQ(driver->legCount(), 2u);
    for (int frame = 0; frame < 60 * 30 &&
                        !controller->currentBus()->getComponent<engine::Rigidbody>()->isKinematic;
         ++frame) {
        runtime->frame();
        driver->afterFrame();
    }
    runtime->frame();
    driver->afterFrame();
    EXPECT_EQ(driver->currentLeg(), 0u);
    EXPECT_EQ(car().brake(), 1);
    EXPECT_EQ(car().throttle(), 0);
    // The boarding cut-scene gives the bus back after 5 s.
    for (int frame = 0; frame < 60 * 5 + 10; ++frame) {
        runtime->frame();
        driver->afterFrame();
    }
    EXPECT_EQ(driver->currentLeg(), 1u);
    EXPECT_EQ(driver->phase(), LevelDriver::Phase::Driving);
}

TEST_F(LevelDriverTest, ReportsTheCountdownRunningOut) {
    load(0);
    runWhile(LevelDriver::Phase::Intro, 10);
    controller->timeRemaining = 0.5f;
    EXPECT_EQ(runWhile(LevelDriver::Phase::Driving, 2), LevelDriver::Phase::Failed);
    EXPECT_EQ(driver->problem(), "the countdown ran out");
    EXPECT_EQ(car().brake(), 1);
    EXPECT_NEAR(driver->countdownUsed(), 150, 0.01);
}

TEST_F(LevelDriverTest, ReportsTheBusInDeepWater) {
    load(2);
    runWhile(LevelDriver::Phase::Intro, 10);
    auto* pond = runtime->findObjectOfType<game::FallInWater>();
    ASSERT_NE(pond, nullptr);
    car().placeAt(pond->transform().position(), pond->transform().rotation());
    EXPECT_EQ(runWhile(LevelDriver::Phase::Driving, 2), LevelDriver::Phase::Failed);
    EXPECT_EQ(driver->problem(), "the bus drove into deep water");
}

TEST_F(LevelDriverTest, FailsALevelWithoutARoute) {
    load(3);
    for (kits::Autopilot* leg :
         controller->Levels[3]->getComponentsInChildren<kits::Autopilot>(true))
        runtime->destroy(*leg);
    EXPECT_EQ(runWhile(LevelDriver::Phase::Intro, 10), LevelDriver::Phase::Failed);
    EXPECT_EQ(driver->problem(), "level 4 has no route: no Autopilot legs under /Levels/Level4");
}

// The command refuses to play without a way to show or drive the game.
// A save in a folder that cannot be written: the run plays from it, says once that nothing will
// be saved, counts what was lost at the end and exits non-zero; the folder is left as it was.
TEST(HeadlessPlay, AReadOnlySavePlaysFromItSaysSoOnceAndExitsNonZero) {
    const support::TempDir temp("play-read-only");
    const auto dir = temp / "data";
    std::filesystem::create_directories(dir);
    {
        auto save = engine::PreferenceStore::open(dir / kPrefsFileName, engine::log());
        save->setInt("Cash", 9225);
        save->setInt("Levels1", 1);
        ASSERT_TRUE(save->commit());
    }
    // The log and the journal exist already: a root test run could make them in the folder.
    for (const char* name : {kLogFileName, kAnalyticsFileName})
        std::ofstream(dir / name).flush();
    using std::filesystem::perms;
    std::filesystem::permissions(dir / kPrefsFileName, perms::owner_read | perms::group_read);
    std::filesystem::permissions(dir, perms::owner_read | perms::owner_exec);
    std::vector<std::filesystem::path> before;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        before.push_back(entry.path());

    HeadlessPlayOptions options;
    options.sceneDirectory = sceneDirectory();
    options.dataDir = dir;
    options.levels = {2};
    std::ostringstream out, err;
    const int status = playHeadless(options, out, err);
    const std::string log = fileText(dir / kLogFileName);
    EXPECT_EQ(lineCount(log, " is read-only: playing from the saved game"), 1) << log;
    EXPECT_EQ(lineCount(log, "prefs: "), 2) << log;
    EXPECT_EQ(lineCount(log, " change(s) were not saved to "), 1) << log;
    EXPECT_EQ(status, kLostWritesStatus) << out.str() << err.str();
    EXPECT_NE(out.str().find("level 2: completed in "), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("unlocked"), std::string::npos) << "level 2 read as open";
    std::vector<std::filesystem::path> after;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        after.push_back(entry.path());
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    std::filesystem::permissions(dir, perms::owner_all);
    std::filesystem::permissions(dir / kPrefsFileName, perms::owner_read | perms::owner_write);
    auto save = engine::PreferenceStore::open(dir / kPrefsFileName, engine::log());
    EXPECT_EQ(save->getInt("Cash"), 9225);
}

TEST(PlayCommand, NeedsHeadlessAndAutopilot) {
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"play"}, 2},
        {{"play", "--headless"}, 2},
        {{"play", "--autopilot"}, 2},
    };
    for (const auto& [words, status] : cases) {
        CLI::App root;
        GlobalOptions options;
        int exitCode = -1;
        addPlayCommand(root, options, exitCode);
        std::vector<std::string> args(words.rbegin(), words.rend());
        root.parse(args);
        EXPECT_EQ(exitCode, status) << words.size();
    }
}

}  // namespace
}  // namespace app
