#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

enum class PrefKind { Int, Float, Text };

// The alternatives are in the order of PrefKind.
using PrefValue = std::variant<int32_t, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefKind kind;
    PrefValue value;
};

[[nodiscard]] PrefKind prefKindOf(const PrefValue& value);

// "int", "float" or "text": the names the command line and the log use.
[[nodiscard]] std::string_view prefKindName(PrefKind kind);
[[nodiscard]] std::optional<PrefKind> parsePrefKindName(std::string_view name);

// `value` as `kind` when it converts with nothing lost: an int and a float of the same number,
// a text that is exactly the decimal form of an int or a float. Nothing converts to text.
[[nodiscard]] std::optional<PrefValue> convertExactly(const PrefValue& value, PrefKind kind);

}  // namespace engine
