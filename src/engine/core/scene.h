#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object_pool.h"

namespace engine {

class GameObject;

// The objects of one loaded scene file (or of the run's kept objects), in scene order.
class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] bool isLoaded() const { return loaded_; }
    // In scene order. While the frame's removal phase runs, the entries of objects removed so
    // far in it are empty; they are closed up when the phase ends.
    [[nodiscard]] const SceneArray<std::unique_ptr<GameObject>>& objects() const {
        return objects_;
    }
    [[nodiscard]] std::vector<GameObject*> roots() const;
    // "/Root/Child/Leaf": the first object along that path of names, or nullptr.
    [[nodiscard]] GameObject* find(std::string_view path) const;

  private:
    friend class Runtime;
    friend class SceneBuilder;

    // Appends the object and records its place (GameObject::sceneIndex_).
    void add(std::unique_ptr<GameObject> object);
    // Frees the object, leaving its entry empty.
    void remove(const GameObject& object);
    // Closes up the empty entries left by removals, in one pass that keeps the order.
    void compact();

    std::string name_;
    bool loaded_ = false;
    SceneArray<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
