#pragma once

#include <cstdint>

#include "app/window/viewport.h"
#include "engine/math/vec.h"

struct SDL_Window;

namespace app {

// Where SDL's pointer coordinates land in the window's drawable pixels and on the canvas. The
// mouse comes in window points, which a high-density display packs more pixels in, by its own
// ratio across and down; a finger comes as fractions of the window's width and height.
class PointerSpace {
  public:
    // Fingers need no more than the viewport: they count fractions of the window.
    explicit PointerSpace(const Viewport& viewport, engine::Vec2 pixelsPerPoint = {1, 1});
    // The space of that SDL window; one pixel a point where there is no such window.
    [[nodiscard]] static PointerSpace ofWindow(SDL_Window* window, const Viewport& viewport);
    [[nodiscard]] static PointerSpace ofWindowId(uint32_t windowId, const Viewport& viewport);

    [[nodiscard]] const Viewport& viewport() const { return viewport_; }
    [[nodiscard]] engine::Vec2 pixelsPerPoint() const { return pixelsPerPoint_; }

    [[nodiscard]] engine::Vec2 pixelOfPoint(engine::Vec2 point) const;
    [[nodiscard]] engine::Vec2 canvasOfPoint(engine::Vec2 point) const;
    // A mouse motion in window points (y down) as a canvas motion (y up).
    [[nodiscard]] engine::Vec2 canvasMotionOfPoints(engine::Vec2 motion) const;
    [[nodiscard]] engine::Vec2 canvasOfFinger(engine::Vec2 fraction) const;

    // The other way, for pointers a program makes: where a canvas point is in window points,
    // and as a finger's fractions of the window.
    [[nodiscard]] engine::Vec2 pointOfCanvas(engine::Vec2 canvas) const;
    [[nodiscard]] engine::Vec2 fingerOfCanvas(engine::Vec2 canvas) const;

  private:
    Viewport viewport_;
    engine::Vec2 pixelsPerPoint_;
};

}  // namespace app
