#pragma once

#include <memory>
#include <vector>

#include "app/window/ui/pointer_router.h"
#include "app/window/window_layer.h"
#include "engine/ui/ui_layout.h"

namespace app {

class UiPainter;

// The scenes' UI widgets over the 3D view, each at its canvas box: images, texts, buttons
// with their hover, pressed and disabled looks, sliders, and the on-screen driving controls
// of the selected scheme. Pointers go to the widgets through a PointerRouter.
class UiLayer final : public WindowLayer {
  public:
    explicit UiLayer(std::shared_ptr<UiPainter> painter) : painter_(std::move(painter)) {}
    void draw(engine::Runtime& runtime, const Viewport& viewport) override;
    bool handleEvent(const SDL_Event& event, engine::Runtime& runtime,
                     const Viewport& viewport) override;

  private:
    void drawItem(const engine::UiItem& item, const engine::GameObject* hovered);
    std::shared_ptr<UiPainter> painter_;
    PointerRouter router_;
};

}  // namespace app
