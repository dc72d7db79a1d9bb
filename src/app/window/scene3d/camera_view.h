#pragma once

#include "app/window/scene3d/mat4.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"

namespace engine {
class Runtime;
}

namespace app {

// What one camera sees this frame: its placement, matrices and planes.
struct CameraView {
    const engine::Camera* camera = nullptr;
    engine::Vec3 position;
    engine::Quat rotation;
    Mat4 view, projection, viewProjection;
    Frustum frustum;

    // The view through `camera` into a picture of the given aspect (width / height).
    [[nodiscard]] static CameraView through(const engine::Camera& camera, float aspect);
    // How far objects of `layer` are drawn.
    [[nodiscard]] float cullDistance(int layer) const { return camera->cullDistance(layer); }
};

// The live camera with the highest depth (the last of equal ones in scene order), or nullptr.
[[nodiscard]] const engine::Camera* activeCamera(
    const std::vector<engine::Ref<engine::Camera>>& cameras);

}  // namespace app
