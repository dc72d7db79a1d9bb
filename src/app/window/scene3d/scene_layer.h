#pragma once

#include <memory>
#include <string>

#include "app/window/scene3d/draw_list.h"
#include "app/window/scene3d/gl_scene.h"
#include "app/window/window_layer.h"

namespace app {

// The 3D view: the loaded scenes through the active camera, filling the whole window. Without
// a live camera it leaves the window as it is. F3 switches the runtime's recorded guides on and
// off over it (off at first).
class SceneLayer final : public WindowLayer {
  public:
    // Needs the GL context current; empty on success.
    [[nodiscard]] static std::string create(std::unique_ptr<WindowLayer>& out);

    void draw(engine::Runtime& runtime, const Viewport& viewport) override;
    // Takes F3's presses and releases only.
    bool handleEvent(const SDL_Event& event, engine::Runtime& runtime,
                     const Viewport& viewport) override;

  private:
    SceneLayer() = default;
    std::unique_ptr<GlScene> gl_;
    SceneContents contents_;
    DrawList list_;
    bool guidesShown_ = false;
    std::vector<GuideVertex> guideLines_;
};

}  // namespace app
