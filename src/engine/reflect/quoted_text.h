#pragma once

#include <string>
#include <string_view>

namespace engine {

// `text` in double quotes with `"`, `\` and control characters escaped as JSON writes them
// (\n, \t, \u001b, ...), so a text from outside echoed in a message or a listing stays on its
// line and cannot pass for another one. Other bytes, UTF-8 included, are kept.
[[nodiscard]] std::string quotedText(std::string_view text);

}  // namespace engine
