#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/dispatch_list.h"
#include "engine/core/game_object.h"
#include "engine/core/invoke_scheduler.h"
#include "engine/core/log.h"
#include "engine/core/run_context.h"
#include "engine/core/runtime_system.h"
#include "engine/core/scene.h"
#include "engine/core/sequence_runner.h"
#include "engine/core/tag_table.h"
#include "engine/core/time.h"
#include "engine/core/ui_event_queue.h"
#include "engine/platform/platform_services.h"

namespace engine {

class AudioSystem;
class Input;
class PhysicsWorld;
class PreferenceStore;
struct TypeInfo;

class SceneDocumentCache;

// The file of scene `name` in the first of `directories` that has it (by its own name or by an
// alias, engine/core/scene_aliases.h), or an empty path. A name
// is a file name, never a path: one with a '/' or a leading '.' is never found.
[[nodiscard]] std::filesystem::path findSceneFile(
    const std::vector<std::filesystem::path>& directories, std::string_view name);

struct RuntimeConfig {
    // Where loadScene looks for NAME.json, first match wins.
    std::vector<std::filesystem::path> sceneDirectories;
    double frameLength = 1.0 / 60.0;  // unscaled length of a frame() without argument
};

// The component runtime: objects, scenes, lifecycle and the frame loop. One runtime is
// current at a time; game code reaches it through Runtime::current().
class Runtime {
  public:
    explicit Runtime(RuntimeConfig config = {});
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    [[nodiscard]] static Runtime& current();
    [[nodiscard]] static Runtime* currentOrNull();

    // One frame of the given unscaled length (capped), in the documented phase order.
    void frame(double unscaledStep);
    void frame() { frame(config_.frameLength); }

    [[nodiscard]] Clock& clock() { return clock_; }
    [[nodiscard]] const Clock& clock() const { return clock_; }
    [[nodiscard]] const RuntimeConfig& config() const { return config_; }
    void setFrameLength(double seconds) { config_.frameLength = seconds; }

    // Objects. A new object joins the active scene (or `parent`'s scene) at the end of its order.
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // An object of `scene`; in a scene not yet installed it gets no callbacks until installScene.
    GameObject& createObject(Scene& scene, std::string name, Transform* parent = nullptr);
    // Marks the object and its children; they are removed at the end of the frame.
    void destroy(GameObject& object);
    void destroy(Component& component);
    // Moves the object's root, with its children, into the scene of kept objects.
    void keepAcrossLoads(GameObject& object);
    // An object that belongs to no scene and that no search finds; lives until the run ends.
    GameObject& createDetachedObject(std::string name);

    // Scenes. loadScene takes effect at the start of the next frame. When the scene stays as
    // it is (an unknown name, a scene file that fails), `onFailed` gets the error logged for it,
    // at that same point of the next frame; a load superseded by another switch reports nothing.
    using SceneLoadFailed = std::function<void(const std::string& error)>;
    void loadScene(std::string_view name, SceneLoadFailed onFailed = {});
    // Loads at once (the first scene of a run); returns the error, or an empty text. Refused
    // inside a frame, where the objects being called would be freed under their callers.
    std::string loadSceneNow(std::string_view name);
    // Replaces the active scene by one built elsewhere (scene files, tests), at once; refused
    // (with an error in the log) inside a frame, like loadSceneNow.
    void installScene(std::unique_ptr<Scene> scene);
    [[nodiscard]] Scene* activeScene() const { return active_.get(); }
    [[nodiscard]] Scene& keptScene() const { return *kept_; }
    // Kept objects first, then the active scene.
    [[nodiscard]] std::vector<Scene*> loadedScenes() const;
    // The file of scene `name`, or an empty path when no scene directory has it.
    [[nodiscard]] std::filesystem::path scenePath(std::string_view name) const;

