// The windowed game as a player starts it: the lines it gives when it cannot start (no display,
// the game's files missing) and, where there is a display, a short run with its log.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/assets.h"

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}

class WindowPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("offroad-window-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The program with `env`'s options and settings before it and `args` after the data dir.
    ProgramRun run(const std::string& env, const std::string& args) {
        const std::string command = "env " + env + " XDG_CACHE_HOME=" + (dir_ / "cache").string() +
                                    " " + OFFROAD_BINARY + " --data-dir " +
                                    (dir_ / "data").string() + " " + args + " > " +
                                    (dir_ / "out").string() + " 2> " + (dir_ / "err").string();
        const int status = std::system(command.c_str());
        ProgramRun r;
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = slurp(dir_ / "out");
        r.err = slurp(dir_ / "err");
        return r;
    }
    std::string gameLog() const { return slurp(dir_ / "data" / "offroad-bus.log"); }

    fs::path dir_;
};

void expectOneLine(const ProgramRun& r, const std::string& part) {
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(count(r.err, "\n"), 1) << r.err;
    EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
}

TEST_F(WindowPlay, WithNoDisplayItSaysSoInOneLine) {
    for (const std::string env : {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                  "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11"}) {
        for (const std::string args : {"", "play", "play --verbose"}) {
            SCOPED_TRACE(env + " / " + args);
            const ProgramRun r = run(env, args);
            expectOneLine(r, "offroad-bus: cannot open a window: no display");
            EXPECT_NE(r.err.find("play --headless --autopilot"), std::string::npos);
        }
    }
}

TEST_F(WindowPlay, MissingScenesAreNamedBeforeAnyWindowOpens) {
    const fs::path assets = dir_ / "assets";
    fs::create_directories(assets / "scenes");
    ProgramRun r = run("-u DISPLAY OFFROAD_ASSETS=" + assets.string(), "play");
    expectOneLine(r, "the game's files are missing: no scene \"Boot\" in");
    EXPECT_NE(r.err.find((assets / "scenes").string()), std::string::npos) << r.err;

    fs::copy_file(app::sceneDirectory() / "Boot.json", assets / "scenes" / "Boot.json");
    r = run("-u DISPLAY OFFROAD_ASSETS=" + assets.string(), "");
    expectOneLine(r, "no scene \"MainMenu\"");
}

TEST_F(WindowPlay, TheAutopilotAndLevelsAskForNoWindow) {
    for (const std::string args : {"play --autopilot", "play --level 1"}) {
        SCOPED_TRACE(args);
        expectOneLine(run("-u DISPLAY", args), "add --headless");
    }
}

class OnADisplay : public WindowPlay {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
        WindowPlay::SetUp();
    }
};

TEST_F(OnADisplay, AShortRunDrawsLogsItsOpenGlAndPlaysSound) {
    const ProgramRun r = run("SDL_AUDIODRIVER=dummy", "play --frames 20 --stats");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("first frame drawn"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("19 frames in"), std::string::npos) << r.out;
    const std::string log = gameLog();
    EXPECT_EQ(count(log, "window: OpenGL "), 1) << log;
    EXPECT_EQ(count(log, "sound: 44100 Hz"), 1) << log;
}

TEST_F(OnADisplay, WithNoSoundDeviceTheGamePlaysSilentAndSaysSoOnce) {
    const ProgramRun r = run("SDL_AUDIODRIVER=no-such-driver", "play --frames 5");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string log = gameLog();
    EXPECT_EQ(count(log, "sound: off, the game plays silent: no audio device"), 1) << log;
}

TEST_F(OnADisplay, TheRunCanStopAtTheFirstMenuFrame) {
    const ProgramRun r = run("SDL_AUDIODRIVER=dummy", "play --until-menu");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("first menu frame drawn"), std::string::npos) << r.out;
}

}  // namespace
