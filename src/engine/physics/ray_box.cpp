#include "engine/physics/ray_box.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Bullet sees a box as its core (the half extents less the margin) grown by a ball of the
// margin's radius: flat faces, edges rounded to the margin. All of this is in the box's frame.
struct RoundedBox {
    btVector3 core;
    float margin;

    [[nodiscard]] btVector3 outward(const btVector3& p) const {
        btVector3 nearest;
        for (int i = 0; i < 3; ++i)
            nearest[i] = std::clamp(p[i], -core[i], core[i]);
        return p - nearest;
    }
};

constexpr float kNever = INFINITY;

// Where the ray enters the box of half extents `half`; kNever when it does not, or only
// touches it.
float enterBox(const btVector3& start, const btVector3& direction, const btVector3& half) {
    float enter = -INFINITY;
    float leave = INFINITY;
    for (int i = 0; i < 3; ++i) {
        if (direction[i] == 0) {
            if (!(std::fabs(start[i]) < half[i])) return kNever;
            continue;
        }
        const float near = (-std::copysign(half[i], direction[i]) - start[i]) / direction[i];
        const float far = (std::copysign(half[i], direction[i]) - start[i]) / direction[i];
        enter = std::max(enter, near);
        leave = std::min(leave, far);
    }
    return enter < leave ? enter : kNever;
}

// Where the ray enters the ball of `radius` about `centre`, or the cylinder about the line
// through it along `axis` (an index, or -1 for the ball) out to `length` either side.
float enterRound(const btVector3& start, const btVector3& direction, const btVector3& centre,
                 float radius, int axis, float length) {
    btVector3 q = start - centre;
    btVector3 d = direction;
    if (axis >= 0) q[axis] = d[axis] = 0;
    const float a = d.dot(d);
    const float b = q.dot(d);
    const float disc = b * b - a * (q.dot(q) - radius * radius);
    if (!(a > 0) || !(disc > 0)) return kNever;
    const float t = (-b - std::sqrt(disc)) / a;
    if (axis >= 0 && !(std::fabs(start[axis] + t * direction[axis] - centre[axis]) <= length))
        return kNever;
    return t;
}

// The ray starts outside: the first of the three face slabs, twelve edge cylinders and
// eight corner balls that the rounded box is made of.
float enterRounded(const RoundedBox& box, const btVector3& start, const btVector3& direction) {
    const btVector3& c = box.core;
    const float m = box.margin;
    float first = kNever;
    for (int axis = 0; axis < 3; ++axis) {
        btVector3 slab = c;
        slab[axis] += m;
        first = std::min(first, enterBox(start, direction, slab));
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (const float su : {-1.0f, 1.0f})
            for (const float sv : {-1.0f, 1.0f}) {
                btVector3 centre(0, 0, 0);
                centre[u] = su * c[u];
                centre[v] = sv * c[v];
                first = std::min(first, enterRound(start, direction, centre, m, axis, c[axis]));
            }
    }
    for (const float sx : {-1.0f, 1.0f})
        for (const float sy : {-1.0f, 1.0f})
            for (const float sz : {-1.0f, 1.0f})
                first = std::min(
                    first, enterRound(start, direction,
                                      btVector3(sx * c.x(), sy * c.y(), sz * c.z()), m, -1, 0));
    return first;
}

}  // namespace

std::optional<BoxRayHit> rayAgainstBox(const btBoxShape& box, const btTransform& boxToWorld,
                                       const btVector3& from, const btVector3& to) {
    const float margin = box.getMargin();
    const RoundedBox shape{box.getHalfExtentsWithoutMargin(), margin};
    const btMatrix3x3& basis = boxToWorld.getBasis();
    const btVector3 start = boxToWorld.invXform(from);
    const btVector3 direction = basis.transpose() * (to - from);

    const btVector3 startOut = shape.outward(start);
    if (startOut.length2() <= margin * margin) {
        // Inside: Bullet's cast reports the start when it lies in the margin's shell and the
        // ray goes in; deeper inside, or going out, it sees nothing.
        if (!(startOut.length2() > 0) || !(startOut.dot(direction) < 0)) return std::nullopt;
        return BoxRayHit{0, (basis * startOut).normalized()};
    }

    // Most rays enter through a face, away from the rounded edges: the whole box's slabs say so.
    const btVector3 half = shape.core + btVector3(margin, margin, margin);
    float enter = enterBox(start, direction, half);
    if (!(enter >= 0 && enter <= 1)) return std::nullopt;
    btVector3 point = start + enter * direction;
    int outside = 0;
    for (int i = 0; i < 3; ++i)
        outside += std::fabs(point[i]) > shape.core[i];
    if (outside > 1) {
        enter = enterRounded(shape, start, direction);
        if (!(enter >= 0 && enter <= 1)) return std::nullopt;
        point = start + enter * direction;
    }
    const btVector3 normal = shape.outward(point);
    if (!(normal.length2() > 0)) return std::nullopt;
    return BoxRayHit{enter, (basis * normal).normalized()};
}

}  // namespace engine
