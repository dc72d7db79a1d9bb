#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/reflect/codec.h"

namespace engine {

class GameObject;

// One wired step: either an operation by name on a component, with an optional fixed
// argument (a number, or for an operation that takes one, an object), or switching an object
// on or off (when `activate` holds a value).
struct EventListener {
    EventListener() = default;
    EventListener(Ref<Component> target, std::string operation, std::optional<double> argument = {})
        : target(target), operation(std::move(operation)), argument(argument) {}

    Ref<Component> target;
    std::string operation;
    std::optional<double> argument;
    Ref<GameObject> argumentObject;
    Ref<GameObject> object;
    std::optional<bool> activate;

    [[nodiscard]] static EventListener switchObject(GameObject& object, bool active);
};

// A list of wired steps, raised by buttons, sliders and timelines, run in list order.
// Listeners whose component or object is gone are skipped.
class UIEvent {
  public:
    std::vector<EventListener> listeners;

    // `dynamic` is the value passed to listeners without a fixed argument (a slider's value).
    void invoke(std::optional<double> dynamic = {}) const;
};

// In scene files, a list of steps, each either a call or a switch:
//   {"target": "/Menu", "call": "LevelClick", "arg": 3, "component": "LevelsData"}
//   {"target": "/Cam", "call": "SetTarget", "argRef": "/Garage/Bus2"}
//   {"target": "/Canvas/PausePanel", "setActive": true}
// "component" is needed only when several components of the object have that operation.
// "arg" is a number, or true or false for an operation on a flag; "argRef" is the path of the
// object passed to an operation that takes one (and the only argument it takes).
template <>
struct Codec<UIEvent> {
    static std::string kind() { return "a list of calls"; }
    static Json toJson(const UIEvent& event);
    static std::string fromJson(UIEvent& out, const Json& j, const RefResolver& resolver);
};

}  // namespace engine
