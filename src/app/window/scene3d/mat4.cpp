/*
 * Builds the matrices that carry points from a shape's space through the world and the camera to
 * clip space, and tests spheres against the visible volume. Points are columns, so a * b applies b
 * first, and Frustum::of takes perspective * view.
 */
#include "app/window/scene3d/mat4.h"

#include <cmath>

namespace app {

Mat4 Mat4::placement(engine::Vec3 position, engine::Quat q, engine::Vec3 scale) {
    const engine::Vec3 x = q * engine::Vec3{scale.x, 0, 0};
    const engine::Vec3 y = q * engine::Vec3{0, scale.y, 0};
    const engine::Vec3 z = q * engine::Vec3{0, 0, scale.z};
    Mat4 r;
    // Each group of four is a column: the three turned and scaled axes, then the position.
    r.m = {x.x, x.y, x.z, 0, y.x,        y.y,        y.z,        0,
           z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
    return r;
}

Mat4 Mat4::translation(engine::Vec3 offset) {
    return placement(offset, engine::Quat::identity(), engine::Vec3::one());
}

Mat4 Mat4::scaling(engine::Vec3 factors) {
    return placement({}, engine::Quat::identity(), factors);
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.at(row, k) * b.at(k, c);
            r.at(row, c) = sum;
        }
    return r;
}

std::array<float, 4> transformPoint4(const Mat4& m, engine::Vec3 p) {
    std::array<float, 4> r{};
    for (int row = 0; row < 4; ++row)
        r[size_t(row)] =
            m.at(row, 0) * p.x + m.at(row, 1) * p.y + m.at(row, 2) * p.z + m.at(row, 3);
    return r;
}

// Drops w, so it suits placements and views; a perspective result needs transformPoint4 and a
// division by w.
engine::Vec3 transformPoint(const Mat4& m, engine::Vec3 p) {
    const auto r = transformPoint4(m, p);
    return {r[0], r[1], r[2]};
}

Mat4 viewMatrix(engine::Vec3 position, engine::Quat rotation) {
    // The inverse of the camera's placement: the transposed rotation, then the moved origin.
    const engine::Quat back = engine::inverse(rotation);
    Mat4 r = Mat4::placement({}, back, engine::Vec3::one());
    // back * (p - position) splits into back * p plus this offset. An unturned camera at z = -10
    // sees the origin at z = 10.
    const engine::Vec3 t = back * (-position);
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 perspective(float verticalFov, float aspect, float nearPlane, float farPlane) {
    const float f = 1.0f / std::tan(verticalFov * 3.14159265358979f / 360.0f);
    Mat4 r;
    r.m.fill(0);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // With near 1 and far 3 these two are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3
    // = 1. The planes must differ.
    r.at(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    r.at(2, 3) = -2 * farPlane * nearPlane / (farPlane - nearPlane);
    r.at(3, 2) = 1;
    return r;
}

Frustum Frustum::of(const Mat4& vp) {
    Frustum f;
    for (int i = 0; i < 6; ++i) {
        const int axis = i / 2;
        const float sign = i % 2 == 0 ? 1.0f : -1.0f;
        std::array<float, 4> p{};
        // Inside means -w <= x <= w, so w + x >= 0 is the left plane and w - x >= 0 the right; y
        // and z follow alike.
        for (int c = 0; c < 4; ++c)
            p[size_t(c)] = vp.at(3, c) + sign * vp.at(axis, c);
        // Unit normals make the plane value a distance, which touches compares with a radius.
        const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (len > 0)
            for (float& v : p)
                v /= len;
        f.planes[size_t(i)] = p;
    }
    return f;
}

// May accept a sphere just outside a corner, but rejects none that reaches into the volume.
bool Frustum::touches(engine::Vec3 c, float radius) const {
    for (const auto& p : planes)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
    return true;
}

}  // namespace app
