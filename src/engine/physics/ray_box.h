#pragma once

// A ray against a box in closed form, for the ray queries: the same answers Bullet's
// convex cast gives for a box, without its iterations.

#include <optional>

#include <btBulletDynamicsCommon.h>

namespace engine {

struct BoxRayHit {
    float fraction = 1;  // along from -> to
    btVector3 normal;    // in world space, unit length
};

// The first point where the segment from -> to enters the box as Bullet's collision sees it:
// about `boxToWorld`'s origin, its half extents (margin included) with the edges and corners
// rounded to the margin's radius. As in Bullet's cast: a segment that only touches the box is
// no hit; one starting inside the margin's shell and moving inwards hits at once, with the
// shell's normal there; one starting deeper inside, or leaving, is no hit.
[[nodiscard]] std::optional<BoxRayHit> rayAgainstBox(const btBoxShape& box,
                                                     const btTransform& boxToWorld,
                                                     const btVector3& from, const btVector3& to);

}  // namespace engine
