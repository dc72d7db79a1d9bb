/*
 * Makes animator parameters and converts a whole table of them to and from JSON. A bare number
 * cannot tell a float from an integer, so the kinds other than bool are written as an object with
 * one key naming the kind, such as {"int": 2}. Reading takes one entry at a time through parseOne
 * and puts the parameter's name in front of an error. The target table is replaced only once all
 * entries have parsed.
 */
#include "engine/anim/animator_parameters.h"

namespace engine {

std::string_view kindName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "a float";
        case AnimatorParameterType::Int:
            return "an integer";
        case AnimatorParameterType::Bool:
            return "a bool";
        case AnimatorParameterType::Trigger:
            return "a trigger";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "an unknown kind";
}

AnimatorParameter AnimatorParameter::makeFloat(float value) {
    AnimatorParameter p;
    p.type = AnimatorParameterType::Float;
    p.floatValue = value;
    return p;
}

AnimatorParameter AnimatorParameter::makeInt(int value) {
    AnimatorParameter p;
    p.type = AnimatorParameterType::Int;
    p.intValue = value;
    return p;
}

AnimatorParameter AnimatorParameter::makeBool(bool value) {
    // Unlike the other makers this one does not assign the type, so it relies on the struct's
    // default being Bool.
    AnimatorParameter p;
    p.boolValue = value;
    return p;
}

AnimatorParameter AnimatorParameter::makeTrigger(bool set) {
    AnimatorParameter p;
    p.type = AnimatorParameterType::Trigger;
    p.boolValue = set;
    return p;
}

Json Codec<AnimatorParameters>::toJson(const AnimatorParameters& parameters) {
    Json j = Json::object();
    for (const auto& [name, p] : parameters.byName) {
        switch (p.type) {
            case AnimatorParameterType::Bool:
                j[name] = p.boolValue;
                break;
            case AnimatorParameterType::Float:
                j[name] = {{"float", p.floatValue}};
                break;
            case AnimatorParameterType::Int:
                j[name] = {{"int", p.intValue}};
                break;
            case AnimatorParameterType::Trigger:
                // The state is written along with the kind, so a trigger that is set is still set
                // when read back.
                j[name] = {{"trigger", p.boolValue}};
                break;
        }
    }
    return j;
}

namespace {

// Parameter values hold no references.
class NoObjects final : public RefResolver {
  public:
    // The codecs' fromJson takes a resolver, so parseOne passes this one, which finds nothing.
    GameObject* findObject(std::string_view) const override { return nullptr; }
};

const char* const kForms = "expected true, false, {\"float\": 0.5}, {\"int\": 2} or \"trigger\"";

std::string parseOne(AnimatorParameter& out, const Json& j) {
    if (j.is_boolean()) {
        out = AnimatorParameter::makeBool(j.get<bool>());
        return {};
    }
    if (j.is_string()) {
        if (j.get<std::string>() != "trigger")
            return std::string(kForms) + ", got the text " + j.dump();
        out = AnimatorParameter::makeTrigger();
        return {};
    }
    // The message offers both spellings with the number filled in: for 3 it suggests {"float": 3}
    // or {"int": 3}.
    if (j.is_number())
        return "a plain number does not say which kind; write {\"float\": " + j.dump() +
               "} or {\"int\": " + j.dump() + "}";
    // Exactly one key is required: two would leave the kind ambiguous, and with none the begin()
    // below would have no entry to read.
    if (!j.is_object() || j.size() != 1) return std::string(kForms) + ", got " + describeJson(j);

    const std::string& kind = j.begin().key();
    const Json& value = j.begin().value();
    const NoObjects noObjects;
    std::string error;
    if (kind == "float") {
        // Read into a local first, so `out` is left alone when the value does not fit the kind.
        float v = 0;
        error = Codec<float>::fromJson(v, value, noObjects);
        if (error.empty()) out = AnimatorParameter::makeFloat(v);
    } else if (kind == "int") {
        int v = 0;
        error = Codec<int>::fromJson(v, value, noObjects);
        if (error.empty()) out = AnimatorParameter::makeInt(v);
    } else if (kind == "trigger") {
        bool v = false;
        error = Codec<bool>::fromJson(v, value, noObjects);
        if (error.empty()) out = AnimatorParameter::makeTrigger(v);
    } else {
        return "unknown parameter kind \"" + kind + "\"; " + kForms;
    }
    // The kind goes in front here and the caller adds the name, so a bad value reads as "speed":
    // float: and then the codec's reason.
    return error.empty() ? error : kind + ": " + error;
}

}  // namespace

std::string Codec<AnimatorParameters>::fromJson(AnimatorParameters& out, const Json& j,
                                                const RefResolver&) {
    if (!j.is_object()) return expected(kind(), j);
    AnimatorParameters parsed;
    for (const auto& [name, declaration] : j.items()) {
        if (name.empty()) return "a parameter needs a name";
        AnimatorParameter p;
        if (std::string error = parseOne(p, declaration); !error.empty())
            return "\"" + name + "\": " + error;
        parsed.byName.emplace(name, p);
    }
    out = std::move(parsed);
    return {};
}

}  // namespace engine
