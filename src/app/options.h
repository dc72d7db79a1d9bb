#pragma once

#include <filesystem>

namespace CLI {
class App;
}

namespace app {

// Options shared by every subcommand.
struct GlobalOptions {
    std::filesystem::path dataDir;  // empty until parsed; see resolvedDataDir()
};

// Adds --data-dir to `root`, refusing an empty directory.
void addDataDirOption(CLI::App& root, GlobalOptions& options);

// --data-dir when given, else $XDG_DATA_HOME/offroad-bus, else ~/.local/share/offroad-bus.
[[nodiscard]] std::filesystem::path resolvedDataDir(const GlobalOptions& options);

// Name of the preference store file inside the data directory.
inline constexpr const char* kPrefsFileName = "prefs.sqlite";
inline constexpr const char* kLogFileName = "offroad-bus.log";

}  // namespace app
