#include "app/play/play_command.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "app/assets.h"
#include "app/play/headless_play.h"

namespace app {

namespace {

struct PlayFlags {
    bool headless = false;
    bool autopilot = false;
    std::vector<int> levels;
    bool verbose = false;
};

}  // namespace

void addPlayCommand(CLI::App& root, const GlobalOptions& options, int& exitCode) {
    auto flags = std::make_shared<PlayFlags>();
    CLI::App* cmd = root.add_subcommand("play", "play the levels");
    cmd->add_flag("--headless", flags->headless, "run with no window");
    cmd->add_flag("--autopilot", flags->autopilot,
                  "play the whole game in one run: through the menu's buttons to each level in "
                  "turn, the autopilot driving its route, until the game-complete panel");
    cmd->add_option("--level", flags->levels,
                    "play only this level, by its number 1, 2, ... (repeatable, played in the "
                    "order given); a level the save keeps locked is unlocked before the run "
                    "(its \"Levels\" key stored), unless the level before it is played just "
                    "before it");
    cmd->add_flag("--verbose", flags->verbose, "echo the game's log, not only its errors");
    cmd->callback([flags, &options, &exitCode] {
        if (!flags->headless) {
            std::cerr << "offroad-bus play: playing in a window is not available yet; use "
                         "play --headless --autopilot\n";
            exitCode = 2;
            return;
        }
        if (!flags->autopilot) {
            std::cerr << "offroad-bus play --headless: with no window nobody can drive; add "
                         "--autopilot\n";
            exitCode = 2;
            return;
        }
        HeadlessPlayOptions play;
        play.sceneDirectory = sceneDirectory();
        play.dataDir = options.dataDir;
        play.levels = flags->levels;
        play.verbose = flags->verbose;
        exitCode = playHeadless(play, std::cout, std::cerr);
    });
}

}  // namespace app
