#pragma once

// Locale-free float <-> text in std::to_chars / std::from_chars terms. Where the standard
// library has the float overloads they are used as they are; where it has only the integer ones
// (the browser build's libc++), the same results come from printf and strtod around an exact
// scan of the accepted text, so the callers read and write the same forms on every platform.

#include <charconv>
#include <system_error>
#include <type_traits>
#include <version>

namespace engine {

// The shortest %g text that reads back as `value`.
std::to_chars_result toCharsByPrintf(char* first, char* last, float value);
std::to_chars_result toCharsByPrintf(char* first, char* last, double value);
// std::from_chars' general format: an optional '-', then "inf", "infinity", "nan" or decimal
// digits with an optional point and exponent; no leading space, '+' or hexadecimal.
std::from_chars_result fromCharsByStrtod(const char* first, const char* last, float& value);
std::from_chars_result fromCharsByStrtod(const char* first, const char* last, double& value);

#if defined(__cpp_lib_to_chars)

template <class F>
std::to_chars_result floatToChars(char* first, char* last, F value) {
    return std::to_chars(first, last, value);
}

template <class F>
std::from_chars_result floatFromChars(const char* first, const char* last, F& value) {
    return std::from_chars(first, last, value);
}

#else

template <class F>
std::to_chars_result floatToChars(char* first, char* last, F value) {
    return toCharsByPrintf(first, last, value);
}

template <class F>
std::from_chars_result floatFromChars(const char* first, const char* last, F& value) {
    return fromCharsByStrtod(first, last, value);
}

#endif

// std::from_chars for any arithmetic T, the floating-point ones through floatFromChars.
template <class T>
std::from_chars_result numberFromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T>)
        return floatFromChars(first, last, value);
    else
        return std::from_chars(first, last, value);
}

}  // namespace engine
