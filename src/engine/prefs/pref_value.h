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

}  // namespace engine
