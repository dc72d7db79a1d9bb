/*
 * Converts pointer positions between window points, drawable pixels, finger fractions and the
 * canvas. Conversions go through pixels: the ratio set at construction links points to pixels, and
 * the viewport links pixels to the canvas.
 */
#include "app/window/input/pointer_space.h"

#include <SDL.h>

#include <algorithm>

namespace app {

PointerSpace::PointerSpace(const Viewport& viewport, engine::Vec2 pixelsPerPoint)
    : viewport_(viewport), pixelsPerPoint_(pixelsPerPoint) {}

PointerSpace PointerSpace::ofWindow(SDL_Window* window, const Viewport& viewport) {
    // The ratio stays 1 when the window is null or either size is zero, which avoids dividing by
    // zero. A window 1280 points wide with a 2560 pixel viewport gives 2.
    engine::Vec2 ratio{1, 1};
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0 && viewport.width > 0 && viewport.height > 0)
        ratio = {float(viewport.width) / float(w), float(viewport.height) / float(h)};
    return PointerSpace(viewport, ratio);
}

PointerSpace PointerSpace::ofWindowId(uint32_t windowId, const Viewport& viewport) {
    return ofWindow(windowId ? SDL_GetWindowFromID(windowId) : nullptr, viewport);
}

engine::Vec2 PointerSpace::pixelOfPoint(engine::Vec2 point) const {
    return {point.x * pixelsPerPoint_.x, point.y * pixelsPerPoint_.y};
}

engine::Vec2 PointerSpace::canvasOfPoint(engine::Vec2 point) const {
    const engine::Vec2 pixel = pixelOfPoint(point);
    return viewport_.toCanvas(pixel.x, pixel.y);
}

// A motion is only scaled, with no canvas origin applied. At ratio 2 and scale 4, a motion of (10,
// 5) points is (20, 10) pixels and (5, -2.5) on the canvas.
engine::Vec2 PointerSpace::canvasMotionOfPoints(engine::Vec2 motion) const {
    const float perPixel = viewport_.scale > 0 ? 1.0f / viewport_.scale : 1.0f;
    const engine::Vec2 pixels = pixelOfPoint(motion);
    return {pixels.x * perPixel, -pixels.y * perPixel};
}

engine::Vec2 PointerSpace::canvasOfFinger(engine::Vec2 fraction) const {
    return viewport_.toCanvas(fraction.x * float(viewport_.width),
                              fraction.y * float(viewport_.height));
}

engine::Vec2 PointerSpace::pointOfCanvas(engine::Vec2 canvas) const {
    const engine::Vec2 pixel = viewport_.toWindow(canvas);
    return {pixelsPerPoint_.x > 0 ? pixel.x / pixelsPerPoint_.x : pixel.x,
            pixelsPerPoint_.y > 0 ? pixel.y / pixelsPerPoint_.y : pixel.y};
}

engine::Vec2 PointerSpace::fingerOfCanvas(engine::Vec2 canvas) const {
    const engine::Vec2 pixel = viewport_.toWindow(canvas);
    // The floor of 1 keeps an empty viewport from dividing by zero.
    return {pixel.x / float(std::max(1, viewport_.width)),
            pixel.y / float(std::max(1, viewport_.height))};
}

}  // namespace app
