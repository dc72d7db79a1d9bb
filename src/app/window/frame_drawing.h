#pragma once

namespace app {

namespace scenario {
class ScenarioRun;
}

class WindowSession;

// Which frames of a scenario played in a window reach its pixels.
enum class FrameDrawing {
    // Every frame drawn and shown, for someone watching the window.
    Every,
    // Only the frames that route a pointer's events (a tap's, a drag's, a touch's) are drawn and
    // shown; a picture taken at the end draws its own. The other frames go through every layer
    // with the rasterizer off: each layer keeps what it carries from frame to frame (a fade's
    // progress, the input's per-frame state, the GPU's buffers) as if it had drawn, and no pixel
    // is filled.
    PointedAt,
};

// Gives `run` a pointer acting through `session`'s window, which draws the run's frames as
// `drawing` says.
void playInWindow(scenario::ScenarioRun& run, WindowSession& session, FrameDrawing drawing);

}  // namespace app
