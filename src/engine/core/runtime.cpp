#include "engine/core/runtime.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/builtin_types.h"
#include "engine/prefs/preference_store.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_file.h"

namespace engine {

namespace {
Runtime* currentRuntime = nullptr;
}

Runtime::Runtime(RuntimeConfig config)
    : config_(std::move(config)),
      prefs_(PreferenceStore::inMemory(engine::log())),
      kept_(std::make_unique<Scene>("DontDestroyOnLoad")),
      detached_(std::make_unique<Scene>("Detached")),
      active_(std::make_unique<Scene>("Untitled")) {
    registerBuiltinTypes();
    kept_->loaded_ = true;
    detached_->loaded_ = true;
    active_->loaded_ = true;
    previous_ = currentRuntime;
    currentRuntime = this;
}

Runtime::~Runtime() {
    unloadScene(*active_);
    unloadScene(*kept_);
    unloadScene(*detached_);
    currentRuntime = previous_;
}

Runtime& Runtime::current() {
    if (!currentRuntime) {
        std::fprintf(stderr, "fatal: no runtime is running\n");
        std::abort();
    }
    return *currentRuntime;
}

Runtime* Runtime::currentOrNull() { return currentRuntime; }

void Runtime::setPrefs(std::unique_ptr<PreferenceStore> store) { prefs_ = std::move(store); }

void Runtime::removeSystem(RuntimeSystem& system) { std::erase(systems_, &system); }

void Runtime::quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    for (Scene* scene : loadedScenes())
        for (const auto& object : scene->objects())
            for (const auto& c : object->components())
                if (c->live_) c->onApplicationQuit();
}

// ---------------------------------------------------------------------------------------
// The frame. Each phase runs once, in this order.

void Runtime::advanceClock(double unscaledStep) {
    float step = std::min(float(unscaledStep), clock_.maximumDeltaTime);
    if (step < 0) step = 0;
    clock_.unscaledDeltaTime = step;
    clock_.deltaTime = step * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += step;
    ++clock_.frameCount;
    // An exponential average: smooth enough for camera easing, and exact for a fixed step.
    clock_.smoothDeltaTime = clock_.frameCount == 1
                                 ? clock_.deltaTime
                                 : clock_.smoothDeltaTime * 0.8f + clock_.deltaTime * 0.2f;
}

void Runtime::frame(double unscaledStep) {
    advanceClock(unscaledStep);

    // 1. A scene load asked for in the previous frame completes.
    completeSceneLoad();

    // 2. Starts of behaviours that became live since the last update phase.
    runPendingStarts();

    // 3. Physics steps: fixedUpdate, the world step (with its trigger callbacks).
    clock_.fixedAccumulator += clock_.deltaTime;
    while (clock_.fixedDeltaTime > 0 && clock_.fixedAccumulator >= clock_.fixedDeltaTime) {
        clock_.fixedAccumulator -= clock_.fixedDeltaTime;
        clock_.inFixedStep = true;
        dispatch<&Component::fixedUpdate>(fixedUpdateList_);
        for (RuntimeSystem* s : systems_) s->physicsStep(clock_.fixedDeltaTime);
        clock_.inFixedStep = false;
    }

    // 4. Input for the frame.
    for (RuntimeSystem* s : systems_) s->input();

    // 5. Updates, after the starts of anything made live during physics.
    runPendingStarts();
    dispatch<&Component::update>(updateList_);

    // 6. Delayed calls that fell due, then sequences whose wait is over.
    invokes_.fireDue(clock_.time);
    sequences_.resumeDue(clock_);

    // 7. Animator passes.
    for (RuntimeSystem* s : systems_) s->animatorPass();

    // 8. Late updates.
    dispatch<&Component::lateUpdate>(lateUpdateList_);

    // 9. Drawing.
    for (RuntimeSystem* s : systems_) s->render();

    // 10. Removal of what was destroyed during the frame.
    removeDestroyed();
}

