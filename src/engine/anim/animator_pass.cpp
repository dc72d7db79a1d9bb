/*
 * Once per frame, hands onAnimatorIK to the components of objects that carry a live animator.
 * Adding or removing an animator only edits a list and marks it changed; the next pass rebuilds
 * the scene order when that mark is set or an entry has gone stale. The pass then walks copied
 * handles, so callbacks may alter that list or an object's components meanwhile.
 */
#include "engine/anim/animator_pass.h"

#include <algorithm>
#include <unordered_set>

#include "engine/anim/animator.h"

namespace engine {

namespace {

bool hasLiveAnimator(const GameObject& object) {
    for (const auto& c : object.components())
        if (c->isLive() && dynamic_cast<const Animator*>(c.get())) return true;
    return false;
}

}  // namespace

void AnimatorPass::add(Animator& animator) {
    Ref<Animator> ref(animator);
    if (std::find(live_.begin(), live_.end(), ref) != live_.end()) return;
    live_.push_back(ref);
    changed_ = true;
}

void AnimatorPass::remove(Animator& animator) {
    const auto before = live_.size();
    std::erase(live_, Ref<Animator>(animator));
    if (live_.size() != before) changed_ = true;
}

bool AnimatorPass::orderIsCurrent() const {
    for (const Entry& e : order_) {
        const GameObject* object = e.object.get();
        // A destroyed object makes the order stale too, not only one that changed scene.
        if (!object || object->scene() != e.scene) return false;
    }
    return true;
}

void AnimatorPass::takeOrder() {
    // Animators leave through onDisable; one freed without it would leave an empty handle.
    std::erase_if(live_, [](const Ref<Animator>& ref) { return !ref; });
    // A set, so an object with several animators is wanted once. Erasing on a match both tests
    // membership and keeps the second loop from listing the object again.
    std::unordered_set<const GameObject*> wanted;
    for (const Ref<Animator>& ref : live_)
        if (const Animator* a = ref.get()) wanted.insert(&a->gameObject());
    order_.clear();
    for (Scene* scene : runtime_.loadedScenes())
        for (const auto& object : scene->objects())
            if (wanted.erase(object.get())) order_.push_back({Ref<GameObject>(*object), scene});
    // Objects outside the loaded scenes (detached ones) follow, in the order they came.
    for (const Ref<Animator>& ref : live_)
        if (const Animator* a = ref.get(); a && wanted.erase(&a->gameObject()))
            order_.push_back({Ref<GameObject>(a->gameObject()), a->gameObject().scene()});
    changed_ = false;
}

void AnimatorPass::animatorPass() {
    if (live_.empty()) return;
    if (changed_ || !orderIsCurrent()) takeOrder();

    objects_.clear();
    for (const Entry& e : order_)
        objects_.push_back(e.object);
    for (const Ref<GameObject>& objectRef : objects_) {
        const GameObject* object = objectRef.get();
        // An earlier callback in this pass may have destroyed this object or switched off its last
        // live animator.
        if (!object || !hasLiveAnimator(*object)) continue;
        components_.clear();
        for (const auto& c : object->components())
            components_.push_back(Ref<Component>(*c));
        for (const Ref<Component>& ref : components_)
            if (Component* c = ref.get(); c && c->isLive()) c->onAnimatorIK(0);
    }
}

}  // namespace engine
