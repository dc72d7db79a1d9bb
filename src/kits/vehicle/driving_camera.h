#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"
#include "kits/vehicle/car_controller.h"

namespace kits {

// The driving camera: follows the car it is given from behind at a third-person distance and
// height, until detached. One per run is active (`instance`, set when it is enabled).
class DrivingCamera final : public engine::Component {
public:
    static engine::Ref<DrivingCamera> instance;

    engine::Ref<CarController> target;
    float thirdPersonDistance = 8;
    float thirdPersonHeight = 3;
    float followSharpness = 5;  // how fast the rig closes on its goal, per second

    void follow(CarController& car) { target = engine::Ref<CarController>(car); }
    void detach() { target.reset(); }
    void setThirdPerson(float distance, float height) {
        thirdPersonDistance = distance;
        thirdPersonHeight = height;
    }

    void onEnable() override;
    void lateUpdate() override;
};

void describe(engine::Type<DrivingCamera>& t);

}  // namespace kits
