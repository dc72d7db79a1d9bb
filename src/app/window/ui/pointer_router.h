#pragma once

#include <vector>

#include "app/window/ui/pointer_event.h"
#include "app/window/ui/press_behaviour.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_layout.h"

namespace engine {
class Button;
class GameObject;
class Runtime;
class Slider;
}  // namespace engine

namespace app {

// Routes the mouse and fingers to the UI widgets, as a phone's screen does: a press on the
// topmost pointer target belongs to it until the pointer lifts; a button is clicked when the
// pointer lifts over it, a slider follows the drag. A press on no target, or on the on-screen
// driving controls (which read the input themselves), goes on down, and so does the rest of
// that pointer's events. The taps and drags act in the runtime's UI events phase.
class PointerRouter {
  public:
    // Tells whether the event was taken (the layers below must not see it).
    bool handle(const PointerEvent& event, engine::Runtime& runtime);

    // The mouse's last canvas position, for the hover look.
    [[nodiscard]] engine::Vec2 mouse() const { return mouse_; }
    [[nodiscard]] bool mouseInside() const { return mouseInside_; }
    // Whether a pointer holds the button down over it now.
    [[nodiscard]] bool pressing(const engine::Button& button) const;

  private:
    // What a press holds: the widget it acts on, or neither (a panel's, or a touch's mouse copy).
    struct Press {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Slider> slider;
    };

    static std::optional<Press> pressAt(const PointerEvent& event, const engine::Runtime& runtime);
    PressBehaviour<Press> presses_;
    engine::Vec2 mouse_;
    bool mouseInside_ = false;
};

// Whether a pointer on the object belongs to the input (the on-screen driving controls).
[[nodiscard]] bool isDrivingControl(const engine::GameObject& object);

// Taps the button in the runtime's UI events phase, if it is still there then.
void tapInUiEvents(engine::Runtime& runtime, engine::Ref<engine::Button> button);

// The slider's value for a pointer at canvas x along its box, from min at the left edge.
void slideTo(engine::Slider& slider, const engine::UiBox& box, float canvasX);

}  // namespace app
