#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/scene.h"

namespace engine {

class Runtime;

// Objects nested deeper than this (a root object is level 1) refuse the scene.
inline constexpr size_t kMaxSceneDepth = 64;

struct SceneFileResult {
    std::unique_ptr<Scene> scene;  // built but not installed: no callbacks have run
    std::string error;             // "FILE: OBJECT PATH: FIELD: REASON" when scene is empty
};

// Reads a scene file into a scene of `runtime`, all or nothing: any error leaves no object
// behind and says where it is.
[[nodiscard]] SceneFileResult loadSceneFile(Runtime& runtime, const std::filesystem::path& file,
                                            std::string sceneName);
// The same from text already read; `file` only names it in messages.
[[nodiscard]] SceneFileResult parseSceneText(Runtime& runtime, const std::string& text,
                                             const std::filesystem::path& file,
                                             std::string sceneName);

}  // namespace engine
