#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/vec.h"
#include "engine/reflect/type.h"
#include "kits/vehicle/car_controller.h"

namespace kits {

// The driving camera: follows the car it is given from behind at a third-person distance and
// height, until detached. One per run is active (`instance`, set when it is enabled).
//
// Each late update it moves toward the goal (see goal()) by the share
// 1 - exp(-followSharpness x deltaTime) of the way, in game time: a paused game holds the
// camera with the car, and slow motion slows both alike. It then looks at the car. The first
// late update with a new car puts it on the goal at once, so taking up a car never sweeps
// across the level. Without a car it stays where it is. It looks at the point lookAhead metres
// ahead of the car along its heading and lookHeight above it, so that from high behind the
// road ahead stays in the picture instead of under the car's roof.
class DrivingCamera final : public engine::Component {
  public:
    static engine::Ref<DrivingCamera> instance;

    engine::Ref<CarController> target;
    float thirdPersonDistance = 8;
    float thirdPersonHeight = 3;
    float followSharpness = 5;  // how fast the rig closes on its goal, per second
    float lookAhead = 0;
    float lookHeight = 0;

    void follow(CarController& car) { target = engine::Ref<CarController>(car); }
    void detach() { target.reset(); }
    void setThirdPerson(float distance, float height) {
        thirdPersonDistance = distance;
        thirdPersonHeight = height;
    }

    // Behind the car along its heading (its forward, levelled) by thirdPersonDistance, and
    // thirdPersonHeight above it.
    [[nodiscard]] engine::Vec3 goal() const;
    // The point the camera looks at.
    [[nodiscard]] engine::Vec3 lookPoint() const;

    void onEnable() override;
    void lateUpdate() override;

  private:
    [[nodiscard]] engine::Vec3 levelHeading(const CarController& car) const;

    engine::HandleId placedFor_;  // the car the camera was last put behind at once
    engine::Vec3 heading_ = engine::Vec3::forward();
};

void describe(engine::Type<DrivingCamera>& t);

}  // namespace kits
