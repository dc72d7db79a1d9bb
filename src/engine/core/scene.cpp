/*
 * Answers questions about a scene's hierarchy from its flat object list, where a root is an object
 * whose transform has no parent.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"

namespace engine {

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

// For "/A/B" it picks the first root named A, then asks its transform for B. A second root named A
// is not tried when the first has no B.
GameObject* Scene::find(std::string_view path) const {
    if (path.empty() || path.front() != '/') return nullptr;
    path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    GameObject* current = nullptr;
    for (const auto& o : objects_)
        if (!o->transform().parent() && o->name() == first) {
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
