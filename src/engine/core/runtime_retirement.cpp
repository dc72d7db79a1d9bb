// Retiring objects: the end-of-frame removal of destroyed objects and the unload of a scene.

#include <span>

#include "engine/core/runtime.h"
#include "engine/reflect/registry.h"

namespace engine {

void Runtime::retireObjects(std::span<GameObject* const> objects) {
    // Every live component gets onDisable, then every created one onDestroy; only then is
    // memory released, so callbacks may still look at their neighbours. A component is
    // marked removed before its onDisable, so that nothing the callback does can make it
    // live (and dispatched) again. Indexes, not iterators: callbacks may add components.
    struct Destroyable {
        Component* component;
        size_t object, index;
    };
    // The second pass visits only the types with an onDestroy of their own, as long as no
    // callback wakes a component up: one woken up would need its onDestroy too, so from there
    // on every component is looked at again.
    std::vector<Destroyable> destroyable;
    const uint64_t awakeningsBefore = awakenings_;
    bool listed = false;
    for (size_t k = 0; k < objects.size(); ++k) {
        GameObject* o = objects[k];
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            invokes_.cancelAll(c);
            sequences_.stopAll(c);
            c.removed_ = true;
            if (c.live_) becomeNotLive(c);
            listed = listed || c.inLists_;
            if (c.awoken_ && c.type_->overridesOnDestroy) destroyable.push_back({&c, k, i});
        }
        o->activeInHierarchy_ = false;
        o->retired_ = true;
    }
    if (awakenings_ != awakeningsBefore) {
        listed = destroyAllFrom(objects, 0, 0) || listed;
    } else {
        for (const Destroyable& d : destroyable) {
            d.component->onDestroy();
            if (awakenings_ != awakeningsBefore) {
                listed = destroyAllFrom(objects, d.object, d.index + 1) || listed;
                break;
            }
        }
    }
    // The lists name components by pointer: they let go of these before the memory goes.
    if (listed) compactLists();
}

bool Runtime::destroyAllFrom(std::span<GameObject* const> objects, size_t object,
                             size_t component) {
    bool listed = false;
    for (size_t k = object; k < objects.size(); ++k) {
        GameObject* o = objects[k];
        for (size_t i = k == object ? component : 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_) c.onDestroy();
            listed = listed || c.inLists_;
        }
    }
    return listed;
}

void Runtime::removeDestroyed() {
    while (!destroyedObjects_.empty() || !destroyedComponents_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroyedComponents_);
        for (const Ref<Component>& ref : components) {
            Component* c = ref.get();
            if (!c || c->removed_) continue;
            // Calls and sequences started after the destroy call end here too.
            invokes_.cancelAll(*c);
            sequences_.stopAll(*c);
            c->removed_ = true;
            if (c->live_) becomeNotLive(*c);
            if (c->awoken_) c->onDestroy();
            if (c->inLists_) compactLists();
            auto& list = c->gameObject().components_;
            std::erase_if(list, [c](const auto& p) { return p.get() == c; });
        }

        // Each root's objects are freed before the next root's callbacks run, leaving empty
        // entries in their scene's list; the list is closed up once, after the last root.
        std::vector<Ref<GameObject>> roots;
        roots.swap(destroyedObjects_);
        std::vector<Scene*> emptied;
        for (const Ref<GameObject>& ref : roots) {
            GameObject* root = ref.get();
            if (!root) continue;
            std::vector<GameObject*> subtree;
            collectSubtree(*root, subtree);
            retireObjects(subtree);
            root->transform().unlink();
            // Children first, so no destructor sees a freed parent.
            for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
                GameObject* o = *it;
                Scene* scene = o->scene_;
                if (std::find(emptied.begin(), emptied.end(), scene) == emptied.end())
                    emptied.push_back(scene);
                scene->remove(*o);
            }
        }
        for (Scene* scene : emptied)
            scene->compact();
    }
}

void Runtime::unloadScene(Scene& scene) {
    // Objects that onDisable or onDestroy create in this scene are retired in another round.
    while (!scene.objects_.empty()) {
        SceneArray<GameObject*> objects;
        objects.reserve(scene.objects_.size());
        for (const auto& o : scene.objects_)
            objects.push_back(o.get());
        retireObjects(objects);
        // Freed in scene order, in the pass that finds them: each object is read once more.
        for (auto& o : scene.objects_)
            if (o->retired_) {
                o->transform().children_.clear();
                o.reset();
            }
        scene.compact();
    }
}

}  // namespace engine
