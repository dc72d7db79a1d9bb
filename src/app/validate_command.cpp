/*
 * Checks scene files by loading them and reports the outcome as text and an exit status.
 * validateScenes takes the scenes it is given, or every .json file in the folder when given none,
 * and returns 1 if anything went wrong. addValidateCommand connects it to the command line. Loaded
 * scenes are reported on `out` and problems on `err`.
 */
#include "app/validate_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <memory>

#include "app/assets.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_aliases.h"
#include "engine/scene/scene_file.h"
#include "game/register_types.h"

namespace app {

int validateScenes(const std::filesystem::path& sceneDirectory,
                   const std::vector<std::string>& names, std::ostream& out, std::ostream& err) {
    // Comes before any scene is loaded, so that the game's types are registered by then.
    game::registerTypes();
    std::vector<std::string> scenes = names;
    if (scenes.empty()) {
        std::error_code ec;
        // A folder that cannot be opened sets `ec` and gives an empty range, so the loop is
        // skipped and the test below reports it. Subfolders are not entered.
        for (const auto& entry : std::filesystem::directory_iterator(sceneDirectory, ec))
            if (entry.path().extension() == ".json") scenes.push_back(entry.path().stem().string());
        if (ec) {
            err << "validate: cannot read the scene folder " << sceneDirectory.string() << ": "
                << ec.message() << "\n";
            return 1;
        }
        if (scenes.empty()) {
            err << "validate: no scene files (*.json) in " << sceneDirectory.string() << "\n";
            return 1;
        }
        // Directory order is unspecified; sorting keeps the report in the same order from run to
        // run.
        std::sort(scenes.begin(), scenes.end());
    }
    int status = 0;
    // Runs even when only some scenes were named. A problem here sets the status but does not stop
    // the scenes from being checked.
    for (const std::string& problem : engine::checkSceneAliases(sceneDirectory)) {
        err << "validate: " << problem << "\n";
        status = 1;
    }
    for (const std::string& name : scenes) {
        // A new runtime for each scene, so objects loaded for one are not there when the next is
        // loaded.
        engine::Runtime runtime({{sceneDirectory}});
        std::filesystem::path file = runtime.scenePath(name);
        if (file.empty()) {
            err << "validate: no scene \"" << name << "\" in " << sceneDirectory.string() << "\n";
            status = 1;
            continue;
        }
        engine::SceneFileResult result = engine::loadSceneFile(runtime, file, name);
        if (result.scene) {
            out << "ok " << name << "\n";
        } else {
            err << result.error << "\n";
            status = 1;
        }
    }
    return status;
}

void addValidateCommand(CLI::App& root, int& exitCode) {
    // The option writes into this list and the callback reads it during command-line parsing,
    // after this function has returned. The callback's copy of the pointer keeps the list alive;
    // `exitCode` is held by reference and must outlive the parse.
    auto names = std::make_shared<std::vector<std::string>>();
    CLI::App* cmd = root.add_subcommand("validate", "check scene files");
    cmd->add_option("SCENE", *names, "scene names (default: every scene)");
    cmd->callback([names, &exitCode] {
        exitCode = validateScenes(sceneDirectory(), *names, std::cout, std::cerr);
    });
}

}  // namespace app
