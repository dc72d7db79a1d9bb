#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/window/display_loss.h"
#include "app/window/gl_window.h"
#include "app/window/viewport.h"
#include "app/window/window_layer.h"

namespace engine {
class Runtime;
}

namespace app {

// The window a game is drawn in, with its layers stacked: the 3D view, the UI widgets, the
// ads' overlays, and below them all the player's input. Both the real-time play loop and the
// scenario-driven screenshots use it.
class WindowSession {
  public:
    // Empty on success, or the one line saying why there is no window.
    [[nodiscard]] static std::string open(const WindowOptions& options,
                                          std::unique_ptr<WindowSession>& out);

    [[nodiscard]] GlWindow& window() { return *window_; }
    [[nodiscard]] Viewport viewport() const;

    // Offers SDL's queued events to the layers, top first, between frames; what the UI and the
    // ads' overlays take acts in the next frame's UI events phase. False once the window closed.
    bool pumpEvents(engine::Runtime& runtime);
    // Draws the runtime's state through every layer, bottom first (call before swap).
    void draw(engine::Runtime& runtime);
    // Puts a layer above the game's own (a test's probe of what the window routes).
    void addLayer(std::unique_ptr<WindowLayer> layer) { layers_.push_back(std::move(layer)); }
    // What to do, once the loss is logged, when the display goes away under the window; the
    // process then ends with kDisplayLostStatus (display_loss.h).
    void setDisplayLostAction(std::function<void()> action) {
        displayLoss_->setAction(std::move(action));
    }

  private:
    WindowSession() = default;
    // Outlives the window, whose closing still talks to the display.
    std::unique_ptr<DisplayLossGuard> displayLoss_;
    std::unique_ptr<GlWindow> window_;
    std::vector<std::unique_ptr<WindowLayer>> layers_;  // bottom first
};

}  // namespace app
