#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>

#include "app/window/input/touch_tracker.h"
#include "app/window/window_layer.h"
#include "engine/input/input_types.h"

namespace engine {
class Input;
}

namespace app {

class PointerSpace;

// The bottom layer: what no layer above took goes to the runtime's input, in canvas
// coordinates. Keys (arrows and WASD drive, space brakes, Escape pauses), the mouse, touches,
// a gamepad (left stick steers, the triggers and the stick's up and down are the pedals), and
// a tilt for the tilt controls: the mouse's sideways place in the window, or the left stick.
class InputLayer final : public WindowLayer {
  public:
    InputLayer();
    ~InputLayer() override;
    InputLayer(const InputLayer&) = delete;
    InputLayer& operator=(const InputLayer&) = delete;

    // Once after each runtime frame: the fingers still down are reported for the next one.
    void draw(engine::Runtime& runtime, const Viewport& viewport) override;
    bool handleEvent(const SDL_Event& event, engine::Runtime& runtime,
                     const Viewport& viewport) override;

  private:
    void startFrameIfNew(engine::Runtime& runtime);
    void letGoOfWhatSdlSaysIsUp(engine::Input& input);
    void hold(engine::Input& input, engine::Key key, int source, bool down);
    void releaseEverything(engine::Input& input);
    void mouseAt(engine::Input& input, const PointerSpace& space, float x, float y);
    void padAxis(engine::Input& input, SDL_GameControllerAxis axis, int16_t value);

    TouchTracker touches_;
    int64_t frameSeen_ = -1;
    // What holds each key down: keyboard scancodes and gamepad buttons.
    std::array<std::set<int>, engine::kKeyCount> holders_;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> pad_{};
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    bool padReady_ = false;
};

}  // namespace app
