/*
 * Turns a ShapeDesc into the matching Bullet collision shape, choosing by its kind and converting
 * sizes to Bullet's conventions where they differ.
 */
#include "engine/physics/shape_factory.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>

namespace engine {

std::unique_ptr<btCollisionShape> makeShape(const ShapeDesc& desc) {
    switch (desc.kind) {
        case ShapeDesc::Kind::Box:
            return std::make_unique<btBoxShape>(
                btVector3(desc.halfExtents.x, desc.halfExtents.y, desc.halfExtents.z));
        case ShapeDesc::Kind::Sphere:
            return std::make_unique<btSphereShape>(desc.radius);
        case ShapeDesc::Kind::Capsule: {
            // Bullet's height is the straight part between the two cap centres.
            const float straight = std::max(0.0f, desc.height - 2 * desc.radius);
            // A capsule of height 2 and radius 0.5 has a straight part of 1; with height 0.8 the
            // part is held at 0, leaving a sphere. An axis other than 0 or 2 gives a capsule along
            // y.
            if (desc.axis == 0) return std::make_unique<btCapsuleShapeX>(desc.radius, straight);
            if (desc.axis == 2) return std::make_unique<btCapsuleShapeZ>(desc.radius, straight);
            return std::make_unique<btCapsuleShape>(desc.radius, straight);
        }
        case ShapeDesc::Kind::Heightfield: {
            // The heights must not be empty, since both iterators are dereferenced. Bullet puts
            // the shape's origin midway between these bounds: heights from 2 to 6 centre it at 4.
            auto [low, high] = std::minmax_element(desc.heights.begin(), desc.heights.end());
            auto shape = std::make_unique<btHeightfieldTerrainShape>(
                desc.columns, desc.rows, desc.heights.data(), *low, *high, 1, false);
            shape->setLocalScaling(btVector3(desc.spacingX, 1, desc.spacingZ));
            return shape;
        }
    }
    return nullptr;
}

}  // namespace engine
