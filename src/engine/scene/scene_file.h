#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/platform/outside_file.h"

namespace engine {

class PreferenceStore;
class Runtime;

// Scene files are read whole; the largest the game ships is under 1 MiB.
inline constexpr FileLimit kSceneFileLimit{64 * kMiB, "scene files"};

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
// The same from text already read; `file` only names it in messages. With `choices`, an
// object marked as a variant is built only when the preferences choose it (scene files in
// docs/architecture.md); without, every object is built, as validation needs.
[[nodiscard]] SceneFileResult parseSceneText(Runtime& runtime, const std::string& text,
                                             const std::filesystem::path& file,
                                             std::string sceneName,
                                             const PreferenceStore* choices = nullptr);

// A scene file read and parsed, never changed afterwards: scenes are built from it again
// without reading or parsing.
class SceneDocument;

struct SceneDocumentRead {
    std::shared_ptr<const SceneDocument> document;
    std::string error;  // "FILE: ..." when document is empty
};

[[nodiscard]] SceneDocumentRead readSceneDocument(const std::filesystem::path& file);
// Builds a scene from a document, all or nothing, like loadSceneFile.
[[nodiscard]] SceneFileResult buildScene(Runtime& runtime, const SceneDocument& document,
                                         std::string sceneName,
                                         const PreferenceStore* choices = nullptr);

// The documents of the scene files a runtime loaded, by file: each is read and parsed once
// per runtime, so loading a level again (a restart, the next level) starts at the build. A
// file that cannot be read or parsed is not kept: the next load tries it again.
class SceneDocumentCache {
  public:
    [[nodiscard]] SceneFileResult load(Runtime& runtime, const std::filesystem::path& file,
                                       std::string sceneName,
                                       const PreferenceStore* choices = nullptr);

  private:
    std::map<std::filesystem::path, std::shared_ptr<const SceneDocument>> documents_;
};

}  // namespace engine
