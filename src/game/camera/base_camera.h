#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"

namespace game {

// What every camera controller needs: its own placement and camera, found once and kept, and
// the input axes by their names.
class BaseCamera : public engine::Component {
  protected:
    engine::Ref<engine::Transform> m_Transform;
    engine::Ref<engine::Camera> m_Camera;

  public:
    // The object's own placement.
    [[nodiscard]] engine::Transform& ownTransform();
    [[nodiscard]] float MouseScrollWheel() const;
    [[nodiscard]] float AxisX() const;
    [[nodiscard]] float AxisY() const;
    [[nodiscard]] float KeyAxisX() const;
    [[nodiscard]] float KeyAxisY() const;
    // The camera on the object itself, else the first one among its children; null when there
    // is none (looked up again on the next call).
    [[nodiscard]] engine::Camera* GetCamera();

  private:
    friend void describe(engine::Type<BaseCamera>& t);
};

void describe(engine::Type<BaseCamera>& t);

}  // namespace game
