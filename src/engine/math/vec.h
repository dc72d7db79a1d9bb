/*
 * Provides the 2D and 3D float vectors that the math and physics code passes by value. Both are
 * plain aggregates, built as {x, y} or {x, y, z}, with arithmetic defined inline and constexpr.
 * The operations that need a square root or the scalar lerp are only declared here and work at run
 * time.
 */
#pragma once

namespace engine {

struct Vec2 {
    // The defaults make an empty {} the zero vector, which normalized relies on for its
    // zero-length result.
    float x = 0, y = 0;

    static constexpr Vec2 zero() { return {0, 0}; }
    static constexpr Vec2 one() { return {1, 1}; }

    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // s is a copy, which matters for v /= v.x: both components are divided by the old x. Through a
    // reference, y would be divided by the x just changed to 1. There is no check for s == 0.
    constexpr Vec2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
};

// Left-handed: x right, y up, z forward.
struct Vec3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }

    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    // Takes s by value for the same reason as the division: v *= v.x has to use the old x for y
    // and z too.
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vec3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
};

// Equality is exact, component by component.
[[nodiscard]] constexpr bool operator==(Vec2 a, Vec2 b) {
    // By the float rules 0 equals -0, and a vector with a NaN component is not equal even to
    // itself.
    return a.x == b.x && a.y == b.y;
}
[[nodiscard]] constexpr bool operator!=(Vec2 a, Vec2 b) {
    return !(a == b);
}
[[nodiscard]] constexpr Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
[[nodiscard]] constexpr Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
// Flips the sign of zeros as well, giving -0, which still compares equal to 0.
[[nodiscard]] constexpr Vec2 operator-(Vec2 v) {
    return {-v.x, -v.y};
}
[[nodiscard]] constexpr Vec2 operator*(Vec2 v, float s) {
    return {v.x * s, v.y * s};
}
[[nodiscard]] constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}
[[nodiscard]] constexpr Vec2 operator/(Vec2 v, float s) {
    return {v.x / s, v.y / s};
}

[[nodiscard]] constexpr bool operator==(Vec3 a, Vec3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
[[nodiscard]] constexpr bool operator!=(Vec3 a, Vec3 b) {
    return !(a == b);
}
[[nodiscard]] constexpr Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
[[nodiscard]] constexpr Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
[[nodiscard]] constexpr Vec3 operator-(Vec3 v) {
    return {-v.x, -v.y, -v.z};
}
[[nodiscard]] constexpr Vec3 operator*(Vec3 v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
[[nodiscard]] constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
[[nodiscard]] constexpr Vec3 operator/(Vec3 v, float s) {
    return {v.x / s, v.y / s, v.z / s};
}

[[nodiscard]] constexpr float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
[[nodiscard]] constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// cross(right, up) == forward, cross(up, forward) == right.
[[nodiscard]] constexpr Vec3 cross(Vec3 a, Vec3 b) {
    // Each component uses the other two axes in cyclic order, and swapping a and b flips the sign.
    // For right (1, 0, 0) and up (0, 1, 0) only the last term is non-zero: z = 1 * 1 - 0 * 0 = 1,
    // which is forward.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Component-wise product. It has a name of its own, so * between two vectors stays undefined and
// cannot be mistaken for dot or cross.
[[nodiscard]] constexpr Vec2 scale(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
[[nodiscard]] constexpr Vec3 scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// Summed in float, unlike length: a component of 2e19 squares to 4e38, past the largest float,
// although length can still return 2e19. Suited to comparing moderate lengths without the square
// root.
[[nodiscard]] constexpr float sqrLength(Vec2 v) {
    return dot(v, v);
}
[[nodiscard]] constexpr float sqrLength(Vec3 v) {
    return dot(v, v);
}

// Lengths are summed in double, so neither very small nor very large vectors
// underflow or overflow on the way.
[[nodiscard]] float length(Vec2 v);
[[nodiscard]] float length(Vec3 v);
[[nodiscard]] float distance(Vec2 a, Vec2 b);
[[nodiscard]] float distance(Vec3 a, Vec3 b);
// The zero vector stays zero.
[[nodiscard]] Vec2 normalized(Vec2 v);
[[nodiscard]] Vec3 normalized(Vec3 v);

// Factor clamped to [0, 1]; t = 1 gives b exactly.
[[nodiscard]] Vec2 lerp(Vec2 a, Vec2 b, float t);
[[nodiscard]] Vec3 lerp(Vec3 a, Vec3 b, float t);
// A t outside [0, 1] extrapolates along the line: from 2 to 6 with t = 1.5 a component becomes 8.
[[nodiscard]] Vec2 lerpUnclamped(Vec2 a, Vec2 b, float t);
[[nodiscard]] Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t);

// Steps by at most maxDistance and returns target itself once it is within
// reach, so repeated calls end on target exactly.
[[nodiscard]] Vec2 moveTowards(Vec2 current, Vec2 target, float maxDistance);
// A negative maxDistance moves away from target, except when current is already on it.
[[nodiscard]] Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance);

}  // namespace engine
