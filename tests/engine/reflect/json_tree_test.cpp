// The flat tree scene files are read into must read every text as parseJson does: the same
// values, kinds of number included, and the same refusal at the same place.

#include "engine/reflect/json_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace engine {
namespace {

using namespace std::string_literals;

// Takes parseJson as the reference, so it suits good and bad texts alike and needs no expected
// value from the caller.
void expectAsParseJson(const std::string& text) {
    const JsonParse reference = parseJson(text);
    const JsonTreeParse tree = parseJsonTree(text);
    if (reference.error) {
        ASSERT_TRUE(tree.error) << "accepted, but parseJson says " << reference.error->text();
        EXPECT_EQ(tree.error->text(), reference.error->text());
        // A refused text has no values to compare; the matching message, position included, is the
        // whole check.
        return;
    }
    ASSERT_FALSE(tree.error) << tree.error->text();
    EXPECT_TRUE(tree.tree.root().matches(reference.value)) << reference.value.dump().substr(0, 200);
    // Converting the tree to Json and matching it against itself checks toJson() as well as
    // matches().
    EXPECT_TRUE(tree.tree.root().matches(tree.tree.root().toJson()));
}

TEST(JsonTree, ReadsWhatParseJsonReadsToTheSameValues) {
    // The values sit on both sides of limits. 18446744073709551616 is 2^64, one more than an
    // unsigned integer holds, and -9223372036854775809 is one below the signed minimum. The raw
    // UTF-8 bytes are the first and last characters of each encoded length, along with U+D7FF and
    // U+E000, the neighbours of the surrogate range. The s suffix keeps the zero bytes inside the
    // texts that have them.
    const std::string texts[] = {
        R"({"objects": [{"name": "A", "position": [1, -2.5, 3e2]}], "z": null, "a": false})",
        " \t\r\n[true, false, null, {}, [], \"\", {\"\": 0}] \n",
        R"({"b": 1, "a": 2, "b": {"c": 3}, "a": [4]})",
        R"({"b": {"x": 1}, "b": 2, "B": 3, "ba": 4, "b\u0000": 5})",
        R"(["\"\\\/\b\f\n\r\t", "\u0041\u00e9\u20AC\u0000x", "a\u00e9b\"c"])",
        R"(["\ud83d\ude00", "x\uD800\uDC00y"])",
        "\xEF\xBB\xBF{\"a\": 1}",
        "[\"\xC2\x80\xDF\xBF\", \"\xE0\xA0\x80\xEC\xBF\xBF\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF\"]",
        "[\"\xF0\x90\x80\x80\xF3\xBF\xBF\xBF\xF4\x8F\xBF\xBF\"]",
        "[0, -0, 7, -7, 18446744073709551615, 18446744073709551616, 99999999999999999999]",
        "[9223372036854775807, -9223372036854775808, -9223372036854775809]",
        "[-0.0, 0.1, 1E5, 1e+5, 1e-5, 2.5e-320, 1e-400, -1e-400, 1.7976931348623157e308]",
        "[4.9406564584124654e-324, 2.2250738585072011e-308, 123456789012345678901234567890.5]",
        "7",
        "\"only a text\"",
        // The library reads a zero byte as the end of the text.
        "[1]\0"s,
        "{\"a\": [1]}\0 and then anything"s,
        std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']'),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        expectAsParseJson(text);
    }
}

// Numbers are read without the library's conversion where the result is exact; each must be
// the double the library's reading gives, to the last bit.
TEST(JsonTree, ReadsEveryNumberToTheSameDouble) {
    // A double holds integers exactly up to 2^53 = 9007199254740992 and powers of ten up to 1e22.
    // The list therefore pairs values at those edges with ones just past them, such as
    // 9007199254740993 and 1e23, where a single multiplication or division may round wrongly.
    expectAsParseJson(
        "[0.001, 123.456, -1.5e-7, 0.30000000000000004, 9007199254740992e-22, "
        "9007199254740993.0, 9007199254740993e-3, 1e22, 1e23, 1e-22, 1e-23, 4.35e-22, "
        "12345678901234567890.5, 0.000000000000000000000000000001, 1234567890123456789e0, "
        "5e-324, 1e308, 17976931348623157e292, 1e0000000000000000000000001, 0e999999, -0e-5]");
    // The fixed seed gives the same numbers on every run, so a failure can be repeated.
    std::mt19937_64 random(7);
    std::string text = "[";
    for (int i = 0; i < 20000; ++i) {
        std::string number = random() % 2 ? "-" : "";
        // The remainder is taken before the shift. A value below 10^18 moved right by 0 to 59 bits
        // gives anything from 18 digits down to a lone 0 or 1, so short numbers are as well
        // covered as long ones.
        number += std::to_string(random() % 1000000000000000000ull >> (random() % 60));
        if (random() % 4) number += "." + std::to_string(random() % 100000000000ull);
        // The cast comes before the subtraction because unsigned arithmetic would wrap below zero;
        // exponents run from -40 to 39.
        if (random() % 2) number += "e" + std::to_string(int(random() % 80) - 40);
        text += (i ? ", " : "") + number;
    }
    expectAsParseJson(text + "]");
}

