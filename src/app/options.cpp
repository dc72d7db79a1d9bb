#include "app/options.h"

#include <cstdlib>

namespace app {

std::filesystem::path resolvedDataDir(const GlobalOptions& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "offroad-bus";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "offroad-bus";
    return std::filesystem::current_path() / "offroad-bus-data";
}

}  // namespace app
