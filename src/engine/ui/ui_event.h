#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/reflect/codec.h"

namespace engine {

// One wired call: an operation by name on a component, with an optional fixed argument.
struct EventListener {
    Ref<Component> target;
    std::string operation;
    std::optional<double> argument;
};

// A list of wired calls, raised by buttons, sliders and timelines. Listeners whose component
// is gone are skipped.
class UIEvent {
  public:
    std::vector<EventListener> listeners;

    // `dynamic` is the value passed to listeners without a fixed argument (a slider's value).
    void invoke(std::optional<double> dynamic = {}) const;
};

// In scene files: [{"target": "/Menu", "call": "LevelClick", "arg": 3, "component": "LevelsData"}];
// "component" is needed only when several components of the object have that operation.
template <>
struct Codec<UIEvent> {
    static std::string kind() { return "a list of calls"; }
    static Json toJson(const UIEvent& event);
    static std::string fromJson(UIEvent& out, const Json& j, const RefResolver& resolver);
};

}  // namespace engine
