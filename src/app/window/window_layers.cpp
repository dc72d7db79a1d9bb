#include "app/window/window_layers.h"

namespace app {

std::string makeGameLayers(std::vector<std::unique_ptr<WindowLayer>>& out) {
    out.clear();
    return {};
}

}  // namespace app
