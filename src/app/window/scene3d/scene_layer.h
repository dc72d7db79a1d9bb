#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/window/scene3d/draw_list.h"
#include "app/window/scene3d/gl_scene.h"
#include "app/window/scene3d/scaled_target.h"
#include "app/window/window_layer.h"

namespace app {

// The 3D view: the loaded scenes through the active camera, filling the whole window. Without
// a live camera it leaves the window as it is. Past sceneMaxPixels (0: no limit) it draws at
// a lower resolution stretched over the window (see ScaledTarget). F3 switches the runtime's
// recorded guides on and off over it (off at first).
class SceneLayer final : public WindowLayer {
  public:
    // Needs the GL context current; empty on success.
    [[nodiscard]] static std::string create(std::unique_ptr<WindowLayer>& out,
                                            int64_t sceneMaxPixels = 0);

    void draw(engine::Runtime& runtime, const Viewport& viewport) override;
    // Takes F3's presses and releases only.
    bool handleEvent(const SDL_Event& event, engine::Runtime& runtime,
                     const Viewport& viewport) override;

  private:
    explicit SceneLayer(int64_t sceneMaxPixels) : target_(sceneMaxPixels) {}
    std::unique_ptr<GlScene> gl_;
    ScaledTarget target_;
    SceneContents contents_;
    DrawList list_;
    bool guidesShown_ = false;
    std::vector<GuideVertex> guideLines_;
};

}  // namespace app
