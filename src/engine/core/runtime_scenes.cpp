// Scenes of a runtime: loading by name, switching, and the searches over loaded scenes.

#include "engine/core/runtime.h"

#include "engine/core/scene_aliases.h"
#include "engine/prefs/preference_store.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_file.h"

namespace engine {

// Drops the lookup's error text, so an empty path can mean either an unknown name or an aliases
// file that could not be used.
std::filesystem::path findSceneFile(const std::vector<std::filesystem::path>& directories,
                                    std::string_view name) {
    return lookUpSceneFile(directories, name).file;
}

std::filesystem::path Runtime::scenePath(std::string_view name) const {
    return findSceneFile(config_.sceneDirectories, name);
}

namespace {
std::string unknownScene(std::string_view name, const std::string& aliasError) {
    if (!aliasError.empty())
        return "Scene '" + std::string(name) + "' couldn't be loaded: " + aliasError;
    return "Scene '" + std::string(name) +
           "' couldn't be loaded because it is not in the scene folders";
}
}  // namespace

// Checks the name at once but leaves the switch to completeSceneLoad. A bad name is logged here,
// while its callback is only queued, so onFailed never runs inside this call. There is one pending
// name and the last call wins: after loads of A and then B only B is switched to, and if that
// fails both callbacks receive B's error.
void Runtime::loadScene(std::string_view name, SceneLoadFailed onFailed) {
    if (SceneFileLookup found = lookUpSceneFile(config_.sceneDirectories, name);
        found.file.empty()) {
        std::string error = unknownScene(name, found.error);
        log().error(error);
        if (onFailed) loadRequests_.push_back({std::move(onFailed), std::move(error)});
        return;
    }
    pendingScene_ = std::string(name);
    hasPendingScene_ = true;
    // An empty error marks a request that still waits for the switch; completeSceneLoad and
    // replaceActiveScene tell the two kinds apart by it.
    if (onFailed) loadRequests_.push_back({std::move(onFailed), {}});
}

// Returns true when the caller must give up. During a frame or an activation, callbacks of the
// active scene may be on the stack, and replacing it would free the objects they run on.
bool Runtime::refuseSceneSwitch(std::string_view what) {
    if (!inFrame_ && !activatingScene_) return false;
    log().error(std::string(what) +
                " can't switch scenes at once from inside a frame or a scene load; use loadScene");
    return true;
}

std::string Runtime::loadSceneNow(std::string_view name) {
    if (refuseSceneSwitch("loadSceneNow(\"" + std::string(name) + "\")"))
        return "loadSceneNow(\"" + std::string(name) + "\") refused inside a frame; use loadScene";
    return switchScene(name);
}

// Returns an empty string on success. The new scene is built completely before the old one is
// touched, so an unknown name or a failed build leaves the active scene running.
std::string Runtime::switchScene(std::string_view name) {
    SceneFileLookup found = lookUpSceneFile(config_.sceneDirectories, name);
    const std::filesystem::path& file = found.file;
    if (file.empty()) {
        std::string error = unknownScene(name, found.error);
        log().error(error);
        return error;
    }
    if (!sceneDocuments_) sceneDocuments_ = std::make_unique<SceneDocumentCache>();
    // Only the variants the saved choices pick are built; the rest read as removed.
    SceneFileResult result = sceneDocuments_->load(*this, file, std::string(name), prefs_.get());
    if (!result.scene) {
        log().error(result.error);
        return result.error;
    }
    replaceActiveScene(std::move(result.scene));
    return {};
}

void Runtime::completeSceneLoad() {
    // Taken first: the new scene may ask for loads of its own while it starts.
    std::vector<SceneLoadRequest> requests = std::move(loadRequests_);
    // Requests made during the switch below collect in the emptied member and wait for the next
    // call.
    loadRequests_.clear();
    std::string error;
    if (hasPendingScene_) {
        // Cleared before the switch: clearing it afterwards would drop a load that the new scene
        // asks for, and a failed switch does not clear it.
        hasPendingScene_ = false;
        std::string name = std::move(pendingScene_);
        error = switchScene(name);
    }
    // Runs after the switch, so callbacks see its outcome. Requests without any error are dropped
    // silently, as success is not reported.
    for (SceneLoadRequest& request : requests) {
        if (!request.error.empty())
            request.onFailed(request.error);
        else if (!error.empty())
            request.onFailed(error);
    }
}

void Runtime::installScene(std::unique_ptr<Scene> scene) {
    if (refuseSceneSwitch("installScene")) return;
    replaceActiveScene(std::move(scene));
}

void Runtime::replaceActiveScene(std::unique_ptr<Scene> scene) {
    unloadScene(*active_);
    ObjectPool::trim();
    // What the old scene wrote, up to its objects' onDestroy, is saved before the new one starts.
    prefs_->commit();
    // A load asked for by the scene being replaced is superseded; the new scene may ask again.
    hasPendingScene_ = false;
    pendingScene_.clear();
    // Requests that already carry an error stay, since their failure has not been reported yet.
    std::erase_if(loadRequests_, [](const SceneLoadRequest& r) { return r.error.empty(); });
    active_ = std::move(scene);
    // Must precede activateScene, which takes this flag as the parent state of the root objects;
    // with it unset, every object would stay inactive.
    active_->loaded_ = true;
    // Every object gets awake/onEnable in scene order; the starts come after all of them.
    activatingScene_ = true;
    activateScene(*active_);
    activatingScene_ = false;
    runPendingStarts();
}

std::vector<Scene*> Runtime::loadedScenes() const {
    return {kept_.get(), active_.get()};
}

// Stops as soon as visit returns true. The visitor must not add or remove objects or components,
// because the containers are iterated directly.
void Runtime::visitComponents(bool includeInactive,
                              const std::function<bool(Component&)>& visit) const {
    for (Scene* scene : loadedScenes())
        for (const auto& object : scene->objects())
            if (object)
                for (const auto& c : object->components())
                    if (!c->removed_ && (includeInactive || c->isLive()) && visit(*c)) return;
}

// Kept objects are searched before those of the active scene, following loadedScenes. A type
// missing from the registry gives nullptr.
Component* Runtime::findObjectOfType(std::type_index type, bool includeInactive) const {
    const TypeInfo* info = registry().find(type);
    Component* found = nullptr;
    if (info)
        visitComponents(includeInactive, [&](Component& c) {
            if (c.type().isA(*info)) found = &c;
            return found != nullptr;
        });
    return found;
}

std::vector<Component*> Runtime::findObjectsOfType(std::type_index type,
                                                   bool includeInactive) const {
    std::vector<Component*> found;
    const TypeInfo* info = registry().find(type);
    if (info)
        visitComponents(includeInactive, [&](Component& c) {
            if (c.type().isA(*info)) found.push_back(&c);
            return false;
        });
    return found;
}

}  // namespace engine
