/*
 * Writes and reads floating-point text with printf and strtod behind the result types of to_chars
 * and from_chars. Writing raises the precision until the text reads back as the same value.
 * Reading first finds where the accepted text ends and hands only that piece to strtod, which by
 * itself would also take leading spaces, a '+' or hexadecimal. The public functions only pick the
 * float or double instance of the two templates.
 */
#include "engine/support/float_chars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

namespace {

template <class F>
F readBack(const char* text) {
    // strtof rounds once, straight to float; strtod followed by narrowing could round twice and
    // land on a neighbouring value.
    if constexpr (sizeof(F) == sizeof(float))
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

template <class F>
std::to_chars_result shortest(char* first, char* last, F value) {
    // 9 significant digits tell any two floats apart, and 17 any two doubles, so the last try
    // reads back at the latest.
    constexpr int kMostDigits = sizeof(F) == sizeof(float) ? 9 : 17;
    char text[64];
    int length = 0;
    if (std::isnan(value)) {
        length = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        length = std::snprintf(text, sizeof text, "%s", value < 0 ? "-inf" : "inf");
    } else {
        // The float 0.1 stops at one digit with "0.1", though its widened double is not exactly
        // 0.1.
        for (int digits = 1; digits <= kMostDigits; ++digits) {
            length = std::snprintf(text, sizeof text, "%.*g", digits, double(value));
            if (readBack<F>(text) == value) break;
        }
    }
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    // No terminator is copied, so a text that exactly fills the range still fits.
    std::memcpy(first, text, size_t(length));
    return {first + length, std::errc()};
}

// `word` must be in lower case: only the letters of the scanned text are folded, by setting bit
// 0x20.
bool startsWithWord(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

// The end of the longest decimal number at `p`, or `p` when there is none.
const char* decimalEnd(const char* p, const char* last) {
    const char* digitsFrom = p;
    while (p != last && *p >= '0' && *p <= '9')
        ++p;
    bool any = p != digitsFrom;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        while (p != last && *p >= '0' && *p <= '9')
            ++p;
        any = any || p != fraction;
    }
    if (!any) return digitsFrom;
    if (p != last && (*p | 0x20) == 'e') {
        const char* exponent = p + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
        const char* digits = exponent;
        while (exponent != last && *exponent >= '0' && *exponent <= '9')
            ++exponent;
        // An exponent without digits is left unread: "2e+" ends after the 2.
        if (exponent != digits) p = exponent;
    }
    return p;
}

template <class F>
std::from_chars_result parse(const char* first, const char* last, F& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    if (startsWithWord(p, last, "inf")) {
        p += startsWithWord(p, last, "infinity") ? 8 : 3;
        value = negative ? -INFINITY : INFINITY;
        return {p, std::errc()};
    }
    if (startsWithWord(p, last, "nan")) {
        p += 3;
        // "nan(chars)" is read whole when its parenthesis closes.
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_'))
                ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        value = negative ? -F(NAN) : F(NAN);
        return {p, std::errc()};
    }
    const char* end = decimalEnd(p, last);
    if (end == p) return {first, std::errc::invalid_argument};
    // Copied from `first` to keep the minus sign, and because strtod needs a terminator that the
    // caller's range may lack.
    const std::string text(first, end);
    // strtod sets errno on a range error but never clears it, so an old ERANGE would be mistaken
    // for its own.
    errno = 0;
    const F read = readBack<F>(text.c_str());
    // strtod says ERANGE for a subnormal result too; only an overflow or an underflow to zero
    // is out of range for from_chars.
    if (errno == ERANGE && (read == 0 || std::isinf(read)))
        return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc()};
}

}  // namespace

std::to_chars_result toCharsByPrintf(char* first, char* last, float value) {
    return shortest(first, last, value);
}

std::to_chars_result toCharsByPrintf(char* first, char* last, double value) {
    return shortest(first, last, value);
}

std::from_chars_result fromCharsByStrtod(const char* first, const char* last, float& value) {
    return parse(first, last, value);
}

std::from_chars_result fromCharsByStrtod(const char* first, const char* last, double& value) {
    return parse(first, last, value);
}

}  // namespace engine