template <void (Component::*Callback)()>
void Runtime::dispatch(std::vector<Component*>& list) {
    mergePendingInserts();
    // The list does not change during the pass: new entries wait in pendingInserts_, and
    // entries that stop being live are only flagged.
    const size_t count = list.size();
    Component* const* entries = list.data();
    for (size_t i = 0; i < count; ++i) {
        Component* c = entries[i];
        if (c->dispatchable_) (c->*Callback)();
    }
}

// ---------------------------------------------------------------------------------------
// Objects and components.

GameObject& Runtime::createObject(std::string name, Transform* parent) {
    Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : *active_;
    return createObject(scene, std::move(name), parent);
}

GameObject& Runtime::createObject(Scene& scene, std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& object = *owned;
    object.scene_ = &scene;
    scene.objects_.push_back(std::move(owned));
    const TypeInfo& transformType = typeInfoOf(typeid(Transform));
    attachComponent(object, transformType.create(), transformType);
    object.transform_ = static_cast<Transform*>(object.components_.front().get());
    if (parent) object.transform_->setParent(parent);
    propagateActivation(object);
    return object;
}

GameObject& Runtime::createDetachedObject(std::string name) {
    return createObject(*detached_, std::move(name));
}

void Runtime::attachComponent(GameObject& object, std::unique_ptr<Component> component,
                              const TypeInfo& type) {
    Component& c = *component;
    c.object_ = &object;
    c.type_ = &type;
    c.order_ = nextOrder_++;
    object.components_.push_back(std::move(component));
    if (object.activeInHierarchy_) {
        awakeComponent(c);
        refreshLiveness(c);
    }
}

void Runtime::collectSubtree(GameObject& object, std::vector<GameObject*>& out) const {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) collectSubtree(child->gameObject(), out);
}

void Runtime::destroy(GameObject& object) {
    if (object.markedForDestroy_) return;
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        o->markedForDestroy_ = true;
        for (const auto& c : o->components_) {
            invokes_.cancelAll(*c);
            sequences_.stopAll(*c);
        }
    }
    destroyedObjects_.push_back(Ref<GameObject>(object));
}

void Runtime::destroy(Component& component) {
    if (&component == &component.gameObject().transform()) {
        log().error("Destroying the Transform of \"" + component.gameObject().name() +
                    "\" is not allowed; destroy the object instead");
        return;
    }
    invokes_.cancelAll(component);
    sequences_.stopAll(component);
    destroyedComponents_.push_back(Ref<Component>(component));
}

void Runtime::keepAcrossLoads(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    Scene* from = root.scene_;
    if (from == kept_.get() || from == nullptr) return;
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    for (GameObject* o : subtree) {
        auto it = std::find_if(from->objects_.begin(), from->objects_.end(),
                               [o](const auto& p) { return p.get() == o; });
        if (it == from->objects_.end()) continue;
        kept_->objects_.push_back(std::move(*it));
        from->objects_.erase(it);
        o->scene_ = kept_.get();
    }
}

void Runtime::retireObjects(std::vector<GameObject*>& objects) {
    // Every live component gets onDisable, then every created one onDestroy; only then is
    // memory released, so callbacks may still look at their neighbours.
    for (GameObject* o : objects) {
        for (const auto& c : o->components_) {
            invokes_.cancelAll(*c);
            sequences_.stopAll(*c);
            if (c->live_) becomeNotLive(*c);
            c->removed_ = true;
        }
        o->activeInHierarchy_ = false;
    }
    for (GameObject* o : objects)
        for (const auto& c : o->components_)
            if (c->awoken_) c->onDestroy();
    compactLists();
}