    // The first live component that is a T (as getComponent<T> decides), kept objects first,
    // then scene order.
    template <class T>
    [[nodiscard]] T* findObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        visitComponents(includeInactive, [&found](Component& c) {
            found = dynamic_cast<T*>(&c);
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        visitComponents(includeInactive, [&found](Component& c) {
            if (T* t = dynamic_cast<T*>(&c)) found.push_back(t);
            return false;
        });
        return found;
    }
    // The same by registered type (and the types registered with it as their base).
    [[nodiscard]] Component* findObjectOfType(std::type_index type, bool includeInactive) const;
    [[nodiscard]] std::vector<Component*> findObjectsOfType(std::type_index type,
                                                            bool includeInactive) const;

    // Services.
    [[nodiscard]] PreferenceStore& prefs() const { return *prefs_; }
    void setPrefs(std::unique_ptr<PreferenceStore> store);
    [[nodiscard]] Log& log() const { return engine::log(); }
    // Systems that are not stores of the context (physics, audio, the window's, tests'): each
    // phase calls them after the context's, in the order they were added.
    void addSystem(RuntimeSystem& system) { systems_.push_back(&system); }
    void removeSystem(RuntimeSystem& system);
    // The stores of this run (docs/architecture.md, "Per-run stores"). The runtime emplaces its
    // own services at construction (Input, Guides, AnimatorPass, RandomSource); every store
    // declared with declareStore follows, in the order of the declarations.
    [[nodiscard]] RunContext& context() { return context_; }
    [[nodiscard]] const RunContext& context() const { return context_; }
    // Declares a store that every runtime holds, made as T(runtime): a kit's registerTypes
    // declares its stores. Each runtime made later emplaces it at construction, and the
    // runtimes running at the declaration emplace it at once; declaring a type again does
    // nothing.
    template <class T>
    static void declareStore() {
        declareStore(contextSlot<T>(), [](Runtime& runtime) {
            if (!runtime.context_.contains<T>()) runtime.context_.emplace<T>(runtime);
        });
    }
    // The physics world, made on first use and stepped as one of the systems.
    [[nodiscard]] PhysicsWorld& physics();
    // The audio (mixer and output), made on first use; defined with the audio code.
    [[nodiscard]] AudioSystem& audio();
    // The frame's keys, axes, touches, mouse and tilt, one of the runtime's own services;
    // defined with the input code.
    [[nodiscard]] Input& input();
    // The device clock, the network, the listener, the application's requests and the captures.
    [[nodiscard]] PlatformServices& platform() { return platform_; }
    [[nodiscard]] const PlatformServices& platform() const { return platform_; }
    [[nodiscard]] DeviceClock& deviceClock() const { return platform_.deviceClock(); }
    [[nodiscard]] NetworkReachability reachability() const { return platform_.reachability(); }
    [[nodiscard]] Listener& listener() { return platform_.listener(); }
    [[nodiscard]] Application& application() { return platform_.application(); }

    // Application.
    void quit();
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

    [[nodiscard]] InvokeScheduler& invokes() { return invokes_; }
    [[nodiscard]] SequenceRunner& sequences() { return sequences_; }
    // The window's UI operations, run in the frame's UI events phase.
    [[nodiscard]] UiEventQueue& uiEvents() { return uiEvents_; }
    [[nodiscard]] size_t dispatchCount() const { return updateList_.size(); }

  private:
    friend class Component;
    friend class GameObject;
    friend class SceneBuilder;
    friend class Transform;

    // Lifecycle: activation, liveness and the per-frame lists.
    void propagateActivation(GameObject& object);
    bool spreadActivation(GameObject& object, bool active);
    void activateScene(Scene& scene);
    void reparented(GameObject& object);
    void awakeComponent(Component& component);
    void becomeLive(Component& component);
    void becomeNotLive(Component& component);
    void refreshLiveness(Component& component);
    void makeDispatchable(Component& component);
    void runPendingStarts();
    void mergePendingInserts();
    void compactLists();
    // `Run` names the TypeInfo member with the type's run function for the same callback.
    template <void (Component::*Callback)(), auto Run>
    void dispatch(DispatchList& list);
    void eachSystem(const std::function<void(RuntimeSystem&)>& pass);
    void attachComponent(GameObject& object, std::unique_ptr<Component> component,
                         const TypeInfo& type);

    // Structural changes.
    [[nodiscard]] bool refuseSceneSwitch(std::string_view what);
    std::string switchScene(std::string_view name);
    void replaceActiveScene(std::unique_ptr<Scene> scene);
    void moveSubtree(GameObject& root, Scene& to);
    void completeSceneLoad();
    void unloadScene(Scene& scene);
    void removeDestroyed();
    void retireObjects(std::span<GameObject* const> objects);
    // The onDestroy of every awoken component of objects[object] on, from its component
    // `component`; tells whether any of them is in the per-frame lists.
    bool destroyAllFrom(std::span<GameObject* const> objects, size_t object, size_t component);
    void collectSubtree(GameObject& object, std::vector<GameObject*>& out) const;
    void advanceClock(double unscaledStep);
    using StoreInstaller = void (*)(Runtime&);
    static void declareStore(size_t slot, StoreInstaller install);
    // Calls `visit` on every component of the loaded scenes that the search may return, in
    // search order, until it returns true.
    void visitComponents(bool includeInactive, const std::function<bool(Component&)>& visit) const;

    RuntimeConfig config_;
    Clock clock_;
    // The time scale and the fixed step as read for the tick counts, read again only when the
    // clock's float changes: reading a float as its decimal is not free.
    float scaleRead_ = 1;
    double scale_ = 1;
    float fixedStepRead_ = 0;
    Ticks fixedStep_ = 0;
    std::unique_ptr<PreferenceStore> prefs_;
    PlatformServices platform_;
    // Each phase calls the context's systems in emplace order, then the added ones.
    std::vector<RuntimeSystem*> contextSystems_;
    std::vector<RuntimeSystem*> systems_;
    // After the lists: a store leaving the frame as the context ends finds them still there.
    RunContext context_;
    InvokeScheduler invokes_;
    SequenceRunner sequences_;
    UiEventQueue uiEvents_;
    TagTable tags_;

    std::unique_ptr<Scene> kept_;
    std::unique_ptr<Scene> detached_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<SceneDocumentCache> sceneDocuments_;  // made at the first scene load
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    // Who asked for a load since the last one completed, in asking order. An empty error
    // means the request rides on the pending load and fails only when that load fails.
    struct SceneLoadRequest {
        SceneLoadFailed onFailed;
        std::string error;
    };
    std::vector<SceneLoadRequest> loadRequests_;

    uint64_t nextOrder_ = 1;
    uint64_t awakenings_ = 0;  // awake calls so far: tells a retirement that nothing woke up
    DispatchList updateList_, lateUpdateList_, fixedUpdateList_;
    std::vector<Ref<Component>> pendingInserts_;
    std::vector<Ref<Component>> pendingStarts_;
    size_t staleEntries_ = 0;
    std::vector<Ref<GameObject>> destroyedObjects_;
    std::vector<Ref<Component>> destroyedComponents_;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    bool activatingScene_ = false;
    Runtime* previous_ = nullptr;
    // Shared, so that this file and the runtime's own need not see the audio code's types.
    std::shared_ptr<AudioSystem> audio_;
    // Declared last: released first, once the destructor has unloaded every collider.
    std::unique_ptr<PhysicsWorld> physics_;
};

}  // namespace engine
