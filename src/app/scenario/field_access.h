#pragma once

#include <optional>
#include <string>

#include "app/scenario/step.h"
#include "app/scenario/target.h"
#include "app/scenario/word_cursor.h"
#include "engine/reflect/registry.h"

namespace app::scenario {

// FIELD as a scenario writes it: `name` or `name[i]` for one element of a list field.
struct FieldName {
    std::string name;
    std::optional<size_t> index;
    std::string text;
};

[[nodiscard]] FieldName takeFieldName(WordCursor& words);

// A registered field of one component, or that component's own enabled flag.
struct FieldSlot {
    engine::Component* component = nullptr;
    const engine::FieldInfo* info = nullptr;  // null: the enabled flag every component has
    std::optional<size_t> index;
    std::string text;  // "Slider.value", for messages
};

// The field on the target: on the target's own component, else on the first component of its
// object that registers it. Returns why there is none, or "".
[[nodiscard]] std::string findField(const Resolution& target, const FieldName& name,
                                    FieldSlot& out);
[[nodiscard]] std::string readField(const FieldSlot& slot, engine::Json& out);
[[nodiscard]] std::string writeField(const FieldSlot& slot, const engine::Json& value,
                                     const engine::Runtime& runtime);

// VALUE of `set` and `expect field`: a number (or, in an expectation, a comparison), true or
// false, a quoted text, or null for an empty reference.
struct FieldValue {
    enum class Kind { Number, Bool, Text, Null };
    Kind kind = Kind::Number;
    NumberMatch number;
    std::optional<int64_t> integer;  // a number written without fraction or exponent
    bool flag = false;
    std::string text;
};

[[nodiscard]] FieldValue takeFieldValue(WordCursor& words, bool allowComparison);
[[nodiscard]] engine::Json toJson(const FieldValue& value);
// Passed when `got` matches; Failed with what was found; Unrunnable when the kinds cannot be
// compared (a quoted text against a number).
[[nodiscard]] Outcome compareValue(const FieldValue& want, const engine::Json& got,
                                   const std::string& what);

// A value as messages show it: "abc" quoted, numbers in their shortest form.
[[nodiscard]] std::string formatJson(const engine::Json& value);

}  // namespace app::scenario
