/*
 * Converts between window pixels, whose y runs down, and canvas points, whose y runs up; both
 * directions must stay exact inverses, or presses would miss what is drawn.
 */
#include "app/window/viewport.h"

#include <algorithm>

namespace app {

Viewport Viewport::fit(int width, int height) {
    Viewport v;
    v.width = width;
    v.height = height;
    // The smaller ratio keeps the whole canvas visible, and the offsets share the leftover space
    // equally.
    v.scale = std::min(float(width) / engine::kCanvasWidth, float(height) / engine::kCanvasHeight);
    v.offsetX = (float(width) - engine::kCanvasWidth * v.scale) / 2;
    v.offsetY = (float(height) - engine::kCanvasHeight * v.scale) / 2;
    return v;
}

engine::Vec2 Viewport::toCanvas(float windowX, float windowY) const {
    return {(windowX - offsetX) / scale, engine::kCanvasHeight - (windowY - offsetY) / scale};
}

engine::Vec2 Viewport::toWindow(engine::Vec2 canvasPoint) const {
    return {offsetX + canvasPoint.x * scale,
            offsetY + (engine::kCanvasHeight - canvasPoint.y) * scale};
}

PixelRect Viewport::toWindow(const engine::UiBox& box) const {
    // A box's y is its bottom edge, so its top is y + height.
    const engine::Vec2 topLeft = toWindow(engine::Vec2{box.x, box.y + box.height});
    return {topLeft.x, topLeft.y, box.width * scale, box.height * scale};
}

}  // namespace app