void Runtime::removeDestroyed() {
    while (!destroyedObjects_.empty() || !destroyedComponents_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroyedComponents_);
        for (const Ref<Component>& ref : components) {
            Component* c = ref.get();
            if (!c || c->removed_) continue;
            if (c->live_) becomeNotLive(*c);
            c->removed_ = true;
            if (c->awoken_) c->onDestroy();
            compactLists();
            auto& list = c->gameObject().components_;
            std::erase_if(list, [c](const auto& p) { return p.get() == c; });
        }

        std::vector<Ref<GameObject>> roots;
        roots.swap(destroyedObjects_);
        for (const Ref<GameObject>& ref : roots) {
            GameObject* root = ref.get();
            if (!root) continue;
            std::vector<GameObject*> subtree;
            collectSubtree(*root, subtree);
            retireObjects(subtree);
            root->transform().setParent(nullptr);
            Scene* scene = root->scene_;
            // Children first, so no destructor sees a freed parent.
            for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
                GameObject* o = *it;
                std::erase_if(scene->objects_, [o](const auto& p) { return p.get() == o; });
            }
        }
    }
}

void Runtime::unloadScene(Scene& scene) {
    std::vector<GameObject*> objects;
    for (const auto& o : scene.objects_) objects.push_back(o.get());
    retireObjects(objects);
    for (GameObject* o : objects) o->transform().children_.clear();
    scene.objects_.clear();
}

// ---------------------------------------------------------------------------------------
// Scenes.

std::filesystem::path Runtime::scenePath(std::string_view name) const {
    // A name is a file name, never a path: "../x" must not reach outside the scene folders.
    if (name.empty() || name.find('/') != std::string_view::npos || name.front() == '.') return {};
    for (const auto& dir : config_.sceneDirectories) {
        std::filesystem::path file = dir / (std::string(name) + ".json");
        if (std::filesystem::is_regular_file(file)) return file;
    }
    return {};
}

namespace {
std::string unknownScene(std::string_view name) {
    return "Scene '" + std::string(name) +
           "' couldn't be loaded because it is not in the scene folders";
}
}  // namespace

void Runtime::loadScene(std::string_view name) {
    if (scenePath(name).empty()) {
        log().error(unknownScene(name));
        return;
    }
    pendingScene_ = std::string(name);
    hasPendingScene_ = true;
}

std::string Runtime::loadSceneNow(std::string_view name) {
    std::filesystem::path file = scenePath(name);
    if (file.empty()) {
        std::string error = unknownScene(name);
        log().error(error);
        return error;
    }
    SceneFileResult result = loadSceneFile(*this, file, std::string(name));
    if (!result.scene) {
        log().error(result.error);
        return result.error;
    }
    installScene(std::move(result.scene));
    return {};
}

void Runtime::completeSceneLoad() {
    if (!hasPendingScene_) return;
    hasPendingScene_ = false;
    std::string name = std::move(pendingScene_);
    (void)loadSceneNow(name);
}

void Runtime::installScene(std::unique_ptr<Scene> scene) {
    unloadScene(*active_);
    active_ = std::move(scene);
    active_->loaded_ = true;
    // Every object gets awake/onEnable in scene order; the starts come after all of them.
    std::vector<GameObject*> roots = active_->roots();
    for (GameObject* root : roots) propagateActivation(*root);
    runPendingStarts();
}

std::vector<Scene*> Runtime::loadedScenes() const { return {kept_.get(), active_.get()}; }

Component* Runtime::findObjectOfType(std::type_index type, bool includeInactive) const {
    const TypeInfo* info = registry().find(type);
    if (!info) return nullptr;
    for (Scene* scene : loadedScenes())
        for (const auto& object : scene->objects())
            for (const auto& c : object->components())
                if (c->type().isA(*info) && !c->removed_ &&
                    (includeInactive || (object->activeInHierarchy() && c->enabled())))
                    return c.get();
    return nullptr;
}

std::vector<Component*> Runtime::findObjectsOfType(std::type_index type,
                                                   bool includeInactive) const {
    std::vector<Component*> found;
    const TypeInfo* info = registry().find(type);
    if (!info) return found;
    for (Scene* scene : loadedScenes())
        for (const auto& object : scene->objects())
            for (const auto& c : object->components())
                if (c->type().isA(*info) && !c->removed_ &&
                    (includeInactive || (object->activeInHierarchy() && c->enabled())))
                    found.push_back(c.get());
    return found;
}

}  // namespace engine
