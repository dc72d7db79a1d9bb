#include "engine/core/runtime.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/anim/animator_pass.h"
#include "engine/core/builtin_types.h"
#include "engine/core/random_source.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preference_store.h"
#include "engine/reflect/registry.h"
#include "engine/render/guides.h"
#include "engine/scene/scene_file.h"

namespace engine {

namespace {
Runtime* currentRuntime = nullptr;

// The stores every runtime emplaces after its own services, in declaration order.
struct DeclaredStore {
    size_t slot;
    void (*install)(Runtime&);
};
std::vector<DeclaredStore>& declaredStores() {
    static std::vector<DeclaredStore> stores;
    return stores;
}
}  // namespace

Runtime::Runtime(RuntimeConfig config)
    : config_(std::move(config)),
      prefs_(PreferenceStore::inMemory(engine::log())),
      context_([this](RuntimeSystem& system, bool joins) {
          if (joins)
              contextSystems_.push_back(&system);
          else
              std::erase(contextSystems_, &system);
      }),
      kept_(std::make_unique<Scene>("DontDestroyOnLoad")),
      detached_(std::make_unique<Scene>("Detached")),
      active_(std::make_unique<Scene>("Untitled")) {
    registerBuiltinTypes();
    context_.emplace<Input>(*this);
    context_.emplace<Guides>(*this);
    context_.emplace<AnimatorPass>(*this);
    context_.emplace<RandomSource>();
    kept_->loaded_ = true;
    detached_->loaded_ = true;
    active_->loaded_ = true;
    previous_ = currentRuntime;
    currentRuntime = this;
    for (const DeclaredStore& store : declaredStores())
        store.install(*this);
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

Runtime* Runtime::currentOrNull() {
    return currentRuntime;
}

void Runtime::setPrefs(std::unique_ptr<PreferenceStore> store) {
    prefs_ = std::move(store);
}

void Runtime::declareStore(size_t slot, StoreInstaller install) {
    auto& stores = declaredStores();
    for (const DeclaredStore& store : stores)
        if (store.slot == slot) return;
    stores.push_back({slot, install});
    for (Runtime* runtime = currentRuntime; runtime; runtime = runtime->previous_)
        install(*runtime);
}

void Runtime::removeSystem(RuntimeSystem& system) {
    std::erase(systems_, &system);
}

PhysicsWorld& Runtime::physics() {
    if (!physics_) {
        physics_ = std::make_unique<PhysicsWorld>(*this);
        addSystem(*physics_);
    }
    return *physics_;
}

void Runtime::quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    // A snapshot: the callbacks may create or add things.
    std::vector<Ref<Component>> live;
    visitComponents(false, [&live](Component& c) {
        if (c.live_) live.push_back(Ref<Component>(c));
        return false;
    });
    for (const Ref<Component>& ref : live)
        if (Component* c = ref.get()) c->onApplicationQuit();
    prefs_->commit();
}

// ---------------------------------------------------------------------------------------
// The frame. Each phase runs once, in this order.

void Runtime::advanceClock(double unscaledStep) {
    // Whole ticks, so that no sum of frame lengths drifts from the frames it adds up.
    const Ticks step = std::min(toTicks(unscaledStep), toTicks(clock_.maximumDeltaTime));
    if (clock_.timeScale != scaleRead_) {
        scaleRead_ = clock_.timeScale;
        scale_ = asDecimal(scaleRead_);
    }
    const Ticks scaled = scaleTicks(step, scale_);
    clock_.unscaledTicks = addTicks(clock_.unscaledTicks, step);
    clock_.ticks = addTicks(clock_.ticks, scaled);
    clock_.fixedAccumulator = addTicks(clock_.fixedAccumulator, scaled);
    clock_.unscaledDeltaTime = float(toSeconds(step));
    clock_.deltaTime = float(toSeconds(scaled));
    clock_.time = toSeconds(clock_.ticks);
    clock_.unscaledTime = toSeconds(clock_.unscaledTicks);
    ++clock_.frameCount;
    // An exponential average: smooth enough for camera easing, and exact for a fixed step.
    clock_.smoothDeltaTime = clock_.frameCount == 1
                                 ? clock_.deltaTime
                                 : clock_.smoothDeltaTime * 0.8f + clock_.deltaTime * 0.2f;
}

void Runtime::frame(double unscaledStep) {
    if (inFrame_) {
        log().error("Runtime::frame was called from inside a frame; the call is ignored");
        return;
    }
    inFrame_ = true;
    advanceClock(unscaledStep);
    eachSystem([](RuntimeSystem& s) { s.beginFrame(); });

    // 1. A scene load asked for in the previous frame completes.
    completeSceneLoad();

    // 2. Starts of behaviours that became live since the last update phase.
    runPendingStarts();

    // 3. Physics steps: fixedUpdate, the world step (with its trigger callbacks).
    if (clock_.fixedDeltaTime != fixedStepRead_) {
        fixedStepRead_ = clock_.fixedDeltaTime;
        fixedStep_ = toTicks(fixedStepRead_);
    }
    while (fixedStep_ > 0 && clock_.fixedAccumulator >= fixedStep_) {
        clock_.fixedAccumulator -= fixedStep_;
        clock_.inFixedStep = true;
        dispatch<&Component::fixedUpdate, &TypeInfo::fixedUpdateRun>(fixedUpdateList_);
        eachSystem([this](RuntimeSystem& s) { s.physicsStep(clock_.fixedDeltaTime); });
        clock_.inFixedStep = false;
    }

    // 4. Input for the frame.
    eachSystem([](RuntimeSystem& s) { s.input(); });

    // 5. UI events: the taps, drags and answers the window's UI took since the last frame.
    uiEvents_.run();

    // 6. Updates, after the starts of anything made live during physics or by the UI events.
    runPendingStarts();
    dispatch<&Component::update, &TypeInfo::updateRun>(updateList_);

    // 7. Delayed calls that fell due, then sequences whose wait is over.
    invokes_.fireDue(clock_.ticks);
    sequences_.resumeDue(clock_);

    // 8. Animator passes.
    eachSystem([](RuntimeSystem& s) { s.animatorPass(); });

    // 9. Late updates.
    dispatch<&Component::lateUpdate, &TypeInfo::lateUpdateRun>(lateUpdateList_);

    // 10. Drawing.
    eachSystem([](RuntimeSystem& s) { s.render(); });

    // 11. Removal of what was destroyed during the frame.
    removeDestroyed();

    // 12. The preference store commits everything the frame wrote, in one transaction.
    prefs_->commit();
    inFrame_ = false;
}

void Runtime::eachSystem(const std::function<void(RuntimeSystem&)>& pass) {
    // By index: a pass may add a system (the physics world joins on first use) or remove one.
    for (size_t i = 0; i < contextSystems_.size(); ++i)
        pass(*contextSystems_[i]);
    for (size_t i = 0; i < systems_.size(); ++i)
        pass(*systems_[i]);
}

template <void (Component::*Callback)(), auto Run>
void Runtime::dispatch(DispatchList& list) {
    mergePendingInserts();
    // The list and its runs do not change during the pass: new entries wait in
    // pendingInserts_, and entries that stop being live are only flagged.
    const std::vector<DispatchList::Run>& runs = list.runs();
    const size_t runCount = runs.size();
    Component* const* entries = list.data();
    // Each run of entries of one type goes to that type's run function, which calls the
    // callback directly; the pool keeps one type's components together.
    for (size_t r = 0; r < runCount; ++r) {
        const DispatchList::Run& span = runs[r];
        if (const CallbackRun run = span.type->*Run) {
            run(entries + span.begin, span.end - span.begin);
            continue;
        }
        for (size_t i = span.begin; i < span.end; ++i)
            if (Component* c = entries[i]; c->dispatchable_) (c->*Callback)();
    }
}

// ---------------------------------------------------------------------------------------
// Objects and components.

GameObject& Runtime::createObject(std::string name, Transform* parent) {
    Scene& scene =
        parent && parent->gameObject().scene() ? *parent->gameObject().scene() : *active_;
    return createObject(scene, std::move(name), parent);
}

GameObject& Runtime::createObject(Scene& scene, std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& object = *owned;
    object.scene_ = &scene;
    scene.add(std::move(owned));
    const TypeInfo& transformType = typeInfoOf<Transform>();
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
    for (Transform* child : object.transform().children())
        collectSubtree(child->gameObject(), out);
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
    if (component.removed_) return;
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
    if (root.scene_ == kept_.get() || root.scene_ == nullptr) return;
    moveSubtree(root, *kept_);
    // From a scene not yet installed, the object comes alive in the kept scene.
    propagateActivation(root);
}

void Runtime::moveSubtree(GameObject& root, Scene& to) {
    Scene* from = root.scene_;
    if (from == &to || from == nullptr) return;
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    for (GameObject* o : subtree) {
        if (o->scene_ != from) continue;
        to.add(std::move(from->objects_[o->sceneIndex_]));
        o->scene_ = &to;
    }
    from->compact();
}

}  // namespace engine
