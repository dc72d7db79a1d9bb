#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace app {

// Adds `validate [SCENE...]`: loads each named scene (every scene when none is named) and
// prints "ok NAME" or the file's error; exits 1 when any scene is refused.
void addValidateCommand(CLI::App& root, int& exitCode);

[[nodiscard]] int validateScenes(const std::filesystem::path& sceneDirectory,
                                 const std::vector<std::string>& names, std::ostream& out,
                                 std::ostream& err);

}  // namespace app
