#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

class Transform;

// Told of every change a watched Transform counts (see Transform::changeCount), and of its
// end, so that a cache of what depends on placements finds the changed ones without looking
// at every one.
class PlacementWatcher {
  public:
    virtual void placementChanged(const Transform& transform) = 0;
    virtual void placementGone(const Transform& transform) = 0;

  protected:
    ~PlacementWatcher() = default;
};

// Placement of a scene object: local position, rotation and scale under an optional parent.
class Transform final : public Component {
  public:
    ~Transform() override;

    [[nodiscard]] Transform* parent() const { return parent_; }
    [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
    [[nodiscard]] size_t childCount() const { return children_.size(); }
    [[nodiscard]] Transform* child(size_t index) const { return children_.at(index); }
    [[nodiscard]] Transform* find(std::string_view childName) const;
    [[nodiscard]] Transform& root();
    // Keeps the local placement. The object joins the parent's scene, and its activation
    // follows the new parent at once (onEnable or onDisable inside the call).
    void setParent(Transform* parent);
    [[nodiscard]] bool isChildOf(const Transform& other) const;

    [[nodiscard]] Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        changed();
    }
    [[nodiscard]] Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = normalized(q);
        changed();
    }
    [[nodiscard]] Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        changed();
    }
    [[nodiscard]] Vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalEulerAngles(Vec3 degrees) {
        localRotation_ = fromEuler(degrees);
        changed();
    }

    [[nodiscard]] Vec3 position() const;
    void setPosition(Vec3 world);
    [[nodiscard]] Quat rotation() const;
    void setRotation(Quat world);
    [[nodiscard]] Vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(fromEuler(degrees)); }
    [[nodiscard]] Vec3 lossyScale() const;

    [[nodiscard]] Vec3 forward() const { return rotation() * Vec3::forward(); }
    [[nodiscard]] Vec3 right() const { return rotation() * Vec3::right(); }
    [[nodiscard]] Vec3 up() const { return rotation() * Vec3::up(); }

    [[nodiscard]] Vec3 transformPoint(Vec3 local) const;
    [[nodiscard]] Vec3 inverseTransformPoint(Vec3 world) const;
    void translate(Vec3 worldOffset) { setPosition(position() + worldOffset); }
    void lookAt(Vec3 worldTarget);

    // Counts writes to the local placement and changes of parent, so that a cache of
    // anything derived from the placement can tell it is still current without recomputing.
    [[nodiscard]] uint64_t changeCount() const { return changes_; }
    // One watcher at most; nullptr stops watching.
    void setWatcher(PlacementWatcher* watcher) { watcher_ = watcher; }
    [[nodiscard]] PlacementWatcher* watcher() const { return watcher_; }

  private:
    friend class Runtime;

    // Leaves the parent without any activation change (for the runtime's removal).
    void unlink();
    void changed() {
        ++changes_;
        if (watcher_) watcher_->placementChanged(*this);
    }

    Transform* parent_ = nullptr;
    uint64_t changes_ = 0;
    PlacementWatcher* watcher_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = {1, 1, 1};
};

}  // namespace engine
