// `offroad-bus screenshot`: its options, and a picture written from a short scenario.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/window/png_file.h"
#include "app/window/screenshot_command.h"
#include "support/process.h"
#include "support/temp_dir.h"
#include "window_fixture.h"

namespace app::test {

namespace {

namespace fs = std::filesystem;

// Checks the size parser directly, then runs the built program as a child process and judges it by
// exit status, printed text and the picture it leaves. The fixture writes one scenario that passes
// and one that fails into a temporary folder, and builds the command lines from there. Runs that
// must open a window are skipped where none can be opened, while the refusals that come earlier
// are checked everywhere.
struct SizeCase {
    const char* text;
    bool valid;
    int width, height;
};

TEST(ScreenshotSize, TakesWxHWithinTheLimits) {
    // 320 and 3840 are themselves allowed; 319 and 3841 are the first values outside. The
    // eleven-digit width does not fit a 32-bit int and must be refused, not wrapped round into a
    // valid size.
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
        // 7 is below the smallest valid size, so finding it afterwards shows that a refused text
        // left the caller's width alone.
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

class ScreenshotCommand : public ::testing::Test {
  protected:
    ScreenshotCommand() {
        temp_.write("menu.scenario", "start\nwait-until scene MainMenu within 3\n");
        temp_.write("broken.scenario",
                    "start\nwait-until scene MainMenu within 3\nexpect scene Garage\n");
    }
    // The game's command line for a picture of `scenario` at `out`, `more` options after.
    std::vector<std::string> args(const std::string& scenario, const fs::path& out,
                                  const std::vector<std::string>& more = {}) const {
        // The data folder is an option of the program and comes before the command word; the
        // picture's own options follow it. Keeping the data under the temporary folder separates
        // these runs from a player's files.
        std::vector<std::string> words = {OFFROAD_BINARY, "--data-dir", (dir_ / "data").string(),
                                          "screenshot",   "--scenario", (dir_ / scenario).string(),
                                          "--out",        out.string()};
        words.insert(words.end(), more.begin(), more.end());
        return words;
    }
    // Its stdout and stderr together, `environment` changed for it.
    static support::ProcessRun run(const std::vector<std::string>& words,
                                   const std::vector<std::string>& environment = {}) {
        support::ProcessOptions options;
        options.environment = environment;
        // Merged so that a test can search one string for both the "wrote" line and the error
        // messages.
        options.errIntoOut = true;
        return support::runProcess(words, options);
    }
    support::TempDir temp_{"screenshot"};
    // Initialised from the temporary folder, so it has to be declared after it.
    const std::filesystem::path dir_ = temp_.path();
};

TEST_F(ScreenshotCommand, WritesTheLastFrameAtTheAskedSize) {
    // The local variable hides the member function of the same name, hence the explicit this.
    const support::ProcessRun run =
        this->run(args("menu.scenario", dir_ / "menu.png", {"--size", "800x600"}));
    // Has to come before the status check, because a run that finds no display ends with status 1.
    if (run.out.find("cannot open a window") != std::string::npos) GTEST_SKIP() << run.out;
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("wrote " + (dir_ / "menu.png").string() + " (800x600)"),
              std::string::npos)
        << run.out;
    FrameImage image;
    ASSERT_EQ(readPng(dir_ / "menu.png", image), "");
    EXPECT_EQ(image.width, 800);
    EXPECT_EQ(image.height, 600);
}

TEST_F(ScreenshotCommand, RefusesWhatItCannotDo) {
    // One refused run. The text need only occur somewhere in the output.
    struct Case {
        const char* name;
        std::vector<std::string> environment, args;
        int status;
        std::string says;
    };
    // A malformed option ends with status 2, everything else here with 1. In the display row,
    // SDL_VIDEODRIVER=x11 holds SDL to X11, so that no driver that works without a display can
    // take over.
    const Case cases[] = {
        {"bad size",
         {},
         args("menu.scenario", dir_ / "a.png", {"--size", "100x100"}),
         2,
         "offroad-bus screenshot: --size: expected WxH with W and H from 320 to 3840, got "
         "\"100x100\""},
        {"no folder for the picture",
         {},
         args("menu.scenario", dir_ / "none" / "a.png"),
         1,
         "offroad-bus screenshot: cannot write " + (dir_ / "none" / "a.png").string() +
             ": there is no folder " + (dir_ / "none").string()},
        {"a folder in the picture's place",
         {},
         args("menu.scenario", dir_),
         1,
         "offroad-bus screenshot: " + dir_.string() + " is a folder"},
        {"no display",
         {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11"},
         args("menu.scenario", dir_ / "a.png"),
         1,
         "offroad-bus screenshot: cannot open a window: no display"},
        {"a failing scenario",
         {},
         args("broken.scenario", dir_ / "a.png"),
         1,
         "not ok 2 - " + (dir_ / "broken.scenario").string() + ":3 expect scene Garage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const support::ProcessRun run = this->run(c.args, c.environment);
        // Only this row needs a window. The size and folder rows are checked without a display
        // too, so the program must refuse those before it tries to open one.
        if (std::string(c.name) == "a failing scenario" &&
            run.out.find("cannot open a window") != std::string::npos)
            continue;
        EXPECT_EQ(run.status, c.status) << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
        // All rows share the folder, so a picture left behind by one would also fail the rows
        // after it.
        EXPECT_FALSE(fs::exists(dir_ / "a.png"));
    }
}

}  // namespace

}  // namespace app::test
