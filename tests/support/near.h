/*
 * Compares engine vectors and, on a miss, records a failure that lets the test carry on. The place
 * reported comes from the defaulted source_location argument, which is evaluated where the call is
 * written, so a helper wrapping these checks has to pass its own caller's location through. The
 * checks differ in shape: expectNear bounds each component by itself, expectWithin the
 * straight-line distance.
 */
#pragma once

// Near-equality of the engine's vectors, reported at the line of the test that asks.

#include <gtest/gtest.h>

#include <cmath>
#include <source_location>
#include <sstream>
#include <string>

#include "engine/math/vec.h"

namespace support {

// Uses the stream's default six significant digits, so two vectors that differ only slightly can
// print the same.
inline std::string shown(engine::Vec2 v) {
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ")";
    return text.str();
}

inline std::string shown(engine::Vec3 v) {
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return text.str();
}

// The limit itself still counts as near. A NaN on either side compares false and so is reported as
// a failure.
inline bool within(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

// Each component of `actual` within `tolerance` of the same component of `expected`.
inline void expectNear(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 1e-5f,
                       std::source_location where = std::source_location::current()) {
    if (within(actual.x, expected.x, tolerance) && within(actual.y, expected.y, tolerance)) return;
    ADD_FAILURE_AT(where.file_name(), int(where.line()))
        << shown(actual) << " is not within " << tolerance << " of " << shown(expected)
        << " in each component";
}

inline void expectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-5f,
                       std::source_location where = std::source_location::current()) {
    if (within(actual.x, expected.x, tolerance) && within(actual.y, expected.y, tolerance) &&
        within(actual.z, expected.z, tolerance))
        return;
    ADD_FAILURE_AT(where.file_name(), int(where.line()))
        << shown(actual) << " is not within " << tolerance << " of " << shown(expected)
        << " in each component";
}

// `actual` less than `distance` away from `expected`.
inline void expectWithin(engine::Vec3 actual, engine::Vec3 expected, float distance,
                         std::source_location where = std::source_location::current()) {
    const float apart = engine::distance(actual, expected);
    // Strictly less, so a distance of 0 fails even for equal vectors.
    if (apart < distance) return;
    ADD_FAILURE_AT(where.file_name(), int(where.line()))
        << shown(actual) << " is " << apart << " from " << shown(expected) << ", not less than "
        << distance;
}

}  // namespace support
