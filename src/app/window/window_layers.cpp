/*
 * Builds the window's layer stack bottom first and stops at the first part that fails, returning
 * its error; `out` then still holds the layers made before it.
 */
#include "app/window/window_layers.h"

#include "app/window/input/input_layer.h"
#include "app/window/scene3d/scene_layer.h"
#include "app/window/ui/ads_layer.h"
#include "app/window/ui/ui_layer.h"
#include "app/window/ui/ui_painter.h"

namespace app {

std::string makeGameLayers(std::vector<std::unique_ptr<WindowLayer>>& out) {
    out.clear();
    out.push_back(std::make_unique<InputLayer>());
    std::unique_ptr<WindowLayer> scene;
    if (std::string error = SceneLayer::create(scene); !error.empty()) return error;
    out.push_back(std::move(scene));
    // The UI and ads layers share one painter, so it has to exist before either.
    std::shared_ptr<UiPainter> painter;
    if (std::string error = UiPainter::make(painter); !error.empty()) return error;
    out.push_back(std::make_unique<UiLayer>(painter));
    out.push_back(std::make_unique<AdsLayer>(painter));
    return {};
}

}  // namespace app
