/*
 * Turns the parsed "variant" mark of a scene object into a Variant, with an empty text for success
 * and the first problem found otherwise. The outer choice and the nested "when" go through the
 * same readVariantTest, told which further keys are allowed, so "count" and "when" are refused
 * inside "when". The output is filled as reading goes on and may be partly written after an error.
 */
#include "engine/scene/scene_variant.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

#include "engine/reflect/codec.h"
#include "engine/reflect/quoted_text.h"

namespace engine {

namespace {

std::string readInt(int& out, JsonTree::Value j, int lo, int hi) {
    return integerIn(out, j.toJson(), lo, hi);
}

// The key and value of `j`; `others` are the further keys it may hold.
std::string readVariantTest(VariantTest& out, JsonTree::Value j,
                            std::initializer_list<std::string_view> others) {
    if (!j.isObject()) return expected("an object {\"key\": ..., \"value\": ...}", j);
    for (size_t i = 0; i < j.size(); ++i)
        if (j.key(i) != "key" && j.key(i) != "value" &&
            std::find(others.begin(), others.end(), j.key(i)) == others.end())
            return quotedText(j.key(i)) + ": unknown key";
    const std::optional<JsonTree::Value> key = j.find("key");
    const std::optional<JsonTree::Value> value = j.find("value");
    if (!key || !key->isString() || key->text().empty())
        return "\"key\" must name a preference (a non-empty text)";
    if (!value) return "\"value\" must be an integer";
    // A view, not a copy: the text behind it must outlive the Variant.
    out.key = key->text();
    if (std::string error = readInt(out.value, *value, std::numeric_limits<int>::min(),
                                    std::numeric_limits<int>::max());
        !error.empty())
        return "\"value\": " + error;
    return {};
}

}  // namespace

std::string readVariant(Variant& out, JsonTree::Value j) {
    if (std::string error = readVariantTest(out.choice, j, {"count", "when"}); !error.empty())
        return error;
    if (const std::optional<JsonTree::Value> count = j.find("count")) {
        out.count.emplace();
        if (std::string error = readInt(*out.count, *count, 1, std::numeric_limits<int>::max());
            !error.empty())
            return "\"count\": " + error;
        // With "count" 3 the values 0 to 2 pass and 3 is refused: chosen() turns a saved index
        // outside the range into 0, so such an alternative could never be built.
        if (out.choice.value < 0 || out.choice.value >= *out.count)
            return "\"value\": " + std::to_string(out.choice.value) + " is not an index among " +
                   std::to_string(*out.count) + " alternatives";
    }
    const std::optional<JsonTree::Value> when = j.find("when");
    if (!when) return {};
    out.when.emplace();
    if (std::string error = readVariantTest(*out.when, *when, {}); !error.empty())
        return "when: " + error;
    return {};
}

}  // namespace engine
