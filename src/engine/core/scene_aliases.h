#pragma once

// Second names of scenes. A scene folder may hold a file `aliases.txt` whose lines read
// `ALIAS = SCENE`: loading ALIAS from that folder loads SCENE.json of the same folder. Blank
// lines and text after '#' are ignored. An alias is not a chain: SCENE must be a scene file of
// the folder, and ALIAS must not be one.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/outside_file.h"

namespace engine {

inline constexpr const char* kSceneAliasesFile = "aliases.txt";
// A few lines of ALIAS = SCENE.
inline constexpr FileLimit kSceneAliasesLimit{1 * kMiB, "scene alias files"};

struct SceneFileLookup {
    std::filesystem::path file;  // empty when the name is not found or the aliases are bad
    std::string error;           // why a folder's aliases file could not be used
};

// The file of scene `name` in the first of `directories` that has it, directly or by an alias.
[[nodiscard]] SceneFileLookup lookUpSceneFile(const std::vector<std::filesystem::path>& directories,
                                              std::string_view name);

// Every problem of the aliases file in `directory` (none when it has no such file).
[[nodiscard]] std::vector<std::string> checkSceneAliases(const std::filesystem::path& directory);

}  // namespace engine
