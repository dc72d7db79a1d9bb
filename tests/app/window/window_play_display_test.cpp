// The windowed game as a player starts it: the lines it gives when it cannot start (no display,
// the game's files missing) and, where there is a display, a short run with its log.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/assets.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Counts how often the needle occurs. The search goes on one character after each match, so
// overlapping ones count too: "aa" is found twice in "aaa".
int count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}

// Runs the built program as a separate process, with its data and cache in a temporary directory
// of the test's own. What a test counts in the log therefore comes from its own runs.
class WindowPlay : public ::testing::Test {
  protected:
    // The program with `environment`'s changes, the data dir and `args` after it.
    support::ProcessRun run(std::vector<std::string> environment,
                            const std::vector<std::string>& args) {
        // Keeps the program from reading or filling the cache of the user who runs the tests.
        environment.push_back("XDG_CACHE_HOME=" + (dir_ / "cache").string());
        std::vector<std::string> words = {OFFROAD_BINARY, "--data-dir", (dir_ / "data").string()};
        words.insert(words.end(), args.begin(), args.end());
        support::ProcessOptions options;
        options.environment = std::move(environment);
        return support::runProcess(words, options);
    }
    std::string gameLog() const { return support::readFile(dir_ / "data" / "offroad-bus.log"); }

    // Must stay above dir_, which is set from it: members are initialised in the order they are
    // declared.
    support::TempDir temp_{"window"};
    const fs::path dir_ = temp_.path();
};

// The shape of each refusal to start: status 2, nothing on standard output, and a single line on
// the error output that contains the given part.
void expectOneLine(const support::ProcessRun& r, const std::string& part) {
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(count(r.err, "\n"), 1) << r.err;
    EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
}

TEST_F(WindowPlay, WithNoDisplayItSaysSoInOneLine) {
    using Words = std::vector<std::string>;
    // The second set also names a video driver, which must not change the message the player gets.
    for (const Words& env : {Words{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                             Words{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11"}}) {
        // Starting with no arguments has to end in the same line as asking for play.
        for (const Words& args : {Words{}, Words{"play"}, Words{"play", "--verbose"}}) {
            SCOPED_TRACE(::testing::PrintToString(env) + " / " + ::testing::PrintToString(args));
            const support::ProcessRun r = run(env, args);
            expectOneLine(r, "offroad-bus: cannot open a window: no display");
            EXPECT_NE(r.err.find("play --headless --autopilot"), std::string::npos);
        }
    }
}

// The display is missing as well in these runs. Getting the line about the files, not the one
// about the display, is what shows that the files are checked first.
TEST_F(WindowPlay, MissingScenesAreNamedBeforeAnyWindowOpens) {
    const fs::path assets = dir_ / "assets";
    fs::create_directories(assets / "scenes");
    support::ProcessRun r = run({"DISPLAY", "OFFROAD_ASSETS=" + assets.string()}, {"play"});
    expectOneLine(r, "the game's files are missing: no scene \"Boot\" in");
    EXPECT_NE(r.err.find((assets / "scenes").string()), std::string::npos) << r.err;

    // With Boot in place the check gets one scene further and names MainMenu, so it does not stop
    // at the first file.
    fs::copy_file(app::sceneDirectory() / "Boot.json", assets / "scenes" / "Boot.json");
    r = run({"DISPLAY", "OFFROAD_ASSETS=" + assets.string()}, {});
    expectOneLine(r, "no scene \"MainMenu\"");
}

TEST_F(WindowPlay, TheAutopilotAndLevelsAskForNoWindow) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"play", "--autopilot"}, {"play", "--level", "1"}}) {
        SCOPED_TRACE(::testing::PrintToString(args));
        expectOneLine(run({"DISPLAY"}, args), "add --headless");
    }
}

// For the tests that need a real window. They are skipped where DISPLAY is not set, and the tests
// of WindowPlay itself run either way.
class OnADisplay : public WindowPlay {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
        WindowPlay::SetUp();
    }
};

// Of the 20 frames asked for, the first is reported on its own line and the other 19 are in the
// statistics. SDL's dummy audio driver lets the sound open on machines with no device.
TEST_F(OnADisplay, AShortRunDrawsLogsItsOpenGlAndPlaysSound) {
    const support::ProcessRun r =
        run({"SDL_AUDIODRIVER=dummy"}, {"play", "--frames", "20", "--stats"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("first frame drawn"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("19 frames in"), std::string::npos) << r.out;
    const std::string log = gameLog();
    EXPECT_EQ(count(log, "window: OpenGL "), 1) << log;
    EXPECT_EQ(count(log, "sound: 44100 Hz"), 1) << log;
}

// A driver name SDL does not know makes opening the sound fail. The run must still end with status
// 0 and log the reason a single time.
TEST_F(OnADisplay, WithNoSoundDeviceTheGamePlaysSilentAndSaysSoOnce) {
    const support::ProcessRun r =
        run({"SDL_AUDIODRIVER=no-such-driver"}, {"play", "--frames", "5"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string log = gameLog();
    EXPECT_EQ(count(log, "sound: off, the game plays silent: no audio device"), 1) << log;
}

// No number of frames is given, so the run ends only if the program stops by itself once the menu
// is drawn.
TEST_F(OnADisplay, TheRunCanStopAtTheFirstMenuFrame) {
    const support::ProcessRun r = run({"SDL_AUDIODRIVER=dummy"}, {"play", "--until-menu"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("first menu frame drawn"), std::string::npos) << r.out;
}

}  // namespace
