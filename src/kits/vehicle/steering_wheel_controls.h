#pragma once

#include "engine/input/input.h"
#include "engine/math/vec.h"
#include "engine/reflect/type.h"
#include "kits/vehicle/mobile_controls.h"

namespace kits {

// An on-screen steering wheel turned by a drag. A finger that touches down on the wheel takes
// hold of it; the wheel then turns with the finger's angle about its centre (clockwise turns
// right) and stops at +-maxAngle. Once the finger lifts, or is missing from a frame, the wheel
// turns back to the centre at returnSpeed. Steering is angle / maxAngle.
class SteeringWheelControls final : public MobileControls {
  public:
    // The wheel's disc in canvas pixels (origin bottom left, y up), on the reference canvas; an
    // object with a UIRect has its centre at its laid-out box's centre instead.
    float centerX = 0;
    float centerY = 0;
    float radius = 100;
    float maxAngle = 180;     // degrees either way
    float returnSpeed = 360;  // degrees per second of real time, back to the centre

    // Holds the wheel at an angle (clamped) as a hand would, until releaseWheel; fingers
    // are ignored meanwhile.
    void holdAt(float degrees);
    void releaseWheel();
    [[nodiscard]] engine::Vec2 centre() const;
    // Degrees, positive clockwise.
    [[nodiscard]] float angle() const { return angle_; }
    [[nodiscard]] bool isHeld() const { return hold_ != Hold::None; }

    [[nodiscard]] ControlScheme scheme() const override { return ControlScheme::SteeringWheel; }

  protected:
    [[nodiscard]] float steering() const override;
    void step() override;
    void letGo() override { hold_ = Hold::None; }

  private:
    enum class Hold { None, Finger, Hand };

    [[nodiscard]] bool onWheel(engine::Vec2 point) const;
    // Takes hold with a finger that touches down on the wheel in this frame, if any.
    bool takeHold(const engine::Input& input);
    void follow(engine::Vec2 point);

    Hold hold_ = Hold::None;
    int finger_ = 0;
    float fingerAngle_ = 0;  // the finger's last angle about the centre, counter-clockwise
    float angle_ = 0;
};

void describe(engine::Type<SteeringWheelControls>& t);

}  // namespace kits
