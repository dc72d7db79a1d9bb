#include "app/window/window_layers.h"

#include "app/window/scene3d/scene_layer.h"

namespace app {

std::string makeGameLayers(std::vector<std::unique_ptr<WindowLayer>>& out) {
    out.clear();
    std::unique_ptr<WindowLayer> scene;
    if (std::string error = SceneLayer::create(scene); !error.empty()) return error;
    out.push_back(std::move(scene));
    return {};
}

}  // namespace app
