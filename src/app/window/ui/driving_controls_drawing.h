#pragma once

#include "engine/ui/ui_layout.h"

namespace engine {
class Runtime;
}
namespace kits {
class HoldButton;
class ArrowControls;
class TiltControls;
}  // namespace kits

namespace app {

class UiPainter;

// The on-screen driving controls, drawn from their own fields: the hold areas (pressed while
// held), the steering wheel turned by its angle, and a small indicator of the tilt's steering.
// Only the selected scheme's own controls show; the pedals show for every scheme.
class DrivingControlsDrawing {
  public:
    explicit DrivingControlsDrawing(engine::Runtime& runtime) : runtime_(runtime) {}
    // Draws the item when it carries a driving control, telling whether it did.
    bool draw(const UiPainter& painter, const engine::UiItem& item);
    // The tilt indicator, once the frame's controls were seen and tilt is the selected scheme.
    void drawTilt(const UiPainter& painter);

  private:
    void findSchemes();
    // A steering arrow while another scheme is selected: neither it nor its label is drawn.
    [[nodiscard]] bool hiddenArrow(const kits::HoldButton& hold);
    engine::Runtime& runtime_;
    bool searched_ = false;
    const kits::ArrowControls* arrows_ = nullptr;
    const kits::TiltControls* tilt_ = nullptr;
};

}  // namespace app
