/*
 * Tells which kind a value holds, names kinds, and converts values between kinds without loss. The
 * kind comes from the variant's index, so the switch in prefKindOf() must change together with the
 * order of the alternatives. convertExactly() returns a value of the same kind unchanged, refuses
 * text as a target, and leaves range and whole-text checks to its two helpers.
 */
#include "engine/prefs/pref_value.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/support/float_chars.h"

namespace engine {

PrefKind prefKindOf(const PrefValue& value) {
    switch (value.index()) {
        case 0:
            return PrefKind::Int;
        case 1:
            return PrefKind::Float;
        default:
            return PrefKind::Text;
    }
}

std::string_view prefKindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "int";
        case PrefKind::Float:
            return "float";
        case PrefKind::Text:
            return "text";
    }
    return "text";
}

std::optional<PrefKind> parsePrefKindName(std::string_view name) {
    for (PrefKind kind : {PrefKind::Int, PrefKind::Float, PrefKind::Text}) {
        if (prefKindName(kind) == name) return kind;
    }
    return std::nullopt;
}

namespace {

std::optional<PrefValue> intOfDouble(double v) {
    // The range test has to precede the cast, which is undefined for a double outside int32_t. 2.5
    // fails the trunc test and 2147483648 the upper bound.
    if (!std::isfinite(v) || v != std::trunc(v) || v < std::numeric_limits<int32_t>::min() ||
        v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(v);
}

template <class T>
std::optional<T> wholeNumber(const std::string& text) {
    T v{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = numberFromChars(text.data(), end, v);
    // The number must fill the whole text: "12 " leaves ptr short of end and is refused.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<PrefValue> convertExactly(const PrefValue& value, PrefKind kind) {
    if (prefKindOf(value) == kind) return value;
    if (kind == PrefKind::Text) return std::nullopt;
    if (const auto* i = std::get_if<int32_t>(&value)) {
        auto f = static_cast<float>(*i);
        // Compared as doubles, which hold both types exactly: 16777217 becomes the float 16777216
        // and is refused.
        if (static_cast<double>(f) != static_cast<double>(*i)) return std::nullopt;
        return f;
    }
    if (const auto* f = std::get_if<float>(&value)) return intOfDouble(static_cast<double>(*f));
    const auto& text = std::get<std::string>(value);
    if (kind == PrefKind::Int) {
        if (auto i = wholeNumber<int32_t>(text)) return *i;
        return std::nullopt;
    }
    auto f = wholeNumber<float>(text);
    if (!f || !std::isfinite(*f)) return std::nullopt;
    return *f;
}

}  // namespace engine
