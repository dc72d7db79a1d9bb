// The lifecycle rules: when components are created, become live, start, and stop being live.

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/reflect/registry.h"

namespace engine {

namespace {

// A root has no parent to ask, so its scene's loaded flag stands in: roots of a scene that isn't
// loaded, or with no scene, count as inactive.
bool parentActive(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    return parent ? parent->gameObject().activeInHierarchy()
                  : (object.scene() && object.scene()->isLoaded());
}

}  // namespace

// Recomputes the state from the object's own flag and its parent, then goes down the subtree,
// parents before children, even where this object's state did not change. When spreadActivation
// returns false the children are left alone, since the nested call that flipped the object has
// gone through them itself.
void Runtime::propagateActivation(GameObject& object) {
    bool active = object.activeSelf_ && parentActive(object);
    if (active != object.activeInHierarchy_) {
        object.activeInHierarchy_ = active;
        if (!spreadActivation(object, active)) return;
    }
    std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children)
        propagateActivation(child->gameObject());
}

bool Runtime::spreadActivation(GameObject& object, bool active) {
    // Callbacks may add components or flip this object again: go over the components it had
    // when the call began (added ones only join the end, and none leaves before the removal
    // phase) and stop as soon as the object's state is no longer the one being spread (the
    // nested call that flipped it has spread its own state).
    const size_t count = object.components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component& c = *object.components_[i];
        if (object.activeInHierarchy_ != active) return false;
        if (active) {
            awakeComponent(c);
        } else {
            sequences_.stopAll(c);
        }
        refreshLiveness(c);
    }
    return object.activeInHierarchy_ == active;
}

void Runtime::activateScene(Scene& scene) {
    // The flags first, so that every object reads its final state in any awake; then the
    // callbacks object by object in scene order, which for runtime-built scenes is creation
    // order rather than hierarchy order.
    auto setFlags = [](auto& self, GameObject& object, bool parentIsActive) -> void {
        object.activeInHierarchy_ = object.activeSelf_ && parentIsActive;
        for (Transform* child : object.transform().children())
            self(self, child->gameObject(), object.activeInHierarchy_);
    };
    // The order is taken in the same pass: the callbacks may move objects out of the scene.
    SceneArray<Ref<GameObject>> order;
    order.reserve(scene.objects_.size());
    for (const auto& o : scene.objects_) {
        order.push_back(Ref<GameObject>(o.get()));
        if (o && !o->transform().parent()) setFlags(setFlags, *o, scene.loaded_);
    }
    for (const Ref<GameObject>& ref : order)
        if (GameObject* o = ref.get(); o && o->activeInHierarchy_) spreadActivation(*o, true);
}

void Runtime::reparented(GameObject& object) {
    // An object belongs to its root's scene: a child left in another scene would be freed
    // with that scene while its parent still lists it.
    if (Transform* parent = object.transform().parent())
        if (Scene* scene = parent->gameObject().scene_; scene && scene != object.scene_)
            moveSubtree(object, *scene);
    propagateActivation(object);
}

void Runtime::awakeComponent(Component& c) {
    if (c.awoken_) return;
    c.awoken_ = true;
    ++awakenings_;
    c.awake();
}

// Compares the wanted state with live_ and calls onEnable or onDisable on a difference only.
// Before awake it does nothing, so an early setEnabled just records the flag and spreadActivation
// applies it later.
void Runtime::refreshLiveness(Component& c) {
    if (c.removed_ || !c.awoken_) return;
    bool live = c.enabled_ && c.object_->activeInHierarchy_;
    if (live && !c.live_) becomeLive(c);
    if (!live && c.live_) becomeNotLive(c);
}

void Runtime::becomeLive(Component& c) {
    c.live_ = true;
    c.onEnable();
    if (!c.live_) return;
    if (!c.started_ && !c.type_->overridesStart && c.type_->callbacks == 0) {
        // Nothing to call at the start and no list to join: waiting for it would only cost a
        // queue entry per object.
        c.started_ = true;
    } else if (!c.started_) {
        if (!c.startQueued_) {
            c.startQueued_ = true;
            pendingStarts_.push_back(Ref<Component>(c));
        }
        return;
    }
    makeDispatchable(c);
}

// The flags drop before onDisable, so code called from it sees the component as not live. List
// entries stay in place and are just counted; compactLists removes them later.
void Runtime::becomeNotLive(Component& c) {
    c.live_ = false;
    if (c.dispatchable_) {
        c.dispatchable_ = false;
        ++staleEntries_;
    }
    c.onDisable();
}

// A component switched off and on again before a compaction finds inLists_ still set and reuses
// its old entries. New ones wait in pendingInserts_ for mergePendingInserts; types without
// callbacks are not listed.
void Runtime::makeDispatchable(Component& c) {
    c.dispatchable_ = true;
    if (!c.inLists_ && c.type_->callbacks != 0) {
        c.inLists_ = true;
        pendingInserts_.push_back(Ref<Component>(c));
    }
}

void Runtime::runPendingStarts() {
    // A start may make more behaviours live; they start in the same pass.
    while (!pendingStarts_.empty()) {
        // Swapped out because start can push to pendingStarts_, which would invalidate a loop over
        // it.
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStarts_);
        for (const Ref<Component>& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared even when the start is skipped below: a component disabled before its start
            // must be able to queue again once it is enabled.
            c->startQueued_ = false;
            if (!c->live_ || c->started_ || c->removed_) continue;
            // Set before start, so if start switches the component off and on, becomeLive doesn't
            // queue a second start.
            c->started_ = true;
            c->start();
            if (c->live_) makeDispatchable(*c);
        }
    }
}

