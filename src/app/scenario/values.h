#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app::scenario {

inline constexpr double kDefaultTolerance = 0.0001;

// A decimal number such as 3, -0.25 or 1e-3; nothing that is not finite.
[[nodiscard]] std::optional<double> parseNumber(std::string_view text);
// A whole decimal number such as 12 or -3.
[[nodiscard]] std::optional<int64_t> parseInteger(std::string_view text);
// A number with a unit s, m, h or d ("90s", "30h"), in seconds, finite; a plain number is taken as
// seconds only when `plainIsSeconds`.
[[nodiscard]] std::optional<double> parseDuration(std::string_view text, bool plainIsSeconds);

// A number an expectation accepts: a plain number (equal within a tolerance) or a comparison
// written as one word (">=25", "<=3", ">0", "<100", "!=0").
struct NumberMatch {
    enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
    Op op = Op::Equal;
    double value = 0;
    // Two numbers closer than this count as equal, for every comparison.
    double tolerance = kDefaultTolerance;

    [[nodiscard]] bool test(double actual) const;
    // "25", ">=25": as it was written.
    [[nodiscard]] std::string describe() const;
};

[[nodiscard]] std::optional<NumberMatch> parseNumberMatch(std::string_view text);

// Shortest plain form: 3, -0.25, 0.3 (a float's value reads as the float it came from).
[[nodiscard]] std::string formatNumber(double value);

}  // namespace app::scenario
