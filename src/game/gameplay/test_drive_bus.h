#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"
#include "kits/vehicle/driving_camera.h"

namespace game {

// The test drive's bus: the scene holds `heldBus` on its open ground; at start, in the test
// drive (a saved "Mode" other than 0), the bus chosen in the garage (the level controller's
// bus for the saved "SelectedVehicle") takes the held bus's place, and the driving camera
// follows it with that bus's own framing (its Camera_Config).
class TestDriveBus final : public engine::Component {
  public:
    engine::Ref<engine::GameObject> heldBus;
    engine::Ref<kits::DrivingCamera> drivingCamera;

    void start() override;
};

void describe(engine::Type<TestDriveBus>& t);

}  // namespace game
