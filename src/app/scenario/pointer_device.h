#pragma once

#include <string>

namespace engine {
class Button;
class Slider;
struct Touch;
}  // namespace engine

namespace app::scenario {

class ScenarioRun;

// How `press`, `slide` and `touch` reach the game: straight into the widgets and the input (a
// run with no window), or as a player's pointer through a window's events, where what is drawn
// on top of a widget gets the pointer first.
class PointerDevice {
  public:
    virtual ~PointerDevice() = default;
    // Taps a button that is live and interactable; empty when it took the tap, else why not.
    [[nodiscard]] virtual std::string tap(ScenarioRun& run, engine::Button& button) = 0;
    // Moves a live, interactable slider to `value`; empty when it got there, else why not.
    [[nodiscard]] virtual std::string drag(ScenarioRun& run, engine::Slider& slider,
                                           float value) = 0;
    // One touch, for the next frame to take up.
    virtual void touch(ScenarioRun& run, const engine::Touch& touch) = 0;
};

// The widgets' own operations and the runtime's input, with no window in between.
class DirectPointer final : public PointerDevice {
  public:
    [[nodiscard]] std::string tap(ScenarioRun& run, engine::Button& button) override;
    [[nodiscard]] std::string drag(ScenarioRun& run, engine::Slider& slider, float value) override;
    void touch(ScenarioRun& run, const engine::Touch& touch) override;
};

}  // namespace app::scenario
