#pragma once

#include "engine/math/vec.h"
#include "engine/ui/ui_layout.h"

namespace app {

// A window pixel rectangle, from the top left (as SDL and ImGui count).
struct PixelRect {
    float left = 0, top = 0, width = 0, height = 0;
};

// How the canvas sits in the window: it has the window's shape (see canvasFor) and fills it,
// scaled uniformly. The 3D view fills the whole window too; the UI and the pointer's canvas
// position go through this mapping.
struct Viewport {
    int width = 0;  // drawable pixels
    int height = 0;
    float scale = 1;  // window pixels per canvas pixel
    engine::UiBox canvas{0, 0, engine::kCanvasWidth, engine::kCanvasHeight};

    // The runtime's screen must be this size for the UI's boxes to match (the window session
    // sets it).
    [[nodiscard]] static Viewport fit(int width, int height);
    [[nodiscard]] engine::ScreenSize screen() const { return {width, height}; }
    // A window pixel (from the top left) as a canvas point (from the bottom left).
    [[nodiscard]] engine::Vec2 toCanvas(float windowX, float windowY) const;
    // A canvas point as a window pixel.
    [[nodiscard]] engine::Vec2 toWindow(engine::Vec2 canvasPoint) const;
    [[nodiscard]] PixelRect toWindow(const engine::UiBox& box) const;
};

}  // namespace app
