#pragma once

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/reflect/type.h"
#include "engine/ui/ui_layout.h"

namespace kits {

// A press-and-hold area of the on-screen driving controls. It is held in a frame while a
// finger is on it, while the left mouse button is down over it, or from the operation
// "Press" to "Release" (for scenarios and for widgets that track their own fingers). It is
// never held while it is not live, nor while a Button on its object is not interactable;
// stopping being live lets go of a press.
class HoldButton final : public engine::Component {
  public:
    // The area in canvas pixels, from its bottom-left corner (origin bottom left, y up), on the
    // reference canvas; an object with a UIRect holds its laid-out box instead, so the area
    // follows the canvas's edges on any screen.
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    void press() { pressed_ = true; }
    void release() { pressed_ = false; }
    [[nodiscard]] engine::UiBox area() const;
    [[nodiscard]] bool contains(engine::Vec2 point) const;
    [[nodiscard]] bool held() const;

    void onDisable() override { pressed_ = false; }

  private:
    bool pressed_ = false;
};

void describe(engine::Type<HoldButton>& t);

}  // namespace kits
