/*
 * Turns the words of a scenario line into numbers, durations and comparisons, and numbers back
 * into text for messages. Durations and comparisons strip their unit or operator and hand the rest
 * to the one number parser, so its refusals hold for them too. Text that does not parse whole
 * gives an empty optional, never a partial value. A parsed comparison is then tested against a
 * value and can describe itself. Nothing here keeps state between calls.
 */
#include "app/scenario/values.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/support/float_chars.h"

namespace app::scenario {

std::optional<double> parseNumber(std::string_view text) {
    if (text.empty() || text.front() == '+') return std::nullopt;
    // from_chars also reads "inf", "nan" and hexadecimal-free forms like ".5"; only finite
    // values that start like a number are kept.
    const char first = text.front() == '-' && text.size() > 1 ? text[1] : text.front();
    // For "-inf" the character looked at is 'i', and for a lone "-" it is the '-' itself, so both
    // are refused here.
    if (!(first >= '0' && first <= '9') && first != '.') return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = engine::floatFromChars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int64_t> parseInteger(std::string_view text) {
    if (text.empty() || text.front() == '+') return std::nullopt;
    int64_t value = 0;
    const char* end = text.data() + text.size();
    // Stops at the first character that is not a digit, so "12.5" leaves `ptr` before the end and
    // is refused; a value beyond int64_t sets `ec`.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<double> parseDuration(std::string_view text, bool plainIsSeconds) {
    if (text.empty()) return std::nullopt;
    double unit = 0;
    switch (text.back()) {
        case 's':
            unit = 1;
            break;
        case 'm':
            unit = 60;
            break;
        case 'h':
            unit = 3600;
            break;
        case 'd':
            unit = 86400;
            break;
        default:
            break;
    }
    // Zero means that no unit letter was found.
    if (unit == 0) {
        if (!plainIsSeconds) return std::nullopt;
        return parseNumber(text);
    }
    std::optional<double> amount = parseNumber(text.substr(0, text.size() - 1));
    // A finite amount can still overflow once multiplied, as "1e308d" does. "1.5m" gives 90; a
    // negative amount keeps its sign.
    if (!amount || !std::isfinite(*amount * unit)) return std::nullopt;
    return *amount * unit;
}

// The tolerance widens the inclusive comparisons and narrows the strict ones: at 0.0001, ">=25"
// accepts 24.99995 but ">0" refuses 0.00005. A NaN fails every operator, NotEqual included.
bool NumberMatch::test(double actual) const {
    const double tol = std::fabs(tolerance);
    switch (op) {
        case Op::Equal:
            return std::fabs(actual - value) <= tol;
        case Op::NotEqual:
            return std::fabs(actual - value) > tol;
        case Op::Less:
            return actual < value - tol;
        case Op::LessOrEqual:
            return actual <= value + tol;
        case Op::Greater:
            return actual > value + tol;
        case Op::GreaterOrEqual:
            return actual >= value - tol;
    }
    return false;
}

namespace {

struct OpSpelling {
    std::string_view text;
    NumberMatch::Op op;
};

// Two-character operators first, so ">=" is not read as ">" followed by "=...".
constexpr OpSpelling kOps[] = {
    {">=", NumberMatch::Op::GreaterOrEqual},
    {"<=", NumberMatch::Op::LessOrEqual},
    {"!=", NumberMatch::Op::NotEqual},
    {">", NumberMatch::Op::Greater},
    {"<", NumberMatch::Op::Less},
};

}  // namespace

std::string NumberMatch::describe() const {
    for (const OpSpelling& s : kOps)
        if (s.op == op) return std::string(s.text) + formatNumber(value);
    // Equal has no entry in the table, so it shows as the bare number.
    return formatNumber(value);
}

std::optional<NumberMatch> parseNumberMatch(std::string_view text) {
    NumberMatch match;
    for (const OpSpelling& s : kOps) {
        if (text.starts_with(s.text)) {
            match.op = s.op;
            text.remove_prefix(s.text.size());
            break;
        }
    }
    // Without an operator `op` stays Equal. "=25" matches no spelling and fails here on its '='.
    std::optional<double> value = parseNumber(text);
    if (!value) return std::nullopt;
    match.value = *value;
    return match;
}

std::string formatNumber(double value) {
    if (value == 0) return "0";
    char buffer[64];
    std::to_chars_result r{};
    // Below 1e15 a whole value fits int64_t and prints without an exponent.
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        r = std::to_chars(buffer, buffer + sizeof buffer, int64_t(value));
    } else if (const float narrow = float(value); double(narrow) == value) {
        // 0.3f widened to double is about 0.3000000119; narrowing it back loses nothing, so the
        // float's shorter digits are printed.
        r = engine::floatToChars(buffer, buffer + sizeof buffer, narrow);
    } else {
        r = engine::floatToChars(buffer, buffer + sizeof buffer, value);
    }
    return std::string(buffer, r.ptr);
}

}  // namespace app::scenario
