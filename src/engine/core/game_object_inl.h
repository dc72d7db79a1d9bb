#pragma once

// Template members of GameObject; included at the end of game_object.h.

#include <type_traits>
#include <typeindex>

#include "engine/core/transform.h"

namespace engine {

// The registered type of T; aborts with the type's name when T was never registered.
const TypeInfo& typeInfoOf(std::type_index type);
// The same, or nullptr when T was never registered.
const TypeInfo* findTypeInfo(std::type_index type);

// The same for T, looked up once per type: every object made asks for its Transform's type.
template <class T>
const TypeInfo& typeInfoOf() {
    static const TypeInfo& type = typeInfoOf(typeid(T));
    return type;
}

template <class T>
T& GameObject::addComponent() {
    return static_cast<T&>(addComponent(typeInfoOf<T>()));
}

template <class T>
T* GameObject::getComponent() const {
    if constexpr (std::is_final_v<T>) {
        // A final type has no subclasses, so its registered type is the whole test: one compare
        // per component instead of a dynamic_cast. Unregistered when first asked: the casts.
        static const TypeInfo* const type = findTypeInfo(typeid(T));
        if (type) {
            for (const auto& c : components_)
                if (&c->type() == type) return static_cast<T*>(c.get());
            return nullptr;
        }
    }
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search for its whole subtree, unless includeInactive is set.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    for (T* t : getComponents<T>())
        found.push_back(t);
    for (Transform* child : transform_->children())
        for (T* t : child->gameObject().getComponentsInChildren<T>(includeInactive))
            found.push_back(t);
    return found;
}

template <class T>
T* GameObject::getComponentInParent() const {
    // Starts with this object itself and, unlike the searches through children, pays no heed to
    // active flags.
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
