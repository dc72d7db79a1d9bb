/*
 * The player's first touch of the trigger detaches the driving camera and then fails the level;
 * OneTime is set even when no camera or controller exists, so later touches do nothing.
 */
#include "game/gameplay/fall_in_water.h"

#include "game/gameplay/main_game_controller.h"
#include "game/gameplay/scene_switches.h"
#include "kits/vehicle/driving_camera.h"

namespace game {

void FallInWater::onTriggerEnter(engine::Collider& other) {
    if (!isPlayer(other) || OneTime) return;
    if (kits::DrivingCamera* camera = kits::DrivingCamera::instance.get()) camera->detach();
    if (MainGameController* controller = runningController(*this)) controller->LevelFailed();
    OneTime = true;
}

void describe(engine::Type<FallInWater>& t) {
    t.field("OneTime", &FallInWater::OneTime);
}

}  // namespace game
