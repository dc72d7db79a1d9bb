/*
 * Connects colliders to the physics world and turns their fields into shape descriptions. Enabling
 * and disabling join and leave that world, and setters report to it through changed(). Each
 * describeShape checks its fields before it writes anything, so a refusal leaves out untouched; on
 * success it fills just the members its kind uses and returns an empty text. Sizes get the
 * object's scale applied, while offsets stay in local, unscaled space.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/registry.h"

namespace engine {

namespace {

// A negative scale mirrors an object; shape sizes need only its magnitude.
Vec3 absolute(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string text(Vec3 v) {
    return fmt::format("({}, {}, {})", v.x, v.y, v.z);
}

}  // namespace

Rigidbody* Collider::attachedRigidbody() const {
    if (dynamic_cast<const TerrainCollider*>(this)) return nullptr;
    // Starts at the collider's own object, so a live body there wins over one on a parent, and a
    // body that is not live is passed over. Nothing is cached: each call walks the current
    // hierarchy.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody* body = t->gameObject().getComponent<Rigidbody>(); body && body->isLive())
            return body;
    return nullptr;
}

void Collider::onEnable() {
    runtime().physics().addCollider(*this);
}

void Collider::onDisable() {
    runtime().physics().removeCollider(*this);
}

void Collider::changed() {
    // Without a slot there is nothing to notify; the new values are simply read when describeShape
    // next runs.
    if (slot_) runtime().physics().colliderChanged(*this);
}

std::string Collider::refuse(const std::string& reason) const {
    return fmt::format("{} on \"{}\": {}", type().name, gameObject().path(), reason);
}

std::string BoxCollider::describeShape(Vec3 scale, ShapeDesc& out) const {
    // The finite checks are needed beside the sign checks, since NaN < 0 is false and would pass.
    if (!finite(center_) || !finite(size_) || size_.x < 0 || size_.y < 0 || size_.z < 0)
        return refuse("size " + text(size_) + " must be finite and not negative");
    out.kind = ShapeDesc::Kind::Box;
    out.offset = center_;
    // engine:: is required because the parameter scale hides the function of that name. Size (2,
    // 1, 4) under scale (-3, 1, 1) gives half extents (3, 0.5, 2).
    out.halfExtents = engine::scale(size_, absolute(scale)) * 0.5f;
    return {};
}

std::string SphereCollider::describeShape(Vec3 scale, ShapeDesc& out) const {
    if (!finite(center_) || !std::isfinite(radius_) || radius_ < 0)
        return refuse(fmt::format("radius {} must be finite and not negative", radius_));
    Vec3 s = absolute(scale);
    out.kind = ShapeDesc::Kind::Sphere;
    out.offset = center_;
    // A sphere cannot stretch per axis, so the largest scale counts: radius 0.5 under (1, -3, 2)
    // becomes 1.5.
    out.radius = radius_ * std::max({s.x, s.y, s.z});
    return {};
}

std::string CapsuleCollider::describeShape(Vec3 scale, ShapeDesc& out) const {
    // Has to come first, as direction_ indexes the scale array below.
    if (direction_ < 0 || direction_ > 2)
        return refuse(fmt::format("direction {} must be 0 (x), 1 (y) or 2 (z)", direction_));
    if (!finite(center_) || !std::isfinite(radius_) || !std::isfinite(height_) || radius_ < 0 ||
        height_ < 0)
        return refuse(fmt::format("radius {} and height {} must be finite and not negative",
                                  radius_, height_));
    const float s[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    // The remainders pick the two axes across the capsule: direction 1 gives 2 and 0. Under scale
    // (2, 3, 1), radius 0.5 and height 2 become radius 1 and height 6.
    const float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    out.kind = ShapeDesc::Kind::Capsule;
    out.offset = center_;
    out.radius = radius_ * across;
    out.height = height_ * s[direction_];
    out.axis = direction_;
    return {};
}

std::string TerrainCollider::describeShape(Vec3 scale, ShapeDesc& out) const {
    if (!std::isfinite(width_) || !std::isfinite(depth_) || width_ <= 0 || depth_ <= 0)
        return refuse(fmt::format("width {} and depth {} must be above 0", width_, depth_));
    // At least 2 samples per side, because the spacing divides by resolution_ - 1.
    if (resolution_ < 2 || resolution_ > 4097)
        return refuse(fmt::format("resolution {} must be from 2 to 4097", resolution_));
    const size_t count = size_t(resolution_) * size_t(resolution_);
    // The copy loop below reads count values, so a list of another length must not get past here.
    if (!heights_.empty() && heights_.size() != count)
        return refuse(
            fmt::format("heights holds {} values; resolution {} needs {} (or none for "
                        "flat ground)",
                        heights_.size(), resolution_, count));
    for (size_t i = 0; i < heights_.size(); ++i)
        if (!std::isfinite(heights_[i]))
            return refuse(fmt::format("heights[{}] is not a finite number", i));
    Vec3 s = absolute(scale);
    out.kind = ShapeDesc::Kind::Heightfield;
    out.columns = resolution_;
    out.rows = resolution_;
    // Samples sit on both edges, so there is one gap fewer than samples: width 100 with resolution
    // 5 gives 25 at scale 1.
    out.spacingX = width_ * s.x / float(resolution_ - 1);
    out.spacingZ = depth_ * s.z / float(resolution_ - 1);
    out.heights.resize(count);
    // Kept unscaled because they feed the offset; both stay 0 for flat ground. Heights from 2 to
    // 10 under a y scale of 3 give samples from 6 to 30 but an offset y of 6, which is their
    // middle, 18, before scaling.
    float low = 0, high = 0;
    if (!heights_.empty()) {
        auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
        low = *lo;
        high = *hi;
    }
    for (size_t i = 0; i < count; ++i)
        out.heights[i] = heights_.empty() ? 0 : heights_[i] * s.y;
    // Bullet centres a heightfield on the middle of its bounds.
    out.offset = {width_ * 0.5f, (low + high) * 0.5f, depth_ * 0.5f};
    return {};
}

}  // namespace engine
