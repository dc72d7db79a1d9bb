#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine {

class Rigidbody;
struct ColliderSlot;

// A collider's shape in world units, with its object's scale applied. The physics world
// compares it with the one it built and rebuilds the Bullet shape when they differ, so
// fields set at any time take effect at the next physics step.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Heightfield };
    Kind kind = Kind::Box;
    // Centre of the shape in the object's local, unscaled space.
    Vec3 offset;
    Vec3 halfExtents;  // box
    float radius = 0;  // sphere, capsule
    float height = 0;  // capsule: end to end, caps included
    int axis = 1;      // capsule: 0 x, 1 y, 2 z
    // Heightfield: `columns` samples along x, `rows` along z, row after row.
    int columns = 0;
    int rows = 0;
    float spacingX = 0;
    float spacingZ = 0;
    std::vector<float> heights;

    friend bool operator==(const ShapeDesc&, const ShapeDesc&) = default;
};

// Common base of the colliders; trigger callbacks name the other side by it. A collider
// takes part in the physics world while it is live. It moves with the nearest live Rigidbody
// on its object or a parent; without one it is static.
//
// Triggers: after each step, every pair of colliders of which at least one is a trigger,
// at least one moves with a Rigidbody (kinematic or not) and the two do not move with the
// same one, overlaps when Bullet finds a contact at distance 0 or less (touching counts).
// A pair that starts overlapping sends onTriggerEnter, one that stops sends onTriggerExit,
// to every component of both objects, enabled or not; a collider that leaves the world
// while overlapping sends nothing.
class Collider : public Component {
  public:
    // Overlaps are reported by callbacks instead of being pushed apart.
    [[nodiscard]] bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger) { assign(isTrigger_, trigger); }

    // The live Rigidbody that moves this collider, or nullptr when it is static.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

    // Fills `out` for the given world scale of the object; returns why no shape can be built
    // (the message names the object), or an empty text.
    [[nodiscard]] virtual std::string describeShape(Vec3 scale, ShapeDesc& out) const = 0;

  protected:
    [[nodiscard]] std::string refuse(const std::string& reason) const;
    // Each setter calls it: the physics world looks again only at colliders that changed.
    void changed();
    template <class T>
    void assign(T& field, T value) {
        field = std::move(value);
        changed();
    }

  private:
    friend struct WorldState;
    ColliderSlot* slot_ = nullptr;
    uint64_t sequence_ = 0;  // order of first joining the world; orders trigger pairs
    bool isTrigger_ = false;
};

class BoxCollider final : public Collider {
  public:
    [[nodiscard]] Vec3 center() const { return center_; }
    void setCenter(Vec3 center) { assign(center_, center); }
    [[nodiscard]] Vec3 size() const { return size_; }
    void setSize(Vec3 size) { assign(size_, size); }

    [[nodiscard]] std::string describeShape(Vec3 scale, ShapeDesc& out) const override;

  private:
    Vec3 center_;
    Vec3 size_ = {1, 1, 1};
};

class SphereCollider final : public Collider {
  public:
    [[nodiscard]] Vec3 center() const { return center_; }
    void setCenter(Vec3 center) { assign(center_, center); }
    [[nodiscard]] float radius() const { return radius_; }
    void setRadius(float radius) { assign(radius_, radius); }

    [[nodiscard]] std::string describeShape(Vec3 scale, ShapeDesc& out) const override;

  private:
    Vec3 center_;
    float radius_ = 0.5f;
};

// A cylinder with round caps along one local axis; `height` runs from cap tip to cap tip.
class CapsuleCollider final : public Collider {
  public:
    [[nodiscard]] Vec3 center() const { return center_; }
    void setCenter(Vec3 center) { assign(center_, center); }
    [[nodiscard]] float radius() const { return radius_; }
    void setRadius(float radius) { assign(radius_, radius); }
    [[nodiscard]] float height() const { return height_; }
    void setHeight(float height) { assign(height_, height); }
    // 0 x, 1 y, 2 z
    [[nodiscard]] int direction() const { return direction_; }
    void setDirection(int direction) { assign(direction_, direction); }

    [[nodiscard]] std::string describeShape(Vec3 scale, ShapeDesc& out) const override;

  private:
    Vec3 center_;
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

// Ground as a grid of heights. The grid covers x in [0, width] and z in [0, depth] from the
// object's origin; `heights` holds resolution x resolution values in metres above the
// object, row by row along z (index = row * resolution + column). An empty list is flat
// ground at the object's height. A terrain is always static, even under a Rigidbody.
class TerrainCollider final : public Collider {
  public:
    [[nodiscard]] float width() const { return width_; }
    void setWidth(float width) { assign(width_, width); }
    [[nodiscard]] float depth() const { return depth_; }
    void setDepth(float depth) { assign(depth_, depth); }
    [[nodiscard]] int resolution() const { return resolution_; }
    void setResolution(int resolution) { assign(resolution_, resolution); }
    [[nodiscard]] const std::vector<float>& heights() const { return heights_; }
    void setHeights(std::vector<float> heights) { assign(heights_, std::move(heights)); }

    [[nodiscard]] std::string describeShape(Vec3 scale, ShapeDesc& out) const override;

  private:
    float width_ = 100;
    float depth_ = 100;
    int resolution_ = 2;
    std::vector<float> heights_;
};

}  // namespace engine
