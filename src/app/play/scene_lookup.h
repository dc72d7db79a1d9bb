#pragma once

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace app {

// The first live T of the runtime (as Runtime::findObjectOfType<T> finds it), searched again
// only when the active scene is another one or the T found is gone or no longer live: a wait
// that asks every frame costs a few compares instead of a search of every component.
template <class T>
class SceneLookup {
  public:
    explicit SceneLookup(engine::Runtime& runtime) : runtime_(runtime) {}

    [[nodiscard]] T* get() {
        if (!current()) {
            found_ = engine::Ref<T>(runtime_.findObjectOfType<T>());
            hadFound_ = static_cast<bool>(found_);
            remember();
        }
        return found_.get();
    }

  private:
    // The scene is told apart by its address and its first object: a scene made where a freed
    // one was has other objects, and the handle of the freed one's first object is empty.
    [[nodiscard]] bool current() const {
        const engine::Scene* scene = runtime_.activeScene();
        if (!searched_ || scene != scene_ || firstObject(scene) != first_.get()) return false;
        if (!hadFound_) return true;
        const T* found = found_.get();
        return found && found->isLive();
    }
    void remember() {
        searched_ = true;
        scene_ = runtime_.activeScene();
        first_ = engine::Ref<engine::GameObject>(firstObject(scene_));
    }
    [[nodiscard]] static engine::GameObject* firstObject(const engine::Scene* scene) {
        return scene && !scene->objects().empty() ? scene->objects().front().get() : nullptr;
    }

    engine::Runtime& runtime_;
    engine::Ref<T> found_;
    bool hadFound_ = false;
    bool searched_ = false;
    const engine::Scene* scene_ = nullptr;
    engine::Ref<engine::GameObject> first_;
};

}  // namespace app
