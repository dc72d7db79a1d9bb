#pragma once

#include <string>
#include <string_view>

namespace engine {

// `text` in double quotes with `"`, `\` and control characters escaped as JSON writes them
// (\n, \t, \u001b, ...), so a text from outside echoed in a message or a listing stays on its
// line and cannot pass for another one. Other bytes, UTF-8 included, are kept.
[[nodiscard]] std::string quotedText(std::string_view text);

// `text` as a log line may show it between double quotes: every byte that is not printable
// ASCII or part of well-formed UTF-8 as \xNN, `"` and `\` with a backslash, and every code
// point that shows nothing or reorders the text around it (C1 controls, zero-width characters,
// bidirectional marks, embeddings, overrides and isolates, line and paragraph separators, the
// byte order mark, tags) as \uXXXX or \UXXXXXXXX. What is shown is then exactly what is there,
// in the order it is there. Other UTF-8 is kept.
[[nodiscard]] std::string visibleText(std::string_view text);

}  // namespace engine
