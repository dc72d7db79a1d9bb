#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/reflect/codec.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// "a float", "an integer", "a bool", "a trigger": for messages.
[[nodiscard]] std::string_view kindName(AnimatorParameterType type);

// One declared parameter: its kind and its current value.
struct AnimatorParameter {
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float floatValue = 0;
    int intValue = 0;
    bool boolValue = false;  // a bool's value, or whether a trigger is set

    [[nodiscard]] static AnimatorParameter makeFloat(float value);
    [[nodiscard]] static AnimatorParameter makeInt(int value);
    [[nodiscard]] static AnimatorParameter makeBool(bool value);
    [[nodiscard]] static AnimatorParameter makeTrigger(bool set = false);

    friend bool operator==(const AnimatorParameter&, const AnimatorParameter&) = default;
};

// The parameters of one animator, by name.
struct AnimatorParameters {
    std::map<std::string, AnimatorParameter, std::less<>> byName;
};

// In scene files an object from name to declaration: true or false declares a bool with that
// value; {"float": 0.5} a float, {"int": 2} an integer; "trigger" (or {"trigger": false}) a
// trigger. A plain number is refused, because it does not say whether it is a float or an
// integer.
template <>
struct Codec<AnimatorParameters> {
    static std::string kind() { return "animator parameters {\"Name\": declaration}"; }
    static Json toJson(const AnimatorParameters& parameters);
    static std::string fromJson(AnimatorParameters& out, const Json& j, const RefResolver&);
};

}  // namespace engine
