/*
 * Works out both folders afresh at each call, so a changed environment variable takes effect
 * during the run.
 */
#include "engine/audio/asset_directory.h"

#include <cstdlib>

namespace engine {

std::filesystem::path assetsDirectory() {
    if (const char* dir = std::getenv("OFFROAD_ASSETS"); dir && *dir) return dir;
    return OFFROAD_SOURCE_ASSETS;
}

std::filesystem::path audioDirectory() {
    return assetsDirectory() / "audio";
}

}  // namespace engine
