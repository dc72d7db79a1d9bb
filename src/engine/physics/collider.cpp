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

std::string Collider::refuse(const std::string& reason) const {
    return fmt::format("{} on \"{}\": {}", type().name, gameObject().path(), reason);
}

std::string BoxCollider::describeShape(Vec3 scale, ShapeDesc& out) const {
    if (!finite(center) || !finite(size) || size.x < 0 || size.y < 0 || size.z < 0)
        return refuse("size " + text(size) + " must be finite and not negative");
    out.kind = ShapeDesc::Kind::Box;
    out.offset = center;
    out.halfExtents = engine::scale(size, absolute(scale)) * 0.5f;
    return {};
}

std::string SphereCollider::describeShape(Vec3 scale, ShapeDesc& out) const {
    if (!finite(center) || !std::isfinite(radius) || radius < 0)
        return refuse(fmt::format("radius {} must be finite and not negative", radius));
    Vec3 s = absolute(scale);
    out.kind = ShapeDesc::Kind::Sphere;
    out.offset = center;
    out.radius = radius * std::max({s.x, s.y, s.z});
    return {};
}

std::string CapsuleCollider::describeShape(Vec3 scale, ShapeDesc& out) const {
    if (direction < 0 || direction > 2)
        return refuse(fmt::format("direction {} must be 0 (x), 1 (y) or 2 (z)", direction));
    if (!finite(center) || !std::isfinite(radius) || !std::isfinite(height) || radius < 0 ||
        height < 0)
        return refuse(
            fmt::format("radius {} and height {} must be finite and not negative", radius, height));
    const float s[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    const float across = std::max(s[(direction + 1) % 3], s[(direction + 2) % 3]);
    out.kind = ShapeDesc::Kind::Capsule;
    out.offset = center;
    out.radius = radius * across;
    out.height = height * s[direction];
    out.axis = direction;
    return {};
}

std::string TerrainCollider::describeShape(Vec3 scale, ShapeDesc& out) const {
    if (!std::isfinite(width) || !std::isfinite(depth) || width <= 0 || depth <= 0)
        return refuse(fmt::format("width {} and depth {} must be above 0", width, depth));
    if (resolution < 2 || resolution > 4097)
        return refuse(fmt::format("resolution {} must be from 2 to 4097", resolution));
    const size_t count = size_t(resolution) * size_t(resolution);
    if (!heights.empty() && heights.size() != count)
        return refuse(
            fmt::format("heights holds {} values; resolution {} needs {} (or none for "
                        "flat ground)",
                        heights.size(), resolution, count));
    for (size_t i = 0; i < heights.size(); ++i)
        if (!std::isfinite(heights[i]))
            return refuse(fmt::format("heights[{}] is not a finite number", i));
    Vec3 s = absolute(scale);
    out.kind = ShapeDesc::Kind::Heightfield;
    out.columns = resolution;
    out.rows = resolution;
    out.spacingX = width * s.x / float(resolution - 1);
    out.spacingZ = depth * s.z / float(resolution - 1);
    out.heights.resize(count);
    float low = 0, high = 0;
    if (!heights.empty()) {
        auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
        low = *lo;
        high = *hi;
    }
    for (size_t i = 0; i < count; ++i)
        out.heights[i] = heights.empty() ? 0 : heights[i] * s.y;
    // Bullet centres a heightfield on the middle of its bounds.
    out.offset = {width * 0.5f, (low + high) * 0.5f, depth * 0.5f};
    return {};
}

}  // namespace engine
