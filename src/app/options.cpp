/*
 * Declares the data directory option and works out which folder applies. Parsing fills
 * GlobalOptions, so resolvedDataDir has to be asked afterwards.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <string>

namespace app {

void addDataDirOption(CLI::App& root, GlobalOptions& options) {
    // An empty path would put the saved game in the working directory without saying so.
    const CLI::Validator notEmpty(
        [](std::string& dir) {
            // CLI11 takes an empty string from a validator as acceptance and other text as the
            // error to show.
            return dir.empty() ? std::string(
                                     "a data directory cannot be empty; leave the option "
                                     "out to use the default")
                               : std::string();
        },
        "DIR");
    root.add_option("--data-dir", options.dataDir,
                    "where the saved game and the log live (default: $XDG_DATA_HOME/offroad-bus)")
        ->check(notEmpty);
}

std::filesystem::path resolvedDataDir(const GlobalOptions& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    // A variable set to nothing counts as unset, here and for HOME. XDG_DATA_HOME=/d gives
    // /d/offroad-bus.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "offroad-bus";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "offroad-bus";
    return std::filesystem::current_path() / "offroad-bus-data";
}

}  // namespace app
