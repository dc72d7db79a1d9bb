#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/window/viewport.h"
#include "engine/render/color.h"
#include "engine/ui/widgets.h"

struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace app {

// Draws the UI's shapes and texts over the 3D view with Dear ImGui's draw lists, in canvas
// coordinates mapped through the viewport. Fonts are baked once, at a few sizes.
class UiPainter {
  public:
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Needs the window's GL context current. Empty on success, or why text cannot be drawn.
    [[nodiscard]] static std::string make(std::shared_ptr<UiPainter>& out);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // One batch of drawing, sent to GL by end().
    void begin(const Viewport& viewport);
    void end();

    [[nodiscard]] const Viewport& viewport() const { return viewport_; }
    [[nodiscard]] ImDrawList& list() const { return *list_; }

    // The whole window, beyond the canvas too.
    void fillWindow(engine::Color color) const;
    // A canvas box filled (rounded by `rounding` canvas pixels), or its outline.
    void fill(const engine::UiBox& box, engine::Color color, float rounding = 0) const;
    void outline(const engine::UiBox& box, engine::Color color, float thickness,
                 float rounding = 0) const;
    // Text of `canvasSize` pixels in the box: aligned across, centred up and down, wrapped at
    // the box's width.
    void text(const engine::UiBox& box, std::string_view text, float canvasSize,
              engine::Color color, engine::TextAlignment alignment, bool bold) const;

  private:
    UiPainter() = default;
    [[nodiscard]] ImFont* font(float pixels, bool bold) const;

    static constexpr int kSizes = 8;
    ImGuiContext* context_ = nullptr;
    bool backend_ = false;
    ImFont* regular_[kSizes] = {};
    ImFont* bold_[kSizes] = {};
    Viewport viewport_;
    ImDrawList* list_ = nullptr;
};

// A colour as ImGui packs it, each channel clamped to 0..1.
[[nodiscard]] unsigned packColor(engine::Color color);
// The colour with its red, green and blue times `shade` and its opacity times `alpha`.
[[nodiscard]] engine::Color tinted(engine::Color color, float shade, float alpha = 1);

}  // namespace app
