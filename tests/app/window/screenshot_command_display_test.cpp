// `offroad-bus screenshot`: its options, and a picture written from a short scenario.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "app/window/png_file.h"
#include "app/window/screenshot_command.h"
#include "window_fixture.h"

namespace app::test {

namespace {

namespace fs = std::filesystem;

struct SizeCase {
    const char* text;
    bool valid;
    int width, height;
};

TEST(ScreenshotSize, TakesWxHWithinTheLimits) {
    const SizeCase cases[] = {
        {"1280x720", true, 1280, 720},    {"320x320", true, 320, 320},
        {"3840x2160", true, 3840, 2160},  {"319x720", false, 0, 0},
        {"1280x3841", false, 0, 0},       {"1280", false, 0, 0},
        {"1280x", false, 0, 0},           {"x720", false, 0, 0},
        {"1280x720x2", false, 0, 0},      {"-1280x720", false, 0, 0},
        {"1280X720", false, 0, 0},        {"1280x 720", false, 0, 0},
        {"99999999999x720", false, 0, 0}, {"", false, 0, 0},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.text);
        int width = 7, height = 7;
        const std::string why = parseWindowSize(c.text, width, height);
        if (c.valid) {
            EXPECT_EQ(why, "");
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        } else {
            EXPECT_EQ(why, std::string("expected WxH with W and H from 320 to 3840, got \"") +
                               c.text + "\"");
            EXPECT_EQ(width, 7);
        }
    }
}

struct BinaryRun {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// Runs the game's binary through the shell, `prefix` before it (an environment change).
BinaryRun runBinary(const std::string& prefix, const std::string& args) {
    const std::string command = prefix + " '" + OFFROAD_BINARY + "' " + args + " 2>&1";
    BinaryRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class ScreenshotCommand : public ::testing::Test {
  protected:
    ScreenshotCommand() {
        dir_ = fs::temp_directory_path() / ("offroad-screenshot-test-" + std::to_string(getpid()) +
                                            "-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        std::ofstream(dir_ / "menu.scenario") << "start\nwait-until scene MainMenu within 3\n";
        std::ofstream(dir_ / "broken.scenario")
            << "start\nwait-until scene MainMenu within 3\nexpect scene Garage\n";
    }
    ~ScreenshotCommand() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string args(const std::string& scenario, const fs::path& out,
                     const std::string& more = "") const {
        return "--data-dir '" + (dir_ / "data").string() + "' screenshot --scenario '" +
               (dir_ / scenario).string() + "' --out '" + out.string() + "' " + more;
    }
    fs::path dir_;
};

TEST_F(ScreenshotCommand, WritesTheLastFrameAtTheAskedSize) {
    const BinaryRun run = runBinary("", args("menu.scenario", dir_ / "menu.png", "--size 800x600"));
    if (run.output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("wrote " + (dir_ / "menu.png").string() + " (800x600)"),
              std::string::npos)
        << run.output;
    FrameImage image;
    ASSERT_EQ(readPng(dir_ / "menu.png", image), "");
    EXPECT_EQ(image.width, 800);
    EXPECT_EQ(image.height, 600);
}

TEST_F(ScreenshotCommand, RefusesWhatItCannotDo) {
    struct Case {
        const char* name;
        std::string prefix, args;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"bad size", "", args("menu.scenario", dir_ / "a.png", "--size 100x100"), 2,
         "offroad-bus screenshot: --size: expected WxH with W and H from 320 to 3840, got "
         "\"100x100\""},
        {"no folder for the picture", "", args("menu.scenario", dir_ / "none" / "a.png"), 1,
         "offroad-bus screenshot: cannot write " + (dir_ / "none" / "a.png").string() +
             ": there is no folder " + (dir_ / "none").string()},
        {"a folder in the picture's place", "", args("menu.scenario", dir_), 1,
         "offroad-bus screenshot: " + dir_.string() + " is a folder"},
        {"no display", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11",
         args("menu.scenario", dir_ / "a.png"), 1,
         "offroad-bus screenshot: cannot open a window: no display"},
        {"a failing scenario", "", args("broken.scenario", dir_ / "a.png"), 1,
         "not ok 2 - " + (dir_ / "broken.scenario").string() + ":3 expect scene Garage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BinaryRun run = runBinary(c.prefix, c.args);
        if (std::string(c.name) == "a failing scenario" &&
            run.output.find("cannot open a window") != std::string::npos)
            continue;
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(dir_ / "a.png"));
    }
}

}  // namespace

}  // namespace app::test
