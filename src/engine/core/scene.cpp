/*
 * Holds a scene's objects in scene order, with each object storing its own index so that removal
 * needs no search. Removal only empties an entry; compacting later moves the survivors down and
 * renumbers them. The searches skip empty entries, so they also work between those two steps.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"

namespace engine {

void Scene::add(std::unique_ptr<GameObject> object) {
    object->sceneIndex_ = uint32_t(objects_.size());
    objects_.push_back(std::move(object));
}

void Scene::remove(const GameObject& object) {
    if (object.sceneIndex_ < objects_.size() && objects_[object.sceneIndex_].get() == &object)
        objects_[object.sceneIndex_].reset();
}

// With entries A, empty, C, the last object moves from index 2 to 1, its sceneIndex_ follows, and
// the array shrinks to two.
void Scene::compact() {
    size_t kept = 0;
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]) continue;
        if (kept != i) objects_[kept] = std::move(objects_[i]);
        objects_[kept]->sceneIndex_ = uint32_t(kept);
        ++kept;
    }
    objects_.resize(kept);
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (o && !o->transform().parent()) roots.push_back(o.get());
    return roots;
}

// Commits to the first root whose name matches: if a second root has the same name, its children
// are not tried.
GameObject* Scene::find(std::string_view path) const {
    if (path.empty() || path.front() != '/') return nullptr;
    path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    GameObject* current = nullptr;
    for (const auto& o : objects_)
        if (o && !o->transform().parent() && o->name() == first) {
            current = o.get();
            break;
        }
    while (current && slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
        slash = path.find('/');
        Transform* child = current->transform().find(path.substr(0, slash));
        current = child ? &child->gameObject() : nullptr;
    }
    return current;
}

}  // namespace engine
