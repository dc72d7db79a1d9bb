/*
 * Decides whether an on-screen area is held, from an explicit press, a touch or the left mouse
 * button. The live and interactable checks come first and overrule all three.
 */
#include "kits/vehicle/hold_button.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"

namespace kits {

engine::UiBox HoldButton::area() const {
    // With a UIRect the four fields are ignored.
    if (gameObject().getComponent<engine::UIRect>()) return engine::canvasBox(gameObject());
    return {x, y, width, height};
}

bool HoldButton::contains(engine::Vec2 point) const {
    return area().contains(point);
}

bool HoldButton::held() const {
    if (!isLive()) return false;
    // This leaves pressed_ as it is, so a press still in force counts again once the button is
    // interactable. An object without a Button skips the check.
    if (const auto* button = gameObject().getComponent<engine::Button>();
        button && !button->interactable)
        return false;
    if (pressed_) return true;
    const engine::Input& input = runtime().input();
    for (const engine::Touch& touch : input.touches())
        if (touch.isDown() && contains(touch.position)) return true;
    return input.mouseButton(0) && contains(input.mousePosition());
}

void describe(engine::Type<HoldButton>& t) {
    t.field("x", &HoldButton::x)
        .field("y", &HoldButton::y)
        .field("width", &HoldButton::width)
        .field("height", &HoldButton::height)
        .operation("Press", &HoldButton::press)
        .operation("Release", &HoldButton::release);
}

}  // namespace kits
