/*
 * Follows each pointer from press to lift with a Capture, found again by pointer id. A Down event
 * hit-tests the UI once and stores the outcome; later Move and Up events do not look for a new
 * target but act on the stored button or slider. The stored `taken` is the answer for the whole
 * gesture, so the layers below see all of it or none of it.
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

// A box with no width is left alone, as it would divide by zero. For a box at x = 100, 200 wide,
// and a slider from 0 to 10, a pointer at 150 gives t = 0.25 and the value 2.5; past either edge
// the value stops at that end.
void slideTo(engine::Slider& slider, const engine::UiBox& box, float canvasX) {
    if (!slider.interactable || box.width <= 0) return;
    const float t = std::clamp((canvasX - box.x) / box.width, 0.0f, 1.0f);
    slider.setValue(slider.minValue + t * (slider.maxValue - slider.minValue));
}

PointerRouter::Capture PointerRouter::press(const PointerEvent& event,
                                            const engine::Runtime& runtime) const {
    Capture capture{event.pointer, false, nullptr, nullptr};
    const std::vector<engine::UiItem> items = engine::collectUi(runtime);
    const engine::UiItem* hit = engine::itemAt(items, event.canvas);
    // The capture is returned even when nothing takes the press, so that the pointer's later
    // events are known to go on down.
    if (!hit || isDrivingControl(*hit->object)) return capture;
    capture.taken = true;
    // A press on a button's or slider's own parts (its label, its images) is the widget's.
    capture.button = hit->object->getComponentInParent<engine::Button>();
    capture.slider = hit->object->getComponentInParent<engine::Slider>();
    if (capture.button && capture.slider) {
        // The nearer one holds the press.
        for (const engine::Transform* t = &hit->object->transform(); t; t = t->parent()) {
            if (t->gameObject().getComponent<engine::Slider>()) {
                capture.button = nullptr;
                break;
            }
            if (t->gameObject().getComponent<engine::Button>()) {
                capture.slider = nullptr;
                break;
            }
        }
    }
    return capture;
}

bool PointerRouter::handle(const PointerEvent& event, const engine::Runtime& runtime) {
    // Touch copies must not move the hover point, so only the real mouse sets it.
    if (event.pointer == PointerEvent::kMouse && !event.fromTouch) {
        mouse_ = event.canvas;
        mouseInside_ = true;
    }
    auto found = std::find_if(captures_.begin(), captures_.end(),
                              [&event](const Capture& c) { return c.pointer == event.pointer; });
    // SDL's mouse copies of touches follow whatever their finger did; they do nothing here.
    const bool acts = !event.fromTouch;

    if (event.phase == PointerEvent::Phase::Down) {
        // A second Down without an Up replaces the old capture and does not click its button. This
        // keeps one capture per pointer.
        if (found != captures_.end()) captures_.erase(found);
        Capture capture = press(event, runtime);
        // The copy keeps `taken`, so the layers below do not see it either, but it loses its
        // widgets, or one tap would click twice.
        if (!acts) {
            capture.button = nullptr;
            capture.slider = nullptr;
        }
        if (engine::Slider* slider = capture.slider.get())
            slideTo(*slider, engine::canvasBox(slider->gameObject()), event.canvas.x);
        const bool taken = capture.taken;
        captures_.push_back(std::move(capture));
        return taken;
    }
    // A move with no press, such as hovering, has no capture and goes on down.
    if (found == captures_.end()) return false;
    const bool taken = found->taken;
    engine::Button* button = found->button.get();
    const bool over = button && engine::canvasBox(button->gameObject()).contains(event.canvas);
    if (event.phase == PointerEvent::Phase::Move) {
        found->over = over;
        if (engine::Slider* slider = found->slider.get())
            slideTo(*slider, engine::canvasBox(slider->gameObject()), event.canvas.x);
        return taken;
    }
    // The capture goes before the click, so the button no longer counts as held while its press
    // runs. `taken` and `button` were copied out above because erasing invalidates `found`.
    captures_.erase(found);
    if (button && over) button->press();
    return taken;
}

// `over` starts true at the press and changes with each Move, so dragging off the button ends its
// pressed look and dragging back restores it.
bool PointerRouter::pressing(const engine::Button& button) const {
    return std::any_of(captures_.begin(), captures_.end(),
                       [&button](const Capture& c) { return c.over && c.button.get() == &button; });
}

}  // namespace app
