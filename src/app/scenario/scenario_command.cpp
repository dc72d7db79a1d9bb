/*
 * Connects the `scenario` subcommand to runScenarios: parsing fills a shared Args, and the
 * callback combines it with the global options and stores the exit status.
 */
#include "app/scenario/scenario_command.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

namespace app {

void addScenarioCommand(CLI::App& root, const GlobalOptions& options, int& exitCode) {
    struct Args {
        std::vector<std::filesystem::path> files;
        bool verbose = false;
    };
    // The parser keeps references to these fields after this function returns; the callback's copy
    // of the pointer keeps them alive.
    auto args = std::make_shared<Args>();
    CLI::App* cmd = root.add_subcommand(
        "scenario",
        "run scenario scripts: scripted, windowless runs of the game that check what happens");
    cmd->add_option("FILE", args->files, "scenario files")->required();
    cmd->add_flag("--verbose,-v", args->verbose,
                  "print each command and the game's log as it runs");
    cmd->callback([args, &options, &exitCode] {
        ScenarioOptions scenario;
        scenario.dataDir = options.dataDir;
        scenario.verbose = args->verbose;
        exitCode = runScenarios(args->files, scenario, std::cout, std::cerr);
    });
}

}  // namespace app
