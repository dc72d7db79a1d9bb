/*
 * Registers the play subcommand and, once the command line is parsed, starts either the window or
 * the headless run. The options fill one shared PlayFlags, and the callback checks their
 * combination, copies them into the options of the chosen mode and stores the exit code.
 * Combinations that can't work end with code 2 before anything is started.
 */
#include "app/play/play_command.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "app/assets.h"
#include "app/play/headless_play.h"
#include "app/window/window_play.h"

namespace app {

namespace {

// The window's options are filled in place, except for vsync, whose flag is negative and is turned
// round in the callback.
struct PlayFlags {
    bool headless = false;
    bool autopilot = false;
    std::vector<int> levels;
    bool verbose = false;
    WindowPlayOptions window;
    bool noVsync = false;
};

}  // namespace

// Takes the options by value and fills in only the two directories, so the caller's other settings
// go through as they are.
int playInWindow(const GlobalOptions& options, WindowPlayOptions window) {
    window.play.sceneDirectory = sceneDirectory();
    window.play.dataDir = resolvedDataDir(options);
    return playWindowed(window, std::cout, std::cerr);
}

void addPlayCommand(CLI::App& root, const GlobalOptions& options, int& exitCode) {
    // Parsing happens after this function has returned, and both the options and the callback use
    // these fields then. The callback's copy of the pointer keeps them alive; `options` and
    // `exitCode` are held by reference and must outlive the parse.
    auto flags = std::make_shared<PlayFlags>();
    CLI::App* cmd = root.add_subcommand(
        "play", "play the game in a window (the same as no command), or with no window");
    cmd->add_flag("--headless", flags->headless, "run with no window");
    cmd->add_flag("--autopilot", flags->autopilot,
                  "with --headless: play the whole game in one run: through the menu's buttons "
                  "to each level in turn, the autopilot driving its route, until the "
                  "game-complete panel");
    cmd->add_option("--level", flags->levels,
                    "with --headless: play only this level, by its number 1, 2, ... "
                    "(repeatable, played in the order given); a level the save keeps locked is "
                    "unlocked before the run (its \"Levels\" key stored), unless the level "
                    "before it is played just before it");
    cmd->add_flag("--verbose", flags->verbose, "echo the game's log, not only its errors");
    // Measuring the window: hidden from the help.
    cmd->add_option("--frames", flags->window.frames, "stop after N drawn frames")->group("");
    cmd->add_flag("--until-menu", flags->window.untilMenu,
                  "stop after the first frame drawn with the menu up")
        ->group("");
    // Levels count from 1 here, so the check refuses 0 and negative numbers during parsing.
    cmd->add_option("--drive-level", flags->window.driveLevel,
                    "start in level N with the autopilot driving")
        ->check(CLI::PositiveNumber)
        ->group("");
    cmd->add_flag("--stats", flags->window.stats, "print the frame times at the end")->group("");
    cmd->add_flag("--no-vsync", flags->noVsync, "draw as fast as possible")->group("");
    cmd->callback([flags, &options, &exitCode] {
        // Without --headless, either of the two headless options is refused, not ignored, so
        // nobody gets a window while expecting an automatic run.
        if (!flags->headless) {
            if (flags->autopilot || !flags->levels.empty()) {
                std::cerr << "offroad-bus play: --autopilot and --level play with no window; add "
                             "--headless\n";
                exitCode = 2;
                return;
            }
            WindowPlayOptions window = flags->window;
            window.vsync = !flags->noVsync;
            window.play.verbose = flags->verbose;
            exitCode = playInWindow(options, window);
            return;
        }
        // --level doesn't imply the autopilot: `--headless --level 3` stops here with code 2,
        // while `--headless --autopilot --level 3` runs.
        if (!flags->autopilot) {
            std::cerr << "offroad-bus play --headless: with no window nobody can drive; add "
                         "--autopilot\n";
            exitCode = 2;
            return;
        }
        HeadlessPlayOptions play;
        play.sceneDirectory = sceneDirectory();
        // The data directory is passed on as given, whereas playInWindow resolves it first.
        play.dataDir = options.dataDir;
        // An empty list stands for the whole game, as the help of --autopilot describes.
        play.levels = flags->levels;
        play.verbose = flags->verbose;
        exitCode = playHeadless(play, std::cout, std::cerr);
    });
}

}  // namespace app
