/*
 * Copies the fields a collider's shape is described from, and later tells whether the collider
 * still matches that copy. The kind is picked once by shapeKindOf as the collider joins the world;
 * captureShapeInputs and sameShapeInputs then both switch on it and handle the same fields. Their
 * casts are unchecked, so the stored kind must come from the same collider.
 */
#include "engine/physics/shape_inputs.h"

#include <cstdint>
#include <cstring>

#include "engine/physics/collider.h"
#include "engine/support/bit_cast.h"

namespace engine {

// Whatever is none of the three tested classes counts as a box, so a new collider class needs its
// own test here, or the Box cases below would cast it wrongly.
ShapeInputs::Kind shapeKindOf(const Collider& collider) {
    if (dynamic_cast<const SphereCollider*>(&collider)) return ShapeInputs::Kind::Sphere;
    if (dynamic_cast<const CapsuleCollider*>(&collider)) return ShapeInputs::Kind::Capsule;
    if (dynamic_cast<const TerrainCollider*>(&collider)) return ShapeInputs::Kind::Terrain;
    return ShapeInputs::Kind::Box;
}

// Only the fields of the collider's own kind are written; the others keep their old values, which
// sameShapeInputs does not read for that kind.
void captureShapeInputs(const Collider& collider, ShapeInputs& out) {
    out.isTrigger = collider.isTrigger();
    switch (out.kind) {
        case ShapeInputs::Kind::Box: {
            const auto& c = static_cast<const BoxCollider&>(collider);
            out.center = c.center();
            out.size = c.size();
            break;
        }
        case ShapeInputs::Kind::Sphere: {
            const auto& c = static_cast<const SphereCollider&>(collider);
            out.center = c.center();
            out.radius = c.radius();
            break;
        }
        case ShapeInputs::Kind::Capsule: {
            const auto& c = static_cast<const CapsuleCollider&>(collider);
            out.center = c.center();
            out.radius = c.radius();
            out.height = c.height();
            out.direction = c.direction();
            break;
        }
        case ShapeInputs::Kind::Terrain: {
            const auto& c = static_cast<const TerrainCollider&>(collider);
            out.width = c.width();
            out.depth = c.depth();
            out.resolution = c.resolution();
            out.heights = c.heights();
            break;
        }
    }
}

namespace {

// Bit for bit, so that a NaN written again still reads as unchanged and is not described
// (and refused) once more.
bool same(float a, float b) {
    // Zeros of opposite sign differ here although == calls them equal: 0.0f is 0x00000000, -0.0f
    // is 0x80000000.
    return bitCast<uint32_t>(a) == bitCast<uint32_t>(b);
}

bool same(Vec3 a, Vec3 b) {
    return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
}

}  // namespace

bool sameShapeInputs(const Collider& collider, const ShapeInputs& in) {
    if (collider.isTrigger() != in.isTrigger) return false;
    switch (in.kind) {
        case ShapeInputs::Kind::Box: {
            const auto& c = static_cast<const BoxCollider&>(collider);
            return same(c.center(), in.center) && same(c.size(), in.size);
        }
        case ShapeInputs::Kind::Sphere: {
            const auto& c = static_cast<const SphereCollider&>(collider);
            return same(c.center(), in.center) && same(c.radius(), in.radius);
        }
        case ShapeInputs::Kind::Capsule: {
            const auto& c = static_cast<const CapsuleCollider&>(collider);
            return same(c.center(), in.center) && same(c.radius(), in.radius) &&
                   same(c.height(), in.height) && c.direction() == in.direction;
        }
        case ShapeInputs::Kind::Terrain: {
            // The sizes are compared before the bytes, so memcmp cannot run past the shorter list;
            // empty lists skip it, as their data pointer may be null.
            const auto& c = static_cast<const TerrainCollider&>(collider);
            // The heights are compared as raw bytes: nothing is copied, scaled or built.
            return same(c.width(), in.width) && same(c.depth(), in.depth) &&
                   c.resolution() == in.resolution && c.heights().size() == in.heights.size() &&
                   (c.heights().empty() || std::memcmp(c.heights().data(), in.heights.data(),
                                                       c.heights().size() * sizeof(float)) == 0);
        }
    }
    // Reached only when the kind is none of the four enumerators; the shape then counts as
    // changed.
    return false;
}

}  // namespace engine
