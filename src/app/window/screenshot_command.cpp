/*
 * Implements the screenshot subcommand: it plays a scenario in a window and saves the final state
 * as a PNG. The command's callback checks the size and fills ScreenshotOptions, then
 * takeScreenshot opens a session, hooks it into the scenario run and writes the picture the finish
 * hook captured. A bad size sets exit code 2, a failure later on gives 1, and success gives 0.
 */
#include "app/window/screenshot_command.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>
#include <memory>

#include "app/scenario/scenario_command.h"
#include "app/scenario/scenario_run.h"
#include "app/window/frame_drawing.h"
#include "app/window/png_file.h"
#include "app/window/window_session.h"

namespace app {

// Returns an empty string on success and the message otherwise; width and height change just when
// both numbers are good.
std::string parseWindowSize(const std::string& text, int& width, int& height) {
    const std::string expected = fmt::format("expected WxH with W and H from {} to {}, got \"{}\"",
                                             kSmallestSide, kLargestSide, text);
    // Splits at the first x. In "1280x720x2" the second part is "720x2", where parsing stops at
    // the x and the end check refuses it.
    const size_t x = text.find('x');
    if (x == std::string::npos) return expected;
    auto whole = [](std::string_view part, int& value) {
        // Five characters at most, so the value cannot overflow an int.
        if (part.empty() || part.size() > 5) return false;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        return ec == std::errc() && end == part.data() + part.size() && value >= kSmallestSide &&
               value <= kLargestSide;
    };
    int w = 0, h = 0;
    if (!whole(std::string_view(text).substr(0, x), w) ||
        !whole(std::string_view(text).substr(x + 1), h))
        return expected;
    width = w;
    height = h;
    return {};
}

int takeScreenshot(const ScreenshotOptions& options, std::ostream& out, std::ostream& err) {
    // Checked before the scenario plays, so a bad path is reported at once and not after the whole
    // run.
    if (std::string why = unwritableReason(options.out); !why.empty()) {
        err << "offroad-bus screenshot: " << why << "\n";
        return 1;
    }
    WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.visible = options.show;
    // Frames come as fast as they are drawn; nobody watches them at the display's pace.
    window.vsync = false;
    std::unique_ptr<WindowSession> session;
    if (std::string why = WindowSession::open(window, session); !why.empty()) {
        err << "offroad-bus screenshot: " << why << "\n";
        return 1;
    }

    FrameImage picture;
    std::string nothingDrawn;
    ScenarioOptions scenario;
    scenario.dataDir = options.dataDir;
    // A shown window is watched; a hidden one shows only its last frame.
    const FrameDrawing drawing = options.show ? FrameDrawing::Every : FrameDrawing::PointedAt;
    // The hooks hold references to locals of this function, which works because runScenarios is
    // called, and done with them, before it returns.
    scenario.prepare = [&session, drawing](scenario::ScenarioRun& run) {
        playInWindow(run, *session, drawing);
    };
    // The last frame's state drawn once more: what the window showed when the scenario ended.
    scenario.finish = [&](scenario::ScenarioRun& run) {
        // The hook returns nothing, so the reason is carried out in nothingDrawn and reported
        // after the run.
        if (!run.runtime()) {
            nothingDrawn = "the scenario never started the game, so nothing was drawn";
            return;
        }
        // The draw has to come right before the read: swapping buffers leaves the back buffer's
        // contents undefined, so an earlier frame cannot be relied on.
        session->draw(*run.runtime());
        picture = session->window().readBackBuffer();
    };
    // A failed scenario ends here, before writePng, so no PNG is written for it even if the finish
    // hook captured a picture.
    if (runScenarios({options.scenario}, scenario, out, err) != 0) {
        err << "offroad-bus screenshot: " << options.scenario.string()
            << " failed, so no picture was written\n";
        return 1;
    }
    if (!nothingDrawn.empty()) {
        err << "offroad-bus screenshot: " << options.scenario.string() << ": " << nothingDrawn
            << "\n";
        return 1;
    }
    if (std::string why = writePng(options.out, picture); !why.empty()) {
        err << "offroad-bus screenshot: " << why << "\n";
        return 1;
    }
    out << fmt::format("wrote {} ({}x{})\n", options.out.string(), picture.width, picture.height);
    return 0;
}

void addScreenshotCommand(CLI::App& root, const GlobalOptions& options, int& exitCode) {
    struct Args {
        std::filesystem::path scenario;
        std::filesystem::path out;
        std::string size = "1280x720";
        bool show = false;
    };
    // Shared because the parser writes into these fields and runs the callback after this function
    // has returned; the callback's copy keeps them alive. options and exitCode are held by
    // reference and must outlive the parsing.
    auto args = std::make_shared<Args>();
    CLI::App* cmd = root.add_subcommand(
        "screenshot",
        "play a scenario in a window, its taps and drags acting on what is drawn, and save the "
        "last frame as a PNG");
    cmd->add_option("--scenario", args->scenario, "the scenario file to play")->required();
    cmd->add_option("--out", args->out, "the PNG file to write")->required();
    cmd->add_option("--size", args->size, "the window's size in pixels, WxH (default 1280x720)");
    cmd->add_flag("--show", args->show, "show the window while the scenario plays");
    cmd->callback([args, &options, &exitCode] {
        ScreenshotOptions shot;
        if (std::string why = parseWindowSize(args->size, shot.width, shot.height); !why.empty()) {
            std::cerr << "offroad-bus screenshot: --size: " << why << "\n";
            exitCode = 2;
            return;
        }
        shot.scenario = args->scenario;
        shot.out = args->out;
        shot.show = args->show;
        // Read inside the callback, when the global options have been parsed, and not while the
        // command is being registered.
        shot.dataDir = options.dataDir;
        exitCode = takeScreenshot(shot, std::cout, std::cerr);
    });
}

}  // namespace app
