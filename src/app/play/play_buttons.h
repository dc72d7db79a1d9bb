#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/handle.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace app {

// A button the run means to press, found through a scene component's field, with the name the
// run's messages give it; `problem` tells why there is none.
struct FoundButton {
    engine::Ref<engine::Button> button;
    std::string name;
    std::string problem;
};

// The button on `object`, which the field called `field` holds ("DailyBonus.CloseBtn").
[[nodiscard]] FoundButton buttonOn(const engine::Ref<engine::GameObject>& object,
                                   std::string_view field);

// The button under `panel` (the field called `field`) whose click calls `operation`, with
// `argument` when given: for the buttons no field names, the wiring is what says which it is.
[[nodiscard]] FoundButton buttonCalling(const engine::Ref<engine::GameObject>& panel,
                                        std::string_view field, std::string_view operation,
                                        std::optional<double> argument = {});

// The button under `panel` whose click switches `panel` off: the close button of a pop-up.
[[nodiscard]] FoundButton buttonClosing(const engine::Ref<engine::GameObject>& panel,
                                        std::string_view field);

// Whether a player sees `object`: it is set and it and all its parents are on.
[[nodiscard]] bool shown(const engine::Ref<engine::GameObject>& object);

// Presses it as a tap does; empty when it took the tap, otherwise why not (missing, inactive,
// switched off, not interactable), naming the button.
[[nodiscard]] std::string press(const FoundButton& found);

}  // namespace app
