#pragma once

union SDL_Event;

namespace engine {
class Runtime;
}

namespace app {

struct Viewport;

// One part of what the window shows and handles (the 3D view, the UI, the ads' overlays), in
// the order the window stacks them: drawn first to last, events offered last to first.
class WindowLayer {
  public:
    virtual ~WindowLayer() = default;
    // Draws the runtime's state after its frame; the GL context is current.
    virtual void draw(engine::Runtime& runtime, const Viewport& viewport) = 0;
    // Takes an event, telling whether the layers below must not see it.
    virtual bool handleEvent(const SDL_Event& /*event*/, engine::Runtime& /*runtime*/,
                             const Viewport& /*viewport*/) {
        return false;
    }
};

}  // namespace app
