#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/scenario/step.h"
#include "engine/platform/outside_file.h"

namespace app::scenario {

// The longest scenario the project has is a few KiB; every line becomes a step held at once.
inline constexpr engine::FileLimit kScenarioFileLimit{1 * engine::kMiB, "scenario files"};

// One line of a scenario file that holds a command.
struct ScriptLine {
    int number = 0;
    std::string text;            // without its comment
    std::unique_ptr<Step> step;  // null when the line is malformed
    std::string error;           // why it is malformed
};

// The command lines of a scenario, in order; blank and comment lines are left out.
struct Script {
    std::vector<ScriptLine> lines;
    std::string error;  // the file could not be read
};

// Parses one line's words; returns the step, or sets `error` to what was expected.
[[nodiscard]] std::unique_ptr<Step> parseLine(const std::string& line, std::string& error);
[[nodiscard]] Script parseScript(const std::string& text);
[[nodiscard]] Script readScript(const std::filesystem::path& file);

}  // namespace app::scenario
