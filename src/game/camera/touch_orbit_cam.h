#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/input/input_types.h"
#include "engine/math/vec.h"
#include "engine/reflect/type.h"
#include "game/camera/orbital_camera.h"

namespace game {

// Turns touches into orbit input for an orbit camera: the first finger down drags the goal
// angles by a fixed step per moving frame, two moving fingers pinch the goal radius, and a
// pinch may hold the drag off until 0.2 s after its last movement.
class TouchOrbitCam final : public engine::Component {
  private:
    engine::Ref<OrbitalCamera> m_CameraOrbit;
    engine::Vec2 MovementMultiplier{1, 1};

  public:
    bool CancelRotateOnPinch = true;

  private:
    float m_PinchZoomSpeed = 0.5f;

  public:
    engine::Vec2 direction;
    bool touched = false;
    int pointerID = 0;
    bool Pinched = false;
    bool Interact = true;

    void update() override;

    void OnPointerDown(const engine::Touch& touch);
    void OnDrag(const engine::Touch& touch);
    void OnPointerUp(const engine::Touch& touch);

  private:
    friend void describe(engine::Type<TouchOrbitCam>& t);

    // True when the orbit camera is set; otherwise warns.
    [[nodiscard]] bool hasOrbit() const;
    void ReanudeControl();
    void PinchZoom();
    void ControlInput();
};

void describe(engine::Type<TouchOrbitCam>& t);

}  // namespace game
