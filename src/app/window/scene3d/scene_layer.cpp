#include "app/window/scene3d/scene_layer.h"

#include "app/window/viewport.h"
#include "engine/core/runtime.h"

namespace app {

std::string SceneLayer::create(std::unique_ptr<WindowLayer>& out) {
    std::unique_ptr<SceneLayer> layer(new SceneLayer);
    if (std::string error = GlScene::create(layer->gl_); !error.empty()) return error;
    out = std::move(layer);
    return {};
}

void SceneLayer::draw(engine::Runtime& runtime, const Viewport& viewport) {
    contents_.refresh(runtime);
    const engine::Camera* camera = activeCamera(contents_.cameras());
    if (!camera || viewport.width <= 0 || viewport.height <= 0) return;
    const CameraView view =
        CameraView::through(*camera, float(viewport.width) / float(viewport.height));
    list_.collect(contents_, view, runtime.clock().time);
    gl_->draw(list_, view, viewport.width, viewport.height);
}

}  // namespace app
