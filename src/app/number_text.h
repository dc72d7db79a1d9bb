#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/support/float_chars.h"

namespace app {

// A number written on the command line: the whole text in plain decimal, nothing before or
// after it; out of T's range or anything else is no number.
template <class T>
[[nodiscard]] std::optional<T> numberFromText(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = engine::numberFromChars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// A float in its shortest form that reads back as the same float.
[[nodiscard]] inline std::string shortestText(float f) {
    char buffer[32];
    auto [end, ec] = engine::floatToChars(buffer, buffer + sizeof buffer, f);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace app
