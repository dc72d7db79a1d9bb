/*
 * Turns pointer events into taps on buttons and drags on sliders. A pointer going down is
 * hit-tested against the runtime's UI items, and the widget found stays with that pointer in
 * presses_ for its later moves and lift. The widgets are not changed here: handle() posts the work
 * to the runtime's UI event queue, holding Refs that are looked up again when it runs. The return
 * value tells the caller whether the pointer is taken.
 */
#include "app/window/ui/pointer_router.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/widgets.h"
#include "kits/vehicle/hold_button.h"
#include "kits/vehicle/steering_wheel_controls.h"

namespace app {

bool isDrivingControl(const engine::GameObject& object) {
    return object.getComponent<kits::HoldButton>() ||
           object.getComponent<kits::SteeringWheelControls>();
}

void slideTo(engine::Slider& slider, const engine::UiBox& box, float canvasX) {
    // A zero width would divide by zero in the next step.
    if (!slider.interactable || box.width <= 0) return;
    // With a box at x 100 and 200 wide, a pointer at 150 gives t 0.25, which is 2.5 on a slider
    // from 0 to 10. Beyond either edge the value stays at that end.
    const float t = std::clamp((canvasX - box.x) / box.width, 0.0f, 1.0f);
    slider.setValue(slider.minValue + t * (slider.maxValue - slider.minValue));
}

void tapInUiEvents(engine::Runtime& runtime, engine::Ref<engine::Button> button) {
    runtime.uiEvents().post([button] {
        if (engine::Button* live = button.get()) live->press();
    });
}

std::optional<PointerRouter::Press> PointerRouter::pressAt(const PointerEvent& event,
                                                           const engine::Runtime& runtime) {
    const std::vector<engine::UiItem> items = engine::collectUi(runtime);
    const engine::UiItem* hit = engine::itemAt(items, event.canvas);
    // With nothing returned no capture is stored, so this pointer's moves and lift pass through as
    // well.
    if (!hit || isDrivingControl(*hit->object)) return std::nullopt;
    // SDL's mouse copies of touches follow whatever their finger did; they do nothing here.
    if (event.fromTouch) return Press{};
    // A press on a button's or slider's own parts (its label, its images) is the widget's.
    Press press{hit->object->getComponentInParent<engine::Button>(),
                hit->object->getComponentInParent<engine::Slider>()};
    if (press.button && press.slider) {
        // The nearer one holds the press.
        for (const engine::Transform* t = &hit->object->transform(); t; t = t->parent()) {
            // The slider is tested first, so an object carrying both components acts as a slider.
            if (t->gameObject().getComponent<engine::Slider>()) {
                press.button = nullptr;
                break;
            }
            if (t->gameObject().getComponent<engine::Button>()) {
                press.slider = nullptr;
                break;
            }
        }
    }
    return press;
}

bool PointerRouter::handle(const PointerEvent& event, engine::Runtime& runtime) {
    // Only the real mouse moves the hover point; a finger must not leave a hover look behind.
    if (event.pointer == PointerEvent::kMouse && !event.fromTouch) {
        mouse_ = event.canvas;
        mouseInside_ = true;
    }
    const PressBehaviour<Press>::Step step = presses_.step(
        event, [&](engine::Vec2) { return pressAt(event, runtime); },
        [](const Press& press, engine::Vec2 at) {
            // A press without a button is never over its target, so it can't end in a click.
            const engine::Button* button = press.button.get();
            return button && engine::canvasBox(button->gameObject()).contains(at);
        });
    // The held pointer lasts only until the next step, so the Ref and x are copied into the
    // closure. A Down sets it too, so the slider jumps to the press at once.
    if (step.held && step.held->slider)
        runtime.uiEvents().post([slider = step.held->slider, x = event.canvas.x] {
            if (engine::Slider* live = slider.get())
                slideTo(*live, engine::canvasBox(live->gameObject()), x);
        });
    if (step.clicked && step.clicked->button) tapInUiEvents(runtime, step.clicked->button);
    return step.captured;
}

bool PointerRouter::pressing(const engine::Button& button) const {
    return presses_.heldOver([&button](const Press& p) { return p.button.get() == &button; }) !=
           nullptr;
}

}  // namespace app
