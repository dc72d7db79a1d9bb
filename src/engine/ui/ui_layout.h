#pragma once

// Where the UI widgets of the loaded scenes are on the canvas, in what order they are drawn and
// which one a pointer lands on: the one answer that drawing, pointer routing and tests share.

#include <vector>

#include "engine/math/vec.h"

namespace engine {

class GameObject;
class Runtime;

// The canvas every scene is laid out on, in pixels (origin bottom left, y up, as the input's
// screen positions). A window scales it uniformly to fit and centres it.
inline constexpr float kCanvasWidth = 1280;
inline constexpr float kCanvasHeight = 720;

struct UiBox {
    float x = 0, y = 0, width = 0, height = 0;

    [[nodiscard]] bool contains(Vec2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    [[nodiscard]] Vec2 center() const { return {x + width / 2, y + height / 2}; }
    friend bool operator==(const UiBox&, const UiBox&) = default;
};

// The object's box: its UIRect placed in its parent's box; an object without a UIRect fills
// its parent's box, and a root's parent is the whole canvas.
[[nodiscard]] UiBox canvasBox(const GameObject& object);

struct UiItem {
    GameObject* object = nullptr;
    UiBox box;
    // Takes a pointer that lands on it (a button, a slider, or an image that is a pointer
    // target), so nothing drawn below it gets that pointer.
    bool takesPointer = false;
};

// The active UI objects (those with a UIRect, Text, Image, Button or Slider, and no Renderer,
// which would make them part of the 3D world) in drawing order:
// the active scene first, then the kept objects (the run's overlays) above it; inside a scene,
// parents before their children, in scene order.
[[nodiscard]] std::vector<UiItem> collectUi(const Runtime& runtime);

// The topmost item that takes a pointer at `point`, or nullptr.
[[nodiscard]] const UiItem* itemAt(const std::vector<UiItem>& items, Vec2 point);

}  // namespace engine
