/*
 * Pushes one bus's distance and height into the driving camera at start. Later changes to the
 * fields are not passed on, and when no camera exists the values are dropped with a warning.
 */
#include "game/gameplay/camera_config.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "kits/vehicle/driving_camera.h"

namespace game {

void Camera_Config::start() {
    kits::DrivingCamera* camera = kits::DrivingCamera::instance.get();
    if (!camera) {
        engine::log().warning("Camera_Config on " + gameObject().path() +
                              ": there is no driving camera to frame");
        return;
    }
    camera->setThirdPerson(Distance, Height);
}

void describe(engine::Type<Camera_Config>& t) {
    t.field("Distance", &Camera_Config::Distance).field("Height", &Camera_Config::Height);
}

}  // namespace game
