/*
 * Draws a frame of the 3D view: the runtime's scenes are refreshed into contents_, the active
 * camera gives a view, the draw list is collected for it and GlScene draws the list. Guides go
 * over the result with the same view.
 */
#include "app/window/scene3d/scene_layer.h"

#include <SDL.h>

#include "app/window/viewport.h"
#include "engine/core/runtime.h"
#include "engine/render/guides.h"

namespace app {

std::string SceneLayer::create(std::unique_ptr<WindowLayer>& out) {
    std::unique_ptr<SceneLayer> layer(new SceneLayer);
    // On failure `out` is left untouched.
    if (std::string error = GlScene::create(layer->gl_); !error.empty()) return error;
    out = std::move(layer);
    return {};
}

void SceneLayer::draw(engine::Runtime& runtime, const Viewport& viewport) {
    contents_.refresh(runtime);
    const engine::Camera* camera = activeCamera(contents_.cameras());
    // Also keeps a zero height out of the aspect ratio's division.
    if (!camera || viewport.width <= 0 || viewport.height <= 0) return;
    const CameraView view =
        CameraView::through(*camera, float(viewport.width) / float(viewport.height));
    list_.collect(contents_, view);
    gl_->draw(list_, view, viewport.width, viewport.height);
    if (!guidesShown_) return;
    buildGuideLines(engine::Guides::of(runtime).shapes(), guideLines_);
    gl_->drawGuides(guideLines_, view);
}

bool SceneLayer::handleEvent(const SDL_Event& event, engine::Runtime& /*runtime*/,
                             const Viewport& /*viewport*/) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    if (event.key.keysym.sym != SDLK_F3) return false;
    // Key repeats are swallowed without toggling, so holding F3 does not make the guides flicker.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) guidesShown_ = !guidesShown_;
    return true;
}

}  // namespace app
