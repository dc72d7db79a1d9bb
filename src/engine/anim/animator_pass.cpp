#include "engine/anim/animator_pass.h"

#include <algorithm>
#include <unordered_map>

#include "engine/anim/animator.h"

namespace engine {

void AnimatorPass::add(Animator& animator) {
    Ref<Animator> ref(animator);
    if (std::find(live_.begin(), live_.end(), ref) != live_.end()) return;
    live_.push_back(ref);
    changed_ = true;
    countAnimator(animator, 1);
}

void AnimatorPass::remove(Animator& animator) {
    const auto before = live_.size();
    std::erase(live_, Ref<Animator>(animator));
    if (live_.size() == before) return;
    changed_ = true;
    countAnimator(animator, -1);
}

void AnimatorPass::countAnimator(const Animator& animator, int change) {
    // The order holds each object once; an object not in it joins at the next order.
    for (Entry& e : order_)
        if (e.object.get() == &animator.gameObject()) {
            e.liveAnimators += change;
            return;
        }
}

bool AnimatorPass::orderIsCurrent() const {
    for (const Entry& e : order_) {
        const GameObject* object = e.object.get();
        if (!object || object->scene() != e.scene) return false;
    }
    return true;
}

void AnimatorPass::takeOrder() {
    // Animators leave through onDisable; one freed without it would leave an empty handle.
    std::erase_if(live_, [](const Ref<Animator>& ref) { return !ref; });
    std::unordered_map<const GameObject*, int> wanted;
    for (const Ref<Animator>& ref : live_)
        if (const Animator* a = ref.get()) ++wanted[&a->gameObject()];
    order_.clear();
    for (Scene* scene : runtime_.loadedScenes())
        for (const auto& object : scene->objects())
            if (auto it = wanted.find(object.get()); it != wanted.end()) {
                order_.push_back({Ref<GameObject>(*object), scene, it->second});
                wanted.erase(it);
            }
    // Objects outside the loaded scenes (detached ones) follow, in the order they came.
    for (const Ref<Animator>& ref : live_) {
        const Animator* a = ref.get();
        if (!a) continue;
        if (auto it = wanted.find(&a->gameObject()); it != wanted.end()) {
            order_.push_back(
                {Ref<GameObject>(a->gameObject()), a->gameObject().scene(), it->second});
            wanted.erase(it);
        }
    }
    changed_ = false;
}

void AnimatorPass::animatorPass() {
    if (live_.empty()) return;
    if (changed_ || !orderIsCurrent()) takeOrder();

    // The order stays as it is during the pass (it is taken again only here); the counts follow
    // what the callbacks switch on and off.
    for (size_t i = 0; i < order_.size(); ++i) {
        const GameObject* object = order_[i].object.get();
        if (!object || order_[i].liveAnimators <= 0) continue;
        components_.clear();
        for (const auto& c : object->components())
            components_.push_back(Ref<Component>(*c));
        for (const Ref<Component>& ref : components_)
            if (Component* c = ref.get(); c && c->isLive()) c->onAnimatorIK(0);
    }
}

}  // namespace engine
