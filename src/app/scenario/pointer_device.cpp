/*
 * Carries taps, drags and touches straight to the widgets and the runtime's input; a touch with no
 * runtime is dropped silently, while a refused tap comes back as a reason text.
 */
#include "app/scenario/pointer_device.h"

#include "app/scenario/scenario_run.h"
#include "engine/input/input.h"
#include "engine/ui/widgets.h"

namespace app::scenario {

std::string DirectPointer::tap(ScenarioRun& /*run*/, engine::Button& button) {
    return button.press() ? std::string() : "the button did not take the tap";
}

std::string DirectPointer::drag(ScenarioRun& /*run*/, engine::Slider& slider, float value) {
    slider.setValue(value);
    return {};
}

void DirectPointer::touch(ScenarioRun& run, const engine::Touch& touch) {
    if (run.runtime()) run.runtime()->input().addTouch(touch);
}

}  // namespace app::scenario
