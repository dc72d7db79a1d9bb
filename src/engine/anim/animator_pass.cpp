/*
 * Runs the animator pass: first the onAnimatorIK callbacks on objects with a live animator, then
 * the pose and tint tables of the registered renderers and images. Renderers and images sit in
 * unordered lists, and each holder stores its own slot in poseProgress, so leaving needs no
 * search. Animators are kept in live_, from which takeOrder derives order_, one entry per object
 * in scene order. That order is rebuilt lazily, when an animator came or went or an object was
 * freed or changed scene.
 */
#include "engine/anim/animator_pass.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/ui/widgets.h"

namespace engine {

namespace {

// Fills the gap with the last entry instead of shifting the rest, then tells the moved holder its
// new slot. Dropping slot 0 of A, B, C leaves C, B, with C's slot set to 0. When the last entry
// itself is dropped, nothing has moved and the check skips the update. `slot` must be in range.
template <class C>
void dropSlot(std::vector<Ref<C>>& list, size_t slot) {
    list[slot] = list.back();
    list.pop_back();
    if (slot < list.size())
        if (C* moved = list[slot].get()) moved->poseProgress.slot = slot;
}

template <class C>
void join(std::vector<Ref<C>>& list, C& holder) {
    PoseProgress& progress = holder.poseProgress;
    // A holder already in the list keeps its slot and its progress, so adding it twice changes
    // nothing.
    if (progress.slot != PoseProgress::kNoSlot) return;
    progress.slot = list.size();
    progress.restart();
    list.emplace_back(holder);
}

template <class C>
void leave(std::vector<Ref<C>>& list, C& holder) {
    const size_t slot = std::exchange(holder.poseProgress.slot, PoseProgress::kNoSlot);
    // The entry must still refer to this holder, or a stale slot would remove another one.
    if (slot < list.size() && list[slot].get() == &holder) dropSlot(list, slot);
}

// The animator a table follows, and the frame's length in the time it moves with.
struct Driver {
    const Animator* animator;
    float dt;
};

// Without an animator on the object or above it, the table moves with game time.
Driver driverOf(const Component& holder, const Clock& clock) {
    const Animator* animator = holder.gameObject().getComponentInParent<Animator>();
    return {animator,
            animator && animator->unscaledTime ? clock.unscaledDeltaTime : clock.deltaTime};
}

void warnUnknown(const char* kind, const Component& holder, const std::vector<std::string>& flags) {
    for (const std::string& flag : flags)
        log().warning(std::string(kind) + " of \"" + holder.gameObject().path() + "\": flag \"" +
                      flag + "\" is no bool or trigger of an animator on its object or above it");
}

// Multiplies and wraps in double, so a long running time does not cost the angle its precision: 90
// degrees a second after 10 seconds is 900, wrapped to 180. A negative speed keeps its sign.
float spun(float degreesPerSecond, double time) {
    return float(std::fmod(double(degreesPerSecond) * time, 360.0));
}

void pose(Renderer& r, const Clock& clock) {
    const Driver driver = driverOf(r, clock);
    // The weights must be advanced before the loop below reads them.
    warnUnknown("Renderer", r, r.poseProgress.advance(r.poses(), driver.animator, driver.dt));
    Vec3 offset, rotation;
    for (size_t i = 0; i < r.poses().size(); ++i) {
        const float w = r.poseProgress.weight(i);
        offset += r.poses()[i].offset * w;
        rotation += r.poses()[i].rotation * w;
    }
    // The spin is worked out from the clock's total time and not added up per frame, and it
    // follows clock.time even under an animator with unscaledTime.
    rotation += Vec3{spun(r.spin().x, clock.time), spun(r.spin().y, clock.time),
                     spun(r.spin().z, clock.time)};
    r.poseOffset = offset;
    r.poseRotation = rotation;
}

void tint(Image& image, const Clock& clock) {
    const Driver driver = driverOf(image, clock);
    warnUnknown("Image", image,
                image.poseProgress.advance(image.tints(), driver.animator, driver.dt));
    // Each tint pulls the result so far towards its own alpha, so their order matters: from 1, a
    // tint of alpha 0 at weight 0.5 gives 0.5, and a next one of alpha 1 at weight 0.5 gives 0.75.
    // The image's own color is not changed.
    float alpha = image.color.a;
    for (size_t i = 0; i < image.tints().size(); ++i)
        alpha += (image.tints()[i].alpha - alpha) * image.poseProgress.weight(i);
    image.poseAlpha = alpha;
}

// Each live holder of the list once; an entry left empty (its holder freed unseen) is dropped.
template <class C, class Fn>
void eachHolder(std::vector<Ref<C>>& list, Fn fn) {
    for (size_t i = 0; i < list.size();) {
        if (C* holder = list[i].get()) {
            fn(*holder);
            ++i;
        } else {
            // The index stays, because the last entry has just moved into this slot and is still
            // to be visited.
            dropSlot(list, i);
        }
    }
}

}  // namespace

void AnimatorPass::add(Renderer& renderer) {
    join(renderers_, renderer);
}

void AnimatorPass::remove(Renderer& renderer) {
    leave(renderers_, renderer);
}

void AnimatorPass::add(Image& image) {
    join(images_, image);
}

void AnimatorPass::remove(Image& image) {
    leave(images_, image);
}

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
    // An animator that was not in the list must not lower its object's count.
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

// Catches what add and remove do not report: an object that was freed or moved to another scene.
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
    // Counts the live animators per object. Each object is erased once placed, so two animators on
    // one object give a single entry with liveAnimators 2, and its behaviours are called once a
    // pass.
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

// The callbacks come first, so the tables are advanced after whatever the behaviours have changed
// in them.
void AnimatorPass::animatorPass() {
    callAnimatorIK();
    evaluatePoses();
}

void AnimatorPass::evaluatePoses() {
    const Clock& clock = runtime_.clock();
    eachHolder(renderers_, [&](Renderer& r) { pose(r, clock); });
    eachHolder(images_, [&](Image& image) { tint(image, clock); });
}

void AnimatorPass::callAnimatorIK() {
    if (live_.empty()) return;
    if (changed_ || !orderIsCurrent()) takeOrder();

    // The order stays as it is during the pass (it is taken again only here); the counts follow
    // what the callbacks switch on and off.
    for (size_t i = 0; i < order_.size(); ++i) {
        const GameObject* object = order_[i].object.get();
        // An earlier callback may have freed this object or switched off its last animator.
        if (!object || order_[i].liveAnimators <= 0) continue;
        // Handles are collected first because a callback may add or remove components, which would
        // upset a loop over the object's own list. Each one is checked again just before its call,
        // as an earlier callback may have destroyed or disabled it.
        components_.clear();
        for (const auto& c : object->components())
            if (c->type().overridesAnimatorIK) components_.push_back(Ref<Component>(*c));
        for (const Ref<Component>& ref : components_)
            if (Component* c = ref.get(); c && c->isLive()) c->onAnimatorIK(0);
    }
}

}  // namespace engine
