#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/runtime.h"

namespace engine {

class Animator;
class Image;
class Renderer;

// The frame's hand-placement pass (after the updates, delayed calls and sequences; before
// lateUpdate): for every object with a live Animator, in scene order (kept objects first),
// onAnimatorIK(0) goes to each live component of that object, once per frame (only types with
// an onAnimatorIK of their own are called: the others' does nothing). Objects and components
// are taken from a snapshot, and each is checked again just before its call, so
// what a callback switches off misses its call at once, and what it switches on joins from the
// next frame.
//
// Then the pose pass: every live renderer with a pose table or a spin, and every live image with
// a tint table, gets its pose fields from its table, the flags of the animator on its object or
// its nearest parent with one, and the frame's game time (unscaled for an animator that says so).
class AnimatorPass final : public RuntimeSystem {
  public:
    explicit AnimatorPass(Runtime& runtime) : runtime_(runtime) {}

    // The runtime's pass, one of its own services.
    [[nodiscard]] static AnimatorPass& of(Runtime& runtime) {
        return runtime.context().get<AnimatorPass>();
    }

    // Called by animators as they become live and stop being live.
    void add(Animator& animator);
    void remove(Animator& animator);
    [[nodiscard]] size_t liveCount() const { return live_.size(); }
    // Called by posed renderers and tinted images as they become live and stop being live.
    void add(Renderer& renderer);
    void remove(Renderer& renderer);
    void add(Image& image);
    void remove(Image& image);
    [[nodiscard]] size_t posedCount() const { return renderers_.size() + images_.size(); }

    void animatorPass() override;

  private:
    struct Entry {
        Ref<GameObject> object;
        const Scene* scene = nullptr;  // where it was when the order was taken
        int liveAnimators = 0;         // kept current by add and remove, also during a pass
    };
    // The scene order of the animated objects, taken again only when the set of live
    // animators changed or an object moved to another scene (kept across loads).
    [[nodiscard]] bool orderIsCurrent() const;
    void takeOrder();
    void countAnimator(const Animator& animator, int change);
    void callAnimatorIK();
    void evaluatePoses();

    Runtime& runtime_;
    std::vector<Ref<Animator>> live_;
    std::vector<Entry> order_;
    bool changed_ = false;
    std::vector<Ref<Component>> components_;  // per-object snapshot, kept for its capacity
    // In no set order: each holder knows its place (PoseProgress::slot).
    std::vector<Ref<Renderer>> renderers_;
    std::vector<Ref<Image>> images_;
};

}  // namespace engine
