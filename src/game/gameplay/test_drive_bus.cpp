/*
 * Replaces the scene's placeholder bus with the controller's current bus when the saved mode is
 * not 0, then hands that bus to the driving camera.
 */
#include "game/gameplay/test_drive_bus.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/prefs/preference_store.h"
#include "game/core/pref_keys.h"
#include "game/gameplay/camera_config.h"
#include "game/gameplay/main_game_controller.h"
#include "game/gameplay/scene_switches.h"
#include "kits/vehicle/car_controller.h"

namespace game {

void TestDriveBus::start() {
    if (runtime().prefs().getInt(keys::kMode) == 0) return;
    MainGameController* controller = runningController(*this);
    engine::GameObject* chosen = controller ? controller->currentBus() : nullptr;
    if (!chosen) return;
    // If the held bus is itself the chosen one, it already stands in place and must not be
    // switched off. Otherwise its position is copied to the chosen bus before that one is switched
    // on.
    if (engine::GameObject* held = heldBus.get(); held && held != chosen) {
        placeAt(*chosen, held->transform());
        held->setActive(false);
    }
    chosen->setActive(true);
    if (kits::DrivingCamera* camera = drivingCamera.get())
        if (auto* car = findOn<kits::CarController>(*chosen)) camera->follow(*car);
    if (auto* framing = findOn<Camera_Config>(*chosen)) framing->setEnabled(true);
}

void describe(engine::Type<TestDriveBus>& t) {
    t.field("heldBus", &TestDriveBus::heldBus).field("drivingCamera", &TestDriveBus::drivingCamera);
}

}  // namespace game
