#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/window/ui/ads_overlay.h"
#include "app/window/window_layer.h"

namespace app {

class UiPainter;

// The simulated ads over everything else: banners as labelled boxes, a full-screen ad with its
// countdown and close button, the consent form as a dialog. See AdsOverlay for the layout and
// the pointers it takes.
class AdsLayer final : public WindowLayer {
  public:
    explicit AdsLayer(std::shared_ptr<UiPainter> painter) : painter_(std::move(painter)) {}
    void draw(engine::Runtime& runtime, const Viewport& viewport) override;
    bool handleEvent(const SDL_Event& event, engine::Runtime& runtime,
                     const Viewport& viewport) override;

  private:
    void drawButton(const AdsOverlay::OverlayButton& reference, bool primary,
                    const engine::UiBox& canvas);
    std::shared_ptr<UiPainter> painter_;
    AdsOverlay overlay_;
    std::vector<engine::UiBox> banners_;
    std::string line_;
};

}  // namespace app
