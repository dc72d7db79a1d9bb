#pragma once

#include <string>

#include "engine/reflect/codec.h"

namespace engine {

// A linear colour with opacity, each channel nominally 0 to 1 (brighter values are allowed).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    friend constexpr bool operator==(Color, Color) = default;
};

// In scene files [r, g, b] (opaque) or [r, g, b, a]; no channel may be negative.
template <>
struct Codec<Color> {
    static std::string kind() { return "a colour [r, g, b] or [r, g, b, a]"; }
    static Json toJson(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static std::string fromJson(Color& out, const Json& j, const RefResolver&);
};

}  // namespace engine
