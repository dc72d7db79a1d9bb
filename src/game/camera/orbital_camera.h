#pragma once

#include <cstdint>

#include "engine/core/handle.h"
#include "engine/core/sequence.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/reflect/type.h"
#include "game/camera/base_camera.h"

namespace game {

// Circles the camera around `Target` on a sphere: goal yaw, pitch and radius, eased actual
// values, and one of three ways of getting onto the orbit point. The scroll wheel zooms; in
// desktop mode the mouse orbits and a flick keeps the turn going, on a touch screen the touch
// orbit control on the same object feeds the goals instead. An idle rotation turns the camera
// while the rotate input is not held.
class OrbitalCamera final : public BaseCamera {
  public:
    enum class CameraMouseInputType : int32_t {
        LeftMouse = 0,
        RightMouse = 1,
        LeftAndRight = 2,
        MouseScroll = 3,
        MobileTouch = 4,
        All = 5,
    };
    enum class CameraMovementType : int32_t { Normal = 0, Dynamic = 1, Towars = 2 };
    enum class CameraAutoRotationType : int32_t { Dinamicaly = 0, Left = 1, Right = 2 };

    bool m_Interact = true;
    engine::Ref<engine::Transform> Target;
    bool isForMobile = true;
    bool AutoTakeInfo = true;
    float Distance = 15;
    float SwichtSpeed = 2;
    engine::Vec2 DistanceClamp{1.5f, 5};
    engine::Vec2 YLimitClamp{-20, 80};
    engine::Vec2 XLimitClamp{360, 360};
    engine::Vec2 SpeedAxis{100, 100};
    CameraMouseInputType RotateInputKey = CameraMouseInputType::LeftAndRight;
    float InputMultiplier = 0.02f;
    float InputLerp = 7;
    CameraMovementType MovementType = CameraMovementType::Normal;
    float LerpSpeed = 7;
    float OutInputSpeed = 20;
    float ScrollSensitivity = 5;
    float ZoomSpeed = 7;
    bool AutoRotate = true;
    CameraAutoRotationType AutoRotationType = CameraAutoRotationType::Dinamicaly;
    float AutoRotSpeed = 5;

  private:
    float y = 0;
    float x = 0;

  public:
    float z = 0;

  private:
    bool LastHaveInput = false;
    float distance = 0;
    float horizontal = 0;
    float vertical = 0;
    float defaultAutoSpeed = 0;
    float lastHorizontal = 0;

  public:
    bool m_CanRotate = true;

  private:
    engine::Vec3 ZoomVector;
    engine::Quat CurrentRotation{0, 0, 0, 0};
    engine::Vec3 CurrentPosition;
    float FadeAlpha = 1;
    bool isSwitchingTarget = false;
    float initXRotation = 0;

  public:
    void start() override;
    void lateUpdate() override;

    // Writes the interact flag here and on the touch orbit control of this object.
    void setKapatilsinMi(bool value);
    [[nodiscard]] float Horizontal() const { return horizontal; }
    // Adds to the goal yaw and remembers the new goal yaw as the last horizontal input.
    void setHorizontal(float value);
    [[nodiscard]] float Vertical() const { return vertical; }
    // Adds to the goal pitch.
    void setVertical(float value) { vertical += value; }
    [[nodiscard]] bool Interact() const { return m_Interact; }
    void setInteract(bool value) { m_Interact = value; }
    [[nodiscard]] bool CanRotate() const { return m_CanRotate; }
    void setCanRotate(bool value) { m_CanRotate = value; }
    [[nodiscard]] float AutoRotationSpeed() const { return defaultAutoSpeed; }
    void setAutoRotationSpeed(float value) { defaultAutoSpeed = value; }

    void SetUp();
    // One wrap by 360 at most in each direction, then the limits.
    [[nodiscard]] static float ClampAngle(float angle, float min, float max);
    // Stops a running switch and starts one toward `newTarget`.
    void SetTarget(engine::Ref<engine::Transform> newTarget);
    // A positive value brings the camera closer; the next zoom step clamps.
    void SetZoom(float value);
    void SetStaticZoom(float value);

  private:
    friend void describe(engine::Type<OrbitalCamera>& t);

    [[nodiscard]] bool isInputKeyRotate() const;
    [[nodiscard]] bool isInputUpKeyRotate() const;
    void ZoomControll(bool autoApply);
    void OrbitControll();
    void AutoRotation();
    void InputControl();
    void place();
    void followTarget();
    // What a scene editor shows of the orbit: the target, the orbit sphere and the camera.
    void drawGuides();
    [[nodiscard]] engine::Sequence TranslateTarget(engine::Ref<engine::Transform> newTarget);

    // Read-back of the write-only switch, for the scene and scenario access to fields.
    [[nodiscard]] bool kapatilsinMiShown() const { return m_Interact; }
};

void describe(engine::Type<OrbitalCamera>& t);

}  // namespace game
