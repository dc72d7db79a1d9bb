/*
 * Maps between window pixels, counted down from the top, and canvas points, counted up from the
 * bottom.
 */
#include "app/window/viewport.h"

namespace app {

Viewport Viewport::fit(int width, int height) {
    Viewport v;
    v.width = width;
    v.height = height;
    // Without a real size the default canvas and scale 1 stay, so toCanvas() never divides by
    // zero.
    if (width > 0 && height > 0) {
        v.canvas = engine::canvasFor({width, height});
        v.scale = float(height) / v.canvas.height;
    }
    return v;
}

engine::Vec2 Viewport::toCanvas(float windowX, float windowY) const {
    return {windowX / scale, canvas.height - windowY / scale};
}

engine::Vec2 Viewport::toWindow(engine::Vec2 canvasPoint) const {
    return {canvasPoint.x * scale, (canvas.height - canvasPoint.y) * scale};
}

PixelRect Viewport::toWindow(const engine::UiBox& box) const {
    // The box's y is its bottom edge, so adding the height gives the top.
    const engine::Vec2 topLeft = toWindow(engine::Vec2{box.x, box.y + box.height});
    return {topLeft.x, topLeft.y, box.width * scale, box.height * scale};
}

}  // namespace app
