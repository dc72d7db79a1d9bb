#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"
#include "kits/vehicle/control_scheme.h"
#include "kits/vehicle/hold_button.h"
#include "kits/vehicle/player_input.h"

namespace kits {

// Common part of the on-screen control schemes: the accelerator and brake pedals that every
// scheme has, and the hand-over of the scheme's input to the cars. Each frame, while its
// scheme is the selected one (VehicleControls::scheme), a live scheme adds its pedals and
// steering to the player's input (PlayerInput); otherwise it adds nothing. A pedal is down
// while its button is held or between its Press and Release operations.
class MobileControls : public engine::Component {
  public:
    engine::Ref<HoldButton> accelerateButton;
    engine::Ref<HoldButton> brakeButton;

    void pressAccelerate() { accelerate_ = true; }
    void releaseAccelerate() { accelerate_ = false; }
    void pressBrake() { brake_ = true; }
    void releaseBrake() { brake_ = false; }

    [[nodiscard]] virtual ControlScheme scheme() const = 0;
    [[nodiscard]] bool selected() const { return VehicleControls::scheme() == scheme(); }
    // What the scheme asks for in this frame, selected or not.
    [[nodiscard]] PlayerPedals pedals() const;

    void update() override;
    // A control that stops being live lets go of everything it held.
    void onDisable() override;

  protected:
    // Steering from -1 (left) to 1 (right) as the scheme reads it in this frame.
    [[nodiscard]] virtual float steering() const = 0;
    // The scheme's own per-frame step, run before it hands over its input.
    virtual void step() {}
    virtual void letGo() {}

  private:
    bool accelerate_ = false;
    bool brake_ = false;
};

void describe(engine::Type<MobileControls>& t);

// Touch-screen arrow buttons: left and right steer fully while held.
class ArrowControls final : public MobileControls {
  public:
    engine::Ref<HoldButton> leftButton;
    engine::Ref<HoldButton> rightButton;

    void pressLeft() { left_ = true; }
    void releaseLeft() { left_ = false; }
    void pressRight() { right_ = true; }
    void releaseRight() { right_ = false; }

    [[nodiscard]] ControlScheme scheme() const override { return ControlScheme::Arrows; }

  protected:
    [[nodiscard]] float steering() const override;
    void letGo() override { left_ = right_ = false; }

  private:
    bool left_ = false;
    bool right_ = false;
};

void describe(engine::Type<ArrowControls>& t);

// Tilt: the device's sideways acceleration (in g) times `sensitivity` steers, clamped to -1..1.
class TiltControls final : public MobileControls {
  public:
    float sensitivity = 2;  // a tilt of half a g to the side steers fully

    [[nodiscard]] ControlScheme scheme() const override { return ControlScheme::Tilt; }

  protected:
    [[nodiscard]] float steering() const override;
};

void describe(engine::Type<TiltControls>& t);

}  // namespace kits
