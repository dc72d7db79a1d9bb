#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Scene;
class Transform;
class Runtime;

// A scene object: name, tag, layer, own active flag, a placement and ordered components.
class GameObject final : public Object {
  public:
    // The list's memory comes from the object pool too, beside the lists of the objects made
    // just before and after.
    using ComponentList =
        std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;

    GameObject(Runtime& runtime, std::string name);
    ~GameObject() override;

    // From the object pool's slabs for scene objects.
    static void* operator new(size_t size) {
        return ObjectPool::allocate(size, ObjectPool::Arena::sceneObjects);
    }
    static void operator delete(void* block, size_t size) noexcept {
        ObjectPool::release(block, size, ObjectPool::Arena::sceneObjects);
    }

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const;
    void setTag(std::string_view tag);
    [[nodiscard]] bool compareTag(std::string_view name) const { return tag() == name; }
    [[nodiscard]] int layer() const { return layer_; }
    void setLayer(int layer);

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs awake/onEnable for this object and its active children inside the call.
    void setActive(bool active);

    [[nodiscard]] Transform& transform() const { return *transform_; }
    [[nodiscard]] Runtime& runtime() const { return *runtime_; }
    [[nodiscard]] Scene* scene() const { return scene_; }
    [[nodiscard]] bool isMarkedForDestroy() const { return markedForDestroy_; }
    // "/Root/Child" from the scene root.
    [[nodiscard]] std::string path() const;

    [[nodiscard]] const ComponentList& components() const { return components_; }

    // Adds a registered component type; on a live object it is created (awake/onEnable) at once.
    template <class T>
    T& addComponent();
    Component& addComponent(const TypeInfo& type);

    template <class T>
    [[nodiscard]] T* getComponent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> getComponents() const;
    // This object first, then its children depth first, in order.
    template <class T>
    [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* getComponentInParent() const;

    [[nodiscard]] Component* getComponent(const TypeInfo& type) const;
    [[nodiscard]] Component* getComponentInChildren(const TypeInfo& type,
                                                    bool includeInactive) const;

  private:
    friend class Runtime;
    friend class Transform;
    friend class SceneBuilder;
    friend class Scene;

    Runtime* runtime_;
    Scene* scene_ = nullptr;
    std::string name_;
    // Small fields together: a scene's objects are many, and every pass over them reads this.
    int layer_ = 0;
    uint32_t tag_ = 0;  // in the runtime's tag table; 0 is "Untagged"
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // kept by the runtime as activation spreads
    bool markedForDestroy_ = false;
    bool retired_ = false;     // its components had onDisable/onDestroy; memory goes next
    uint32_t sceneIndex_ = 0;  // place in scene_'s list of objects
    Transform* transform_ = nullptr;
    ComponentList components_;
};

}  // namespace engine

#include "engine/core/game_object_inl.h"
