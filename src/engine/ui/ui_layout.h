#pragma once

// Where the UI widgets of the loaded scenes are on the canvas, in what order they are drawn and
// which one a pointer lands on: the one answer that drawing, pointer routing and tests share.

#include <vector>

#include "engine/math/vec.h"
#include "engine/platform/platform_services.h"

namespace engine {

class GameObject;
class Runtime;

// The canvas every scene is laid out on, in pixels (origin bottom left, y up, as the input's
// screen positions). It is 720 high and as wide as the screen's shape makes it, so that it
// fills the screen and widgets anchored to its edges sit at the screen's edges; a screen
// narrower than 4:3 keeps the width at 960 and the canvas grows taller instead. The headless
// runs' reference screen is 1280 x 720.
inline constexpr float kCanvasWidth = 1280;  // at the reference screen
inline constexpr float kCanvasHeight = 720;  // at any screen at least 4:3 wide
inline constexpr float kNarrowestCanvasWidth = 960;

struct UiBox {
    float x = 0, y = 0, width = 0, height = 0;

    [[nodiscard]] bool contains(Vec2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    [[nodiscard]] Vec2 center() const { return {x + width / 2, y + height / 2}; }
    friend bool operator==(const UiBox&, const UiBox&) = default;
};

// The canvas for a screen of that size: its box from (0, 0).
[[nodiscard]] UiBox canvasFor(ScreenSize screen);
// The canvas of the runtime's screen.
[[nodiscard]] UiBox canvasOf(const Runtime& runtime);

// The object's box: its UIRect placed in its parent's box; an object without a UIRect fills
// its parent's box, and a root's parent is the whole canvas of its runtime's screen.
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
