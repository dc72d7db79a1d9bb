#include "app/window/window_layers.h"

#include "app/window/input/input_layer.h"

namespace app {

std::string makeGameLayers(std::vector<std::unique_ptr<WindowLayer>>& out) {
    out.clear();
    out.push_back(std::make_unique<InputLayer>());
    return {};
}

}  // namespace app