TEST(JsonTree, RefusesWhatParseJsonRefusesWithItsMessage) {
    const std::string texts[] = {
        "",
        "   ",
        "{\n  \"a\": 1,,\n}",
        "[1] 2",
        "[1,]",
        "{\"a\": 1,}",
        "{\"a\" 1}",
        "{a: 1}",
        "{\"a\": 1",
        "[1, 2",
        "['a']",
        "[01]",
        "[-]",
        "[1.]",
        "[.5]",
        "[1e]",
        "[1e+]",
        "[+1]",
        "[tru]",
        "[nul]",
        "[NaN]",
        "[Infinity]",
        "[1] // note",
        "[1]\x01",
        "[\"a\0b\"]"s,
        "[\"tab\there\"]",
        "[\"line\nbreak\"]",
        "[\"\\x\"]",
        "[\"\\u12\"]",
        "[\"\\u12G4\"]",
        "[\"\\ud800\"]",
        "[\"\\ud800\\u0041\"]",
        "[\"\\udc00\"]",
        "[\"unterminated",
        "[\"\\",
        "\"\xff\"",
        "[\"\xC0\x80\"]",
        "[\"\xC1\xBF\"]",
        "[\"\xE0\x80\x80\"]",
        "[\"\xED\xA0\x80\"]",
        "[\"\xF0\x80\x80\x80\"]",
        "[\"\xF4\x90\x80\x80\"]",
        "[\"\xF5\x80\x80\x80\"]",
        "[\"\x80\"]",
        "[\"\xE2\x82\"]",
        "[\"\xE2\x82",
        "\xEF\xBB",
        "\xEF\xBB\xBF",
        " \xEF\xBB\xBF[]",
        "1e400",
        "-1e400",
        "{\n  \"x\": [0, 1.5e309]\n}",
        std::string(kMaxJsonDepth + 1, '['),
        std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']'),
        "[\"[[[\", " + std::string(300, '['),
        std::string(100000, '[') + std::string(100000, ']'),
    };
    for (const std::string& text : texts) {
        // Cut short because the longest text here has 200000 characters.
        SCOPED_TRACE(text.substr(0, 40));
        expectAsParseJson(text);
        // Needed beside the comparison, which would also pass if both parsers accepted the text.
        EXPECT_TRUE(parseJsonTree(text).error);
    }
}

TEST(JsonTree, KeepsTheDepthLimitItIsGiven) {
    // With a limit of 2 the third bracket, at column 3, is the one refused; the next line shows
    // that exactly two levels still pass.
    EXPECT_EQ(parseJsonTree("[[[1]]]", 2).error->text(), "1:3: JSON nested deeper than 2 levels");
    EXPECT_FALSE(parseJsonTree("[[1]]", 2).error);
}

TEST(JsonTree, ListsAnObjectsKeysInOrderWithTheLastOfARepeatedKey) {
    // Named and kept to the end because the tree points into it: the last check finds the value's
    // characters at their place in this string.
    const std::string text = R"({"b": 1, "a": 2, "c": 3, "b": "last"})";
    const JsonTreeParse parsed = parseJsonTree(text);
    ASSERT_FALSE(parsed.error);
    const JsonTree::Value root = parsed.tree.root();
    // Four members are written but three remain, sorted by key, with "b" holding its later value.
    ASSERT_EQ(root.size(), 3u);
    EXPECT_EQ(root.key(0), "a");
    EXPECT_EQ(root.key(1), "b");
    EXPECT_EQ(root.member(1).text(), "last");
    EXPECT_EQ(root.find("c")->toJson(), 3);
    EXPECT_FALSE(root.find("d"));
    EXPECT_FALSE(root.find(""));
    // A text without escapes is not copied.
    EXPECT_EQ(root.member(1).text().data(), text.data() + text.find("last"));
}

// Every scene and every committed fuzz input, as a wider sample of real and odd texts.
TEST(JsonTree, ReadsTheScenesAndFuzzInputsAsParseJsonDoes) {
    // The path comes from a macro that must be defined when this test is compiled.
    const std::filesystem::path assets = OFFROAD_SOURCE_ASSETS;
    size_t files = 0;
    for (const auto& dir : {assets / "scenes", assets.parent_path() / "fuzz" / "corpus"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            // Binary mode hands over the bytes unchanged, line endings included, so reported
            // positions refer to the real file.
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            SCOPED_TRACE(entry.path().string());
            expectAsParseJson(text.str());
            ++files;
        }
    }
    // Without this count, folders with no files in them would let the test pass without comparing
    // anything.
    EXPECT_GT(files, 20u);
}

}  // namespace
}  // namespace engine
