#pragma once

#include <array>
#include <cstddef>

#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace app {

// A 4 x 4 matrix in column order, as GL reads it: m[column * 4 + row].
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    [[nodiscard]] float at(int row, int column) const { return m[std::size_t(column * 4 + row)]; }
    float& at(int row, int column) { return m[std::size_t(column * 4 + row)]; }

    [[nodiscard]] static Mat4 identity() { return {}; }
    // Scale, then rotation, then translation, as a scene object places its shape.
    [[nodiscard]] static Mat4 placement(engine::Vec3 position, engine::Quat rotation,
                                        engine::Vec3 scale);
    [[nodiscard]] static Mat4 translation(engine::Vec3 offset);
    [[nodiscard]] static Mat4 scaling(engine::Vec3 factors);
};

[[nodiscard]] Mat4 operator*(const Mat4& a, const Mat4& b);
[[nodiscard]] engine::Vec3 transformPoint(const Mat4& m, engine::Vec3 p);
// The homogeneous result of m * (p, 1).
[[nodiscard]] std::array<float, 4> transformPoint4(const Mat4& m, engine::Vec3 p);

// The world as a camera at `position` turned by `rotation` sees it: x right, y up, z along
// its view (the scene's left-handed axes kept, so nothing is mirrored).
[[nodiscard]] Mat4 viewMatrix(engine::Vec3 position, engine::Quat rotation);
// View space to clip space: `verticalFov` in degrees, depth from near (-1) to far (+1).
[[nodiscard]] Mat4 perspective(float verticalFov, float aspect, float nearPlane, float farPlane);

// The six planes of a clip-space box (left, right, bottom, top, near, far) in world space, as
// (a, b, c, d) with a x + b y + c z + d >= 0 inside, (a, b, c) of unit length.
struct Frustum {
    std::array<std::array<float, 4>, 6> planes{};

    [[nodiscard]] static Frustum of(const Mat4& viewProjection);
    // Whether a sphere reaches inside every plane.
    [[nodiscard]] bool touches(engine::Vec3 centre, float radius) const;
};

}  // namespace app
