/*
 * Finds buttons in the scene and taps them, turning whatever stands in the way into a message. The
 * finders return a FoundButton holding either a button or a problem, and press accepts both, so
 * callers can nest the two calls and check one string. Buttons without a field of their own are
 * recognised by what their click listeners do.
 */
#include "app/play/play_buttons.h"

#include <fmt/format.h>

#include <functional>

#include "engine/core/game_object.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/widgets.h"

namespace app {

namespace {

std::string unsetField(std::string_view field) {
    return fmt::format("{} is unset or gone", field);
}

// Returns the first button with at least one click listener that `matches` accepts; further
// matches are not looked for. The name describes the search at first, so that a failure can be
// reported, and is replaced by the button's own path once it is found.
FoundButton firstMatching(const engine::Ref<engine::GameObject>& panel, std::string_view field,
                          const std::string& what,
                          const std::function<bool(const engine::EventListener&)>& matches) {
    FoundButton found;
    const engine::GameObject* object = panel.get();
    found.name = object ? fmt::format("{} under {} ({})", what, object->path(), field)
                        : fmt::format("{} under {}", what, field);
    if (!object) {
        found.problem = unsetField(field);
        return found;
    }
    for (engine::Button* button : object->getComponentsInChildren<engine::Button>(true))
        for (const engine::EventListener& step : button->onClick.listeners)
            if (matches(step)) {
                found.button = engine::Ref<engine::Button>(button);
                found.name = fmt::format("{} {}", what, button->gameObject().path());
                return found;
            }
    found.problem = "there is no such button";
    return found;
}

}  // namespace

// Looks for a Button on the object itself. A missing object and an object without a Button give
// different problems, and both keep the field in the name.
FoundButton buttonOn(const engine::Ref<engine::GameObject>& object, std::string_view field) {
    FoundButton found;
    const engine::GameObject* holder = object.get();
    if (!holder) {
        found.name = std::string(field);
        found.problem = unsetField(field);
        return found;
    }
    found.name = fmt::format("{} ({})", field, holder->path());
    if (engine::Button* button = holder->getComponent<engine::Button>())
        found.button = engine::Ref<engine::Button>(button);
    else
        found.problem = "it has no Button";
    return found;
}

// Without `argument` a listener with the right operation is enough. With it the values must be
// equal: asking for OnClickMode with 0 passes over a button calling OnClickMode with 1.
FoundButton buttonCalling(const engine::Ref<engine::GameObject>& panel, std::string_view field,
                          std::string_view operation, std::optional<double> argument) {
    const std::string what = argument
                                 ? fmt::format("the button calling {}({})", operation, *argument)
                                 : fmt::format("the button calling {}", operation);
    return firstMatching(panel, field, what, [&](const engine::EventListener& step) {
        return step.operation == operation && (!argument || step.argument == argument);
    });
}

// When the panel is gone `object` is null, but firstMatching returns before it tries a listener,
// so a listener with no target is never taken for the close button.
FoundButton buttonClosing(const engine::Ref<engine::GameObject>& panel, std::string_view field) {
    const engine::GameObject* object = panel.get();
    return firstMatching(panel, field, "the button closing it",
                         [object](const engine::EventListener& step) {
                             return step.activate == false && step.object.get() == object;
                         });
}

// The checks go from the search result to the button's own state, and the first that fails gives
// the message. The problem and the handle have to be tested before the button is used.
std::string press(const FoundButton& found) {
    if (!found.problem.empty()) return fmt::format("{}: {}", found.name, found.problem);
    engine::Button* button = found.button.get();
    // The button was found earlier, and its handle may have emptied since then.
    if (!button) return fmt::format("{}: the button is gone", found.name);
    if (!button->gameObject().activeInHierarchy())
        return fmt::format("{}: the button is not shown (its object or a parent is inactive)",
                           found.name);
    if (!button->enabled()) return fmt::format("{}: the Button is switched off", found.name);
    if (!button->interactable) return fmt::format("{}: the button is not interactable", found.name);
    // The checks above don't guarantee the tap: the button itself can still turn it down.
    if (!button->press()) return fmt::format("{}: the button did not take the tap", found.name);
    return {};
}

// An unset or destroyed object counts as not shown, so callers needn't test the handle first.
bool shown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.get();
    return o && o->activeInHierarchy();
}

}  // namespace app
