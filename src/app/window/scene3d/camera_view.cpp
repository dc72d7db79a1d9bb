/*
 * Picks the camera to draw with and works out its matrices and frustum for one frame. The view
 * keeps a pointer to the camera, which must outlive it.
 */
#include "app/window/scene3d/camera_view.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace app {

CameraView CameraView::through(const engine::Camera& camera, float aspect) {
    CameraView v;
    v.camera = &camera;
    v.position = camera.transform().position();
    v.rotation = camera.transform().rotation();
    v.view = viewMatrix(v.position, v.rotation);
    // Both planes are kept positive and apart, so the projection has a depth range: 0 and 0 become
    // 0.001 and 0.00101.
    const float nearPlane = std::max(camera.nearClipPlane, 1e-3f);
    const float farPlane = std::max(camera.farClipPlane, nearPlane * 1.01f);
    v.projection = perspective(std::clamp(camera.fieldOfView, 1e-2f, 179.0f),
                               aspect > 0 ? aspect : 1.0f, nearPlane, farPlane);
    v.viewProjection = v.projection * v.view;
    v.frustum = Frustum::of(v.viewProjection);
    return v;
}

const engine::Camera* activeCamera(const std::vector<engine::Ref<engine::Camera>>& cameras) {
    const engine::Camera* best = nullptr;
    for (const auto& ref : cameras) {
        const engine::Camera* c = ref.get();
        if (c && c->isLive() && (!best || c->depth >= best->depth)) best = c;
    }
    return best;
}

}  // namespace app
