/*
 * Checks the two lowest steps of reading a scenario: lexLine cuts a line into words, and the value
 * readers turn a word into a number, a duration or a comparison. The lexer reports a failure as
 * text in its result, while the value readers return an empty optional and leave the wording to
 * their caller. Tables of cases pair an input with its expected result, and the input is printed
 * when a case fails.
 */
#include "app/scenario/lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenario/values.h"

namespace app::scenario {
namespace {

// The flag records whether the word stood in quotes. It takes part in the comparison of words, so
// a quoted "10" and a bare 10 are different results.
Word bare(std::string text) {
    return {std::move(text), false};
}
Word quoted(std::string text) {
    return {std::move(text), true};
}

// The text field is the line as written, without its comment and outer blanks: inner runs of
// spaces and the escapes stay. A trailing carriage return goes too, so files with Windows line
// ends read the same. A # ends a word even with no space before it, but is plain text within
// quotes.
TEST(ScenarioLexer, SplitsWordsQuotesAndComments) {
    const struct {
        const char* line;
        std::vector<Word> words;
        const char* text;
    } cases[] = {
        {"frames 10", {bare("frames"), bare("10")}, "frames 10"},
        {"  \tframes   10 \r", {bare("frames"), bare("10")}, "frames   10"},
        {"expect text X \"a b\"",
         {bare("expect"), bare("text"), bare("X"), quoted("a b")},
         "expect text X \"a b\""},
        {R"(expect log "say \"hi\" \\ bye")",
         {bare("expect"), bare("log"), quoted(R"(say "hi" \ bye)")},
         R"(expect log "say \"hi\" \\ bye")"},
        {"wait 2 # two seconds", {bare("wait"), bare("2")}, "wait 2"},
        {"wait 2# no space", {bare("wait"), bare("2")}, "wait 2"},
        {"expect text X \"#1\" # the hash in quotes stays",
         {bare("expect"), bare("text"), bare("X"), quoted("#1")},
         "expect text X \"#1\""},
        {"expect text X \"\"",
         {bare("expect"), bare("text"), bare("X"), quoted("")},
         "expect text X \"\""},
        {"# only a comment", {}, ""},
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        LexedLine lexed = lexLine(c.line);
        EXPECT_EQ(lexed.error, "") << c.line;
        EXPECT_EQ(lexed.words, c.words) << c.line;
        EXPECT_EQ(lexed.text, c.text) << c.line;
    }
}

// Columns count from 1. In the first case "expect text X " takes 14 characters, so the quote
// stands at column 15. An unknown escape is reported at its backslash, and a closing quote with
// text behind it at that quote.
TEST(ScenarioLexer, RefusesBrokenQuotesWithTheColumn) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"expect text X \"open", "the quote opened at column 15 is not closed"},
        {"expect text X \"ends with \\", "the quote opened at column 15 is not closed"},
        {"expect text X \"a\\nb\"", "unknown escape \\n at column 17"},
        {"expect text X \"a\"b", "a space must follow the closing quote at column 17"},
        {"expect text X ab\"c\"", "a quote at column 17 inside the word \"ab\""},
    };
    for (const auto& c : cases) {
        LexedLine lexed = lexLine(c.line);
        EXPECT_NE(lexed.error.find(c.error), std::string::npos) << c.line << " -> " << lexed.error;
        // A refused line yields no words at all, so a caller cannot go on with the part before the
        // error.
        EXPECT_TRUE(lexed.words.empty()) << c.line;
    }
}

// The whole word has to be the number: a leading plus or blank, a unit or a second point refuses
// it. An integer also refuses 1.0 and 1e3, although their values are whole.
TEST(ScenarioValues, ReadsDecimalNumbersOnly) {
    EXPECT_EQ(parseNumber("3"), 3.0);
    EXPECT_EQ(parseNumber("-0.25"), -0.25);
    EXPECT_EQ(parseNumber(".5"), 0.5);
    EXPECT_EQ(parseNumber("1e-3"), 0.001);
    for (const char* bad :
         {"", "+1", "-", "inf", "nan", "-inf", "0x10", "1,5", "1.5.2", "5s", " 1"})
        EXPECT_FALSE(parseNumber(bad).has_value()) << bad;
    EXPECT_EQ(parseInteger("-12"), -12);
    for (const char* bad : {"1.0", "1e3", "+3", "", "12a"})
        EXPECT_FALSE(parseInteger(bad).has_value()) << bad;
}

// The result is in seconds: 1.5m is 1.5 * 60 = 90 and 30h is 30 * 3600 = 108000. The unit must
// touch the number and end the word.
TEST(ScenarioValues, DurationsTakeAUnitAndPlainSecondsOnlyWhereAllowed) {
    const struct {
        const char* text;
        bool plainIsSeconds;
        std::optional<double> seconds;
    } cases[] = {
        {"90s", false, 90},         {"1.5m", false, 90},          {"30h", false, 108000},
        {"2d", false, 172800},      {"-1h", false, -3600},        {"90", true, 90},
        {"0.25", true, 0.25},       {"90", false, std::nullopt},  {"s", false, std::nullopt},
        {"5x", true, std::nullopt}, {"5 s", false, std::nullopt}, {"h1", false, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseDuration(c.text, c.plainIsSeconds), c.seconds) << c.text;
}

// The tolerance widens = and >= but narrows >: 24.99995 passes >=25, while 0.00005 is still too
// close to zero to pass >0. A difference of 0.001 is already outside it.
TEST(ScenarioValues, ComparisonsHonourTheTolerance) {
    const struct {
        const char* word;
        double actual;
        bool holds;
    } cases[] = {
        {"25", 25, true},       {"25", 25.00005, true},   {"25", 25.001, false},
        {">=25", 25, true},     {">=25", 24.99995, true}, {">=25", 24, false},
        {"<=3", 3, true},       {"<=3", 3.5, false},      {">0", 0.00005, false},
        {">0", 1, true},        {"<100", 99, true},       {"<100", 100, false},
        {"!=0", 0, false},      {"!=0", 0.5, true},       {"-2", -2, true},
        {">=-1.5", -1.5, true},
    };
    for (const auto& c : cases) {
        std::optional<NumberMatch> match = parseNumberMatch(c.word);
        ASSERT_TRUE(match.has_value()) << c.word;
        EXPECT_EQ(match->test(c.actual), c.holds) << c.word << " against " << c.actual;
        EXPECT_EQ(match->describe(), c.word);
    }
    for (const char* bad : {"=>25", "==5", ">", ">=x", "<<3", "! =0"})
        EXPECT_FALSE(parseNumberMatch(bad).has_value()) << bad;
}

TEST(ScenarioValues, FormatsNumbersShortest) {
    EXPECT_EQ(formatNumber(3), "3");
    EXPECT_EQ(formatNumber(-250), "-250");
    EXPECT_EQ(formatNumber(0.25), "0.25");
    // Widened to double, 0.3f is about 0.3000000119. Printing those digits would put noise in
    // reports on float fields. The sum below is not the value of any float, so it keeps its full
    // 17 digits.
    EXPECT_EQ(formatNumber(double(0.3f)), "0.3") << "a float reads as the float it came from";
    EXPECT_EQ(formatNumber(0.1 + 0.2), "0.30000000000000004");
}

}  // namespace
}  // namespace app::scenario
