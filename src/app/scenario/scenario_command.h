#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <vector>

#include "app/options.h"

namespace CLI {
class App;
}

namespace app {

namespace scenario {
class ScenarioRun;
}

struct ScenarioOptions {
    // Shared by every file when set; else each file runs on a fresh temporary data directory.
    std::filesystem::path dataDir;
    // Echoes each command and the game's log lines, as "# " lines, while the files run.
    bool verbose = false;
    // Called with each file's run before its first line (a window puts in its pointer and
    // frame hooks) and after its last line, however the file ended (a screenshot is read).
    std::function<void(scenario::ScenarioRun&)> prepare;
    std::function<void(scenario::ScenarioRun&)> finish;
};

// Adds `scenario FILE... [--verbose]`; when it runs, it stores its exit status in `exitCode`.
void addScenarioCommand(CLI::App& root, const GlobalOptions& options, int& exitCode);

// Runs scenario files one after another, each in a fresh run of the game with no window. Writes
// the report to `out` and problems outside any file to `err`; returns 0 when every test passed,
// else 1.
[[nodiscard]] int runScenarios(const std::vector<std::filesystem::path>& files,
                               const ScenarioOptions& options, std::ostream& out,
                               std::ostream& err);

}  // namespace app
