/*
 * Turns a scene name into a file by searching folders in order, trying a scene file of that name
 * first and the folder's aliases second. The aliases file is parsed anew on each lookup that gets
 * that far, and nothing is cached. The same parser serves the check function, which returns every
 * problem, while a lookup reports just the first.
 */
#include "engine/core/scene_aliases.h"

#include <map>
#include <sstream>

#include "engine/platform/outside_file.h"

namespace engine {

namespace {

bool isSceneName(std::string_view name) {
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
           name.find(' ') == std::string_view::npos && name.find('\t') == std::string_view::npos;
}

// Strips '\r' too, because getline leaves it at the end of lines that finish with "\r\n".
std::string trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// The error_code overload keeps a file system error from throwing; such a path simply counts as
// having no scene file.
std::filesystem::path sceneFileIn(const std::filesystem::path& dir, std::string_view name) {
    std::error_code ec;
    std::filesystem::path file = dir / (std::string(name) + ".json");
    return std::filesystem::is_regular_file(file, ec) ? file : std::filesystem::path{};
}

struct Aliases {
    std::map<std::string, std::string, std::less<>> targets;
    std::vector<std::string> errors;
};

// Carries on after a bad line so that all problems are collected; a line with a problem adds no
// target. A folder without the file yields neither targets nor errors.
Aliases readAliases(const std::filesystem::path& dir) {
    Aliases aliases;
    const std::filesystem::path file = dir / kSceneAliasesFile;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return aliases;
    OutsideFile read = readOutsideFile(file, kSceneAliasesLimit);
    if (!read.problem.empty()) {
        aliases.errors.push_back(file.string() + ": " + read.problem);
        return aliases;
    }
    std::istringstream in(std::move(read.bytes));
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string place = file.string() + ":" + std::to_string(number) + ": ";
        // Without a '#', find gives npos and substr keeps the whole line. "menu = Main # first" is
        // cut to "menu = Main".
        const std::string text = trimmed(std::string_view(line).substr(0, line.find('#')));
        if (text.empty()) continue;
        const size_t equals = text.find('=');
        const std::string alias = trimmed(std::string_view(text).substr(0, equals));
        const std::string scene =
            equals == std::string::npos ? "" : trimmed(std::string_view(text).substr(equals + 1));
        // The order of these tests matters: both names are known to be plain before they are used
        // to build paths in this folder.
        if (equals == std::string::npos || !isSceneName(alias) || !isSceneName(scene)) {
            aliases.errors.push_back(place + "expected ALIAS = SCENE, two scene names, not \"" +
                                     text + "\"");
        } else if (aliases.targets.count(alias)) {
            aliases.errors.push_back(place + "alias \"" + alias + "\" is given twice");
        } else if (!sceneFileIn(dir, alias).empty()) {
            aliases.errors.push_back(place + "alias \"" + alias + "\" is also a scene file here");
        } else if (sceneFileIn(dir, scene).empty()) {
            aliases.errors.push_back(place + "alias \"" + alias + "\" names scene \"" + scene +
                                     "\", which is not a scene file here");
        } else {
            aliases.targets.emplace(alias, scene);
        }
    }
    return aliases;
}

}  // namespace

// A folder's own scene file wins over its aliases, and an earlier folder wins over a later one.
SceneFileLookup lookUpSceneFile(const std::vector<std::filesystem::path>& directories,
                                std::string_view name) {
    // "../x" must not reach outside the scene folders.
    if (name.empty() || name.find('/') != std::string_view::npos || name.front() == '.') return {};
    for (const auto& dir : directories) {
        if (std::filesystem::path file = sceneFileIn(dir, name); !file.empty()) return {file, {}};
        Aliases aliases = readAliases(dir);
        // Any error in the file ends the search, even if the wanted alias is on a good line or a
        // later folder has the scene. A folder that holds the scene file directly never gets here,
        // so its aliases file cannot block that load.
        if (!aliases.errors.empty()) return {{}, aliases.errors.front()};
        if (auto it = aliases.targets.find(name); it != aliases.targets.end())
            return {sceneFileIn(dir, it->second), {}};
    }
    return {};
}

std::vector<std::string> checkSceneAliases(const std::filesystem::path& directory) {
    return readAliases(directory).errors;
}

}  // namespace engine
