/*
 * Picks the assets folder from the environment, else from a build-time path.
 */
#include "app/assets.h"

#include <cstdlib>

namespace app {

std::filesystem::path assetsDirectory() {
    if (const char* dir = std::getenv("OFFROAD_ASSETS"); dir && *dir) return dir;
    return OFFROAD_SOURCE_ASSETS;
}

}  // namespace app
