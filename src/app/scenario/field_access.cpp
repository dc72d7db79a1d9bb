/*
 * Lets scenario lines read, write and compare component fields by name. A written name becomes a
 * FieldName, findField ties it to a component as a FieldSlot, and readField or writeField then
 * moves JSON through that slot. Written values take a parallel path: takeFieldValue classifies the
 * word, and the result is either turned into JSON for writing or compared with what was read. The
 * find, read and write functions return an empty string on success and the reason otherwise, so
 * callers must test that before using the output. A slot holds plain pointers to the component and
 * its field information, and owns neither.
 */
#include "app/scenario/field_access.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/reflect/codec.h"

namespace app::scenario {

namespace {

constexpr std::string_view kEnabled = "enabled";

// References written by `set` name objects in the running game's scenes.
class LoadedScenes final : public engine::RefResolver {
  public:
    // Keeps a reference to the runtime, so it must not outlive it. writeField builds one as a
    // temporary for a single write.
    explicit LoadedScenes(const engine::Runtime& runtime) : runtime_(runtime) {}
    [[nodiscard]] engine::GameObject* findObject(std::string_view path) const override {
        return findPath(runtime_, path);
    }

  private:
    const engine::Runtime& runtime_;
};

// The slot's text never holds the index, so it is added here: "Slider.value" with index 2 gives
// "Slider.value[2]".
std::string elementText(const FieldSlot& slot) {
    return slot.index ? fmt::format("{}[{}]", slot.text, *slot.index) : slot.text;
}

}  // namespace

FieldName takeFieldName(WordCursor& words) {
    constexpr std::string_view kWhat = "a field name (name, or name[i] for a list element)";
    FieldName field;
    field.text = words.takeBare(kWhat);
    std::string_view text = field.text;
    // For "items[2]" the digits view is "2]", the index becomes 2 and the name "items". "items[]"
    // leaves only "]", which is too short, so the index stays empty and is rejected below.
    if (const size_t open = text.find('['); open != std::string_view::npos) {
        std::string_view digits = text.substr(open + 1);
        std::optional<int64_t> index;
        if (digits.size() >= 2 && digits.back() == ']')
            index = parseInteger(digits.substr(0, digits.size() - 1));
        if (!index || *index < 0)
            throw ParseError(fmt::format("expected {}, got {}", kWhat, shown(text)));
        // The cast to an unsigned type depends on the negative test above.
        field.index = size_t(*index);
        text = text.substr(0, open);
    }
    // Catches input such as "[0]", where nothing stands before the bracket. The message uses
    // field.text because text has been cut by now.
    if (text.empty())
        throw ParseError(fmt::format("expected {}, got {}", kWhat, shown(field.text)));
    field.name = std::string(text);
    return field;
}

// The output is cleared first, so a failed search leaves no component from an earlier one. The
// slot's index is copied from the name without being checked against a list; that happens on
// reading or writing.
std::string findField(const Resolution& target, const FieldName& name, FieldSlot& out) {
    out = {};
    out.index = name.index;
    auto take = [&](engine::Component& c, const engine::FieldInfo* info) {
        out.component = &c;
        out.info = info;
        out.text = c.type().name + "." + name.name;
    };
    // With a component named in the target, its own field wins, but a miss still goes on to the
    // other components of the object.
    if (target.component) {
        if (const engine::FieldInfo* f = target.component->type().field(name.name)) {
            take(*target.component, f);
            return {};
        }
    }
    for (const auto& c : target.object->components()) {
        if (const engine::FieldInfo* f = c->type().field(name.name)) {
            take(*c, f);
            return {};
        }
    }
    // Tried last, so a registered field that is itself called "enabled" takes precedence over the
    // component's flag. The flag needs a named component, since an object may have several.
    if (name.name == kEnabled) {
        if (!target.component)
            return fmt::format("enabled is a component's flag and {} names an object: add > Type",
                               target.object->path());
        if (name.index) return "enabled is not a list";
        // The null info is what tells readField and writeField to use the flag.
        take(*target.component, nullptr);
        return {};
    }
    return fmt::format("no component of {} has a field \"{}\"", target.object->path(), name.name);
}

// Writes to out only on success; on an error the caller's value is left as it was.
std::string readField(const FieldSlot& slot, engine::Json& out) {
    if (!slot.info) {
        out = slot.component->enabled();
        return {};
    }
    engine::Json value = slot.info->read(*slot.component);
    if (!slot.index) {
        out = std::move(value);
        return {};
    }
    if (!value.is_array())
        return fmt::format("{} is not a list: it holds {}", slot.text, slot.info->kindName);
    // Indexes start at 0, so a list of 3 elements accepts 0 to 2 and reports 3 as past the end.
    if (*slot.index >= value.size())
        return fmt::format("{} is past the end: the list has {} element{}", elementText(slot),
                           value.size(), value.size() == 1 ? "" : "s");
    out = value[*slot.index];
    return {};
}

// Returns the reason a value was refused, or an empty string once it is written.
std::string writeField(const FieldSlot& slot, const engine::Json& value,
                       const engine::Runtime& runtime) {
    if (!slot.info) {
        if (!value.is_boolean()) return "enabled takes true or false";
        slot.component->setEnabled(value.get<bool>());
        return {};
    }
    // A field is written as a whole, so one element is changed by reading the list, replacing that
    // entry and writing the full list back. Index 1 of [4, 5, 6] set to 9 writes [4, 9, 6].
    engine::Json written = value;
    if (slot.index) {
        engine::Json list = slot.info->read(*slot.component);
        if (!list.is_array()) return fmt::format("{} is not a list", slot.text);
        if (*slot.index >= list.size())
            return fmt::format("{} is past the end: the list has {} element{}", elementText(slot),
                               list.size(), list.size() == 1 ? "" : "s");
        list[*slot.index] = value;
        written = std::move(list);
    }
    std::string error = slot.info->write(*slot.component, written, LoadedScenes(runtime));
    if (!error.empty()) return fmt::format("{}: {}", elementText(slot), error);
    return {};
}

// The word is only peeked at while its kind is worked out and is taken once it has been accepted.
FieldValue takeFieldValue(WordCursor& words, bool allowComparison) {
    const std::string_view what =
        allowComparison ? "a value (a number or comparison, true, false, null or a quoted text)"
                        : "a value (a number, true, false, null or a quoted text)";
    if (words.atEnd()) words.failAtEnd(what);
    const Word& word = words.peek();
    FieldValue value;
    // Tested first, so that quoted "true", "null" or "12" stay texts.
    if (word.quoted) {
        value.kind = FieldValue::Kind::Text;
        value.text = word.text;
    } else if (word.text == "true" || word.text == "false") {
        value.kind = FieldValue::Kind::Bool;
        value.flag = word.text == "true";
    } else if (word.text == "null") {
        value.kind = FieldValue::Kind::Null;
    } else if (std::optional<NumberMatch> match = parseNumberMatch(word.text);
               match && (allowComparison || match->op == NumberMatch::Op::Equal)) {
        value.kind = FieldValue::Kind::Number;
        value.number = *match;
        // integer stays empty for 2.5, and then only the floating-point value is available.
        if (match->op == NumberMatch::Op::Equal) value.integer = parseInteger(word.text);
    } else {
        words.fail(what, word);
    }
    (void)words.take(what);
    return value;
}

engine::Json toJson(const FieldValue& value) {
    switch (value.kind) {
        case FieldValue::Kind::Number:
            // Whole numbers go in as JSON integers, so 3 is not handed to the field as a
            // floating-point 3.0.
            return value.integer ? engine::Json(*value.integer) : engine::Json(value.number.value);
        case FieldValue::Kind::Bool:
            return value.flag;
        case FieldValue::Kind::Text:
            return value.text;
        case FieldValue::Kind::Null:
            return nullptr;
    }
    return nullptr;
}

std::string formatJson(const engine::Json& value) {
    if (value.is_string()) return shown(value.get<std::string>());
    if (value.is_number()) return formatNumber(value.get<double>());
    return value.dump();
}

// Separates a value that differs from one that cannot be compared: the first fails the
// expectation, the second makes the line unrunnable.
Outcome compareValue(const FieldValue& want, const engine::Json& got, const std::string& what) {
    auto mismatch = [&] { return Outcome::failed("got " + formatJson(got)); };
    auto wrongKind = [&](std::string_view wanted) {
        return Outcome::unrunnable(fmt::format("{} holds {} ({}), which does not compare with {}",
                                               what, engine::describeJson(got), formatJson(got),
                                               wanted));
    };
    switch (want.kind) {
        case FieldValue::Kind::Number:
            if (!got.is_number()) return wrongKind("a number");
            // The stored number is converted to double, so integer and floating-point fields go
            // through the same match.
            return want.number.test(got.get<double>()) ? Outcome::passed() : mismatch();
        case FieldValue::Kind::Bool:
            if (!got.is_boolean()) return wrongKind("true or false");
            return got.get<bool>() == want.flag ? Outcome::passed() : mismatch();
        case FieldValue::Kind::Text:
            // A reference reads as its object's path, or null when empty.
            if (!got.is_string() && !got.is_null()) return wrongKind("a quoted text");
            // The string test must come first, because null is let through above and
            // get<std::string>() throws on it. A null against a wanted text is thus an ordinary
            // mismatch.
            return got.is_string() && got.get<std::string>() == want.text ? Outcome::passed()
                                                                          : mismatch();
        case FieldValue::Kind::Null:
            // Any kind may be compared with null, so there is no wrong-kind case here.
            return got.is_null() ? Outcome::passed() : mismatch();
    }
    return mismatch();
}

}  // namespace app::scenario