void Runtime::mergePendingInserts() {
    if (staleEntries_ > 64 && staleEntries_ * 8 > updateList_.size() + lateUpdateList_.size())
        compactLists();
    if (pendingInserts_.empty()) return;
    std::vector<Component*> fresh;
    for (const Ref<Component>& ref : pendingInserts_)
        if (Component* c = ref.get(); c && c->inLists_ && !c->removed_) fresh.push_back(c);
    pendingInserts_.clear();
    std::sort(fresh.begin(), fresh.end(),
              [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    auto mergeInto = [&fresh](DispatchList& dispatchList, uint8_t bit) {
        const bool joins = std::any_of(fresh.begin(), fresh.end(), [bit](const Component* c) {
            return c->type_->callbacks & bit;
        });
        if (!joins) return;
        std::vector<Component*>& list = dispatchList.edit();
        size_t middle = list.size();
        for (Component* c : fresh)
            if (c->type_->callbacks & bit) list.push_back(c);
        std::inplace_merge(
            list.begin(), list.begin() + std::ptrdiff_t(middle), list.end(),
            [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    };
    mergeInto(updateList_, kUpdate);
    mergeInto(lateUpdateList_, kLateUpdate);
    mergeInto(fixedUpdateList_, kFixedUpdate);
}

void Runtime::compactLists() {
    auto stale = [](Component* c) { return !c->dispatchable_; };
    for (auto* list : {&updateList_, &lateUpdateList_, &fixedUpdateList_})
        for (Component* c : list->entries())
            if (stale(c)) c->inLists_ = false;
    for (auto* list : {&updateList_, &lateUpdateList_, &fixedUpdateList_})
        if (std::any_of(list->entries().begin(), list->entries().end(), stale))
            std::erase_if(list->edit(), stale);
    staleEntries_ = 0;
}

// ---------------------------------------------------------------------------------------
// GameObject and Component members that go through the runtime.

GameObject::GameObject(Runtime& runtime, std::string name)
    : runtime_(&runtime), name_(std::move(name)) {}

GameObject::~GameObject() = default;

const std::string& GameObject::tag() const {
    return runtime_->tags_.nameOf(tag_);
}

void GameObject::setTag(std::string_view tag) {
    tag_ = runtime_->tags_.idOf(tag);
}

void GameObject::setLayer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    runtime_->propagateActivation(*this);
}

// Walks up from this object and prepends each name: "/Leaf" grows to "/Root/Leaf", the form
// Scene::find takes.
std::string GameObject::path() const {
    std::string result;
    for (const Transform* t = transform_; t; t = t->parent())
        result.insert(0, "/" + t->gameObject().name());
    return result;
}

Component& GameObject::addComponent(const TypeInfo& type) {
    runtime_->attachComponent(*this, type.create(), type);
    return *components_.back();
}

Component* GameObject::getComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (c->type().isA(type)) return c.get();
    return nullptr;
}

// Depth first, the object itself before its children. Without includeInactive an inactive object
// cuts off its whole subtree.
Component* GameObject::getComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (Component* c = getComponent(type)) return c;
    for (Transform* child : transform_->children())
        if (Component* c = child->gameObject().getComponentInChildren(type, includeInactive))
            return c;
    return nullptr;
}

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}
Runtime& Component::runtime() const {
    return object_->runtime();
}
const std::string& Component::name() const {
    return object_->name();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) object_->runtime().refreshLiveness(*this);
}

// Computed from the flags and not from live_, so it can be true before awake has run.
bool Component::isLive() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

void Component::invoke(std::string_view operation, float seconds) {
    const OperationInfo* op = type_->operation(operation);
    if (!op || op->arg != ArgKind::None) {
        runtime().log().error("Trying to Invoke method: " + type_->name + "." +
                              std::string(operation) + " couldn't be called.");
        return;
    }
    Runtime& rt = runtime();
    // The due time is counted on the game clock, not on the unscaled one.
    rt.invokes_.schedule(*this, *op, addTicks(rt.clock_.ticks, toTicks(seconds)));
}

void Component::cancelInvoke(std::string_view operation) {
    runtime().invokes_.cancel(*this, operation);
}

void Component::cancelInvoke() {
    runtime().invokes_.cancelAll(*this);
}

bool Component::isInvoking(std::string_view operation) const {
    return runtime().invokes_.isPending(*this, operation);
}

// enabled_ is not tested, so a disabled component on an active object can start one. A refused
// sequence is destroyed with the parameter, before its first step.
void Component::startSequence(Sequence sequence, std::string_view name) {
    // A sequence cannot run on an inactive object: it would be ended at once anyway.
    if (!object_->activeInHierarchy() || removed_) {
        runtime().log().error("Sequence " + std::string(name) + " couldn't be started because \"" +
                              object_->name() + "\" is inactive");
        return;
    }
    runtime().sequences_.start(*this, std::move(sequence), name);
}

void Component::startSequence(std::string_view name) {
    const SequenceInfo* info = type_->sequence(name);
    if (!info) {
        runtime().log().error("Sequence " + type_->name + "." + std::string(name) +
                              " couldn't be started: no such sequence");
        return;
    }
    info->start(*this);
}

void Component::stopSequence(std::string_view name) {
    runtime().sequences_.stop(*this, name);
}

void Component::stopAllSequences() {
    runtime().sequences_.stopAll(*this);
}

bool Component::isRunningSequence(std::string_view name) const {
    return runtime().sequences_.isRunning(*this, name);
}

}  // namespace engine
