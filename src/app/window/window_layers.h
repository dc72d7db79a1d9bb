#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/window/window_layer.h"

namespace app {

// The game's layers, bottom first: the player's input, the 3D view, the UI widgets, the ads'
// overlays. Needs the window's GL context current. Empty on success, or why a layer could not
// be made (a missing font or shader).
[[nodiscard]] std::string makeGameLayers(std::vector<std::unique_ptr<WindowLayer>>& out);

}  // namespace app
