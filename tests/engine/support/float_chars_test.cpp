// The printf/strtod float conversions stand in for std::to_chars / std::from_chars where the
// standard library lacks them: here both run side by side and must agree.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/support/float_chars.h"

namespace {

// Reads one text with std::from_chars and with engine::fromCharsByStrtod and holds the second to
// the first: same error code, same stopping point, same value. One test sends a table of texts
// through this as float and as double. Another prints values with engine::toCharsByPrintf, reads
// them back and measures their length against std::to_chars. The last one gives the printer a
// buffer that can't hold the result.
template <class F>
void expectSameReading(const std::string& text) {
    // No text in the table reads as -7, so a fallback that reports success without storing a
    // result is caught by the value comparison.
    F standard = F(-7), fallback = F(-7);
    const char* first = text.data();
    const char* last = first + text.size();
    const auto a = std::from_chars(first, last, standard);
    const auto b = engine::fromCharsByStrtod(first, last, fallback);
    EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
    EXPECT_EQ(a.ptr - first, b.ptr - first) << '"' << text << '"';
    // from_chars leaves its output alone on an error, so a failed reading has no value to compare;
    // the code and the stopping point are already checked.
    if (a.ec != std::errc()) return;
    // NaN is unequal even to itself, so EXPECT_EQ would fail on two correct readings.
    if (std::isnan(standard)) {
        EXPECT_TRUE(std::isnan(fallback)) << text;
    } else {
        EXPECT_EQ(standard, fallback) << '"' << text << '"';
    }
}

TEST(FloatChars, ReadsWhatFromCharsReadsAndStopsWhereItStops) {
    // Some of these are texts strtod by itself reads differently: it skips the space in " 1",
    // accepts the plus of "+1" and reads "0x1p3" as 8. from_chars refuses the first two and reads
    // 0 from the third, stopping at the x. An unfinished exponent such as "1e+" gives 1 and stops
    // before the e.
    const std::vector<std::string> texts = {"0",
                                            "-0",
                                            "1",
                                            "1.5",
                                            ".5",
                                            "5.",
                                            "-.25",
                                            "1e3",
                                            "1E-3",
                                            "2.5e+10",
                                            "1e",
                                            "1e+",
                                            "1.5x",
                                            "12abc",
                                            "0x1p3",
                                            "+1",
                                            " 1",
                                            "",
                                            "-",
                                            ".",
                                            "-.",
                                            "e5",
                                            "inf",
                                            "-INF",
                                            "infinity",
                                            "Infinity!",
                                            "infin",
                                            "nan",
                                            "NaN(123)",
                                            "nan(",
                                            "3.4028235e38",
                                            "1e40",
                                            "1e-50",
                                            "1e400",
                                            "-1e400",
                                            "123456789012345678901234567890",
                                            "0.1",
                                            "0.30000000000000004",
                                            "1.17549435e-38",
                                            "9007199254740993"};
    for (const std::string& text : texts) {
        expectSameReading<double>(text);
        // The ranges differ: 1e40 is an ordinary double but too large for a float.
        expectSameReading<float>(text);
    }
}

// Checks that the printed text reads back as the same value and isn't needlessly long. For 1e10f
// the standard writes 1e+10, five characters, so up to seven pass.
template <class F>
void expectShortestRoundTrip(F value) {
    char mine[64], standard[64];
    const auto a = engine::toCharsByPrintf(mine, mine + sizeof mine, value);
    const auto b = std::to_chars(standard, standard + sizeof standard, value);
    // ASSERT leaves this helper but not the calling loop, so the remaining values are still tried
    // after a failure.
    ASSERT_EQ(a.ec, std::errc());
    F back{};
    engine::fromCharsByStrtod(mine, a.ptr, back);
    if (std::isnan(value)) {
        EXPECT_TRUE(std::isnan(back));
        return;
    }
    EXPECT_EQ(back, value) << std::string(mine, a.ptr);
    // As short as the standard's shortest form, give or take its choice of notation.
    EXPECT_LE(std::string(mine, a.ptr).size(), std::string(standard, b.ptr).size() + 2)
        << std::string(mine, a.ptr) << " vs " << std::string(standard, b.ptr);
}

TEST(FloatChars, WritesTheShortestTextThatReadsBack) {
    for (float f : {0.0f, -0.0f, 1.0f, 0.1f, 0.5f, 1.0f / 3.0f, 3.14159f, 1e-7f, 123456.0f, 1e10f,
                    std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                    std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()})
        expectShortestRoundTrip(f);
    for (double d : {0.1, 0.30000000000000004, 1.0 / 3.0, 1e300, 5e-324, -2.5})
        expectShortestRoundTrip(d);
}

TEST(FloatChars, RefusesABufferTooSmall) {
    char small[3];
    // 0.125 needs the digits 1, 2 and 5 and at least a point, so three characters can't hold it.
    EXPECT_EQ(engine::toCharsByPrintf(small, small + sizeof small, 0.125f).ec,
              std::errc::value_too_large);
}

}  // namespace
