#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/scenario/pointer_device.h"
#include "app/scenario/scenario_run.h"
#include "app/window/input/pointer_space.h"
#include "engine/core/handle.h"
#include "engine/math/vec.h"

namespace engine {
class Button;
}

namespace app {

class WindowSession;

// A scenario's pointer in a window: taps, drags and touches become SDL events at the window
// pixels where the widget is drawn, and the frames that follow route them through the window's
// layers, so a widget covered by another one does not get them. A window with no layers at all
// draws nothing to aim at: there the pointer acts on the widgets directly.
class WindowPointer final : public scenario::PointerDevice {
  public:
    explicit WindowPointer(WindowSession& session) : session_(session) {}

    // Takes the window's events before every frame and draws (and shows) after it.
    [[nodiscard]] scenario::ScenarioRun::FrameHooks frameHooks();

    [[nodiscard]] std::string tap(scenario::ScenarioRun& run, engine::Button& button) override;
    [[nodiscard]] std::string drag(scenario::ScenarioRun& run, engine::Slider& slider,
                                   float value) override;
    // A touch's phase as SDL's finger events: began is a finger down, moved a motion, ended and
    // cancelled a finger up; stationary has no event (a finger held still sends none).
    void touch(scenario::ScenarioRun& run, const engine::Touch& touch) override;

  private:
    struct Point {
        int x = 0, y = 0;  // window coordinates, from the top left
    };
    [[nodiscard]] PointerSpace space() const;
    [[nodiscard]] Point windowPoint(engine::Vec2 canvasPoint) const;
    void pushMotion(Point at, bool held) const;
    void pushButton(Point at, bool down) const;
    // What takes a pointer at that canvas point, for a refusal's reason.
    [[nodiscard]] std::string whatIsAt(engine::Runtime& runtime, engine::Vec2 canvasPoint) const;

    WindowSession& session_;
    // The button being tapped and the taps it had taken by the last UI events phase: read right
    // after the taps ran, before the frame can take it away with its scene. Shared
    // with the frame hooks, which may outlive this pointer in the run.
    struct TapWatch {
        engine::Ref<engine::Button> button;
        uint64_t taps = 0;
    };
    std::shared_ptr<TapWatch> watch_ = std::make_shared<TapWatch>();
};

}  // namespace app
