#pragma once

// The one way outside JSON text (scene files, settings, catalogues, journals) becomes a Json
// value: it never throws, and it refuses what would later crash or mislead a reader.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/registry.h"

namespace engine {

// Arrays and objects nested deeper than this are refused, so that no reader (nor a copy or a
// dump of the value) recurses without bound.
inline constexpr size_t kMaxJsonDepth = 256;

// Where the text stops being acceptable, and why.
struct JsonError {
    size_t line = 1;    // from 1
    size_t column = 1;  // from 1, in bytes
    // "JSON syntax error: ...", "number 1e400 is beyond the range of a double" or
    // "JSON nested deeper than 256 levels".
    std::string reason;

    // "LINE:COLUMN: REASON".
    [[nodiscard]] std::string text() const;
};

struct JsonParse {
    Json value;  // null when there is an error
    std::optional<JsonError> error;
};

// Parses the whole of `text` as one JSON value.
[[nodiscard]] JsonParse parseJson(std::string_view text, size_t maxDepth = kMaxJsonDepth);

}  // namespace engine
