// The one parser of outside JSON: what it accepts, and where and why it stops otherwise.

#include "engine/reflect/json_parse.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(JsonParse, AcceptsWhatTheLibraryAccepts) {
    // 18446744073709551615 is 2^64 - 1 and fits only an unsigned integer. 1e-400 is too small for
    // a double but is accepted, whereas 1e400 is refused in the next test. The key "c" appears
    // twice, and the later value counts.
    const std::string text = R"({"a": [1, -2, 18446744073709551615, 2.5, 1e-400, true, null],
        "b": {"c": "d\n", "c": "later"}, "": {}})";
    const JsonParse parsed = parseJson(text);
    ASSERT_FALSE(parsed.error) << parsed.error->text();
    EXPECT_EQ(parsed.value, Json::parse(text));
    EXPECT_EQ(parsed.value["b"]["c"], "later");
    EXPECT_TRUE(parsed.value["a"][2].is_number_unsigned());
    EXPECT_EQ(parseJson("7").value, 7);
}

TEST(JsonParse, RefusesWithLineColumnAndReason) {
    // Lines and columns start at 1, and a number out of range is reported at its first character.
    // In the last row the opening "[" is level 1 and the brackets inside the string do not count;
    // the 300 brackets begin at column 9, so the 256th of them, at column 264, is level 257.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "1:1: JSON syntax error: unexpected end of input; expected '[', '{', or a literal"},
        {"{\n  \"a\": 1,,\n}", "2:10: JSON syntax error: unexpected ','; expected string literal"},
        {"[1] 2", "1:5: JSON syntax error: unexpected number literal; expected end of input"},
        {"\"\xff\"",
         "1:2: JSON syntax error: invalid string: ill-formed UTF-8 byte; last read: "
         "'\"\xff'"},
        {"1e400", "1:1: number 1e400 is beyond the range of a double"},
        {"-1e400", "1:1: number -1e400 is beyond the range of a double"},
        {"{\n  \"x\": [0, 1.5e309]\n}", "2:12: number 1.5e309 is beyond the range of a double"},
        {std::string(257, '['), "1:257: JSON nested deeper than 256 levels"},
        {"[\"[[[\", " + std::string(300, '['), "1:264: JSON nested deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const JsonParse parsed = parseJson(c.text);
        ASSERT_TRUE(parsed.error);
        EXPECT_EQ(parsed.error->text(), c.error);
        // A refused text leaves no partial value behind.
        EXPECT_TRUE(parsed.value.is_null());
    }
}

TEST(JsonParse, NestingUpToTheLimitIsKeptAndAHundredThousandLevelsAreRefused) {
    const std::string atLimit = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    const JsonParse parsed = parseJson(atLimit);
    ASSERT_FALSE(parsed.error) << parsed.error->text();
    EXPECT_EQ(parsed.value.dump(), atLimit);

    // Nesting this deep could exhaust the stack of a parser that recurses per level, so the
    // refusal must come at level 257 and not after reading on.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_EQ(parseJson(deep).error->text(), "1:257: JSON nested deeper than 256 levels");
    std::string objects;
    for (int i = 0; i < 100000; ++i)
        objects += "{\"a\":";
    // Each level is the five characters {"a":, so 256 levels fill 1280 columns and the next brace
    // is at 1281.
    EXPECT_EQ(parseJson(objects + "1" + std::string(100000, '}')).error->text(),
              "1:1281: JSON nested deeper than 256 levels");
    EXPECT_EQ(parseJson("[[[1]]]", 2).error->text(), "1:3: JSON nested deeper than 2 levels");
}

}  // namespace
}  // namespace engine
