/*
 * Builds the command line, runs what it names and turns the outcome into an exit status.
 * Subcommands are given exitCode by reference to leave their status in during root.parse; without
 * a subcommand the game opens in a window.
 */
#include "app/cli.h"

#include <CLI/CLI.hpp>

#include "app/analytics_command.h"
#include "app/options.h"
#include "app/play/play_command.h"
#include "app/prefs_command.h"
#include "app/scenario/scenario_command.h"
#include "app/validate_command.h"
#include "app/window/screenshot_command.h"
#include "app/window/window_play.h"

namespace app {

int runCommandLine(int argc, char** argv) {
    CLI::App root(
        "Offroad Bus: drive a bus through offroad levels, pick up passengers, beat the clock.",
        "offroad-bus");
    root.set_version_flag("--version", std::string("offroad-bus ") + OFFROAD_VERSION);
    GlobalOptions options;
    addDataDirOption(root, options);
    // Subcommands inherit this setting when they are created, so it comes before them. It lets
    // --data-dir also follow a subcommand's name.
    root.fallthrough();

    int exitCode = 0;
    addAnalyticsCommand(root, options, exitCode);
    addPlayCommand(root, options, exitCode);
    addPrefsCommand(root, options, exitCode);
    addScenarioCommand(root, options, exitCode);
    addScreenshotCommand(root, options, exitCode);
    addValidateCommand(root, exitCode);

    try {
        root.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Requests for help or the version arrive here too, and exit returns 0 for them.
        return root.exit(e);
    }
    if (root.get_subcommands().empty()) return playInWindow(options, WindowPlayOptions{});
    return exitCode;
}

}  // namespace app
