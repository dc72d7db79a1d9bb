#include "kits/register_kits.h"

#include "engine/core/builtin_types.h"
#include "engine/core/runtime.h"
#include "kits/ads/ad_simulation.h"
#include "kits/scene_loader/loading_screen.h"
#include "kits/vehicle/autopilot.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/control_scheme.h"
#include "kits/vehicle/driving_camera.h"
#include "kits/vehicle/engine_sound.h"
#include "kits/vehicle/hold_button.h"
#include "kits/vehicle/mobile_controls.h"
#include "kits/vehicle/player_input.h"
#include "kits/vehicle/steering_wheel_controls.h"

namespace kits {

void registerTypes() {
    engine::registerBuiltinTypes();
    engine::registerType<LoadingScreen>("LoadingScreen");
    engine::registerType<CarController>("CarController");
    engine::registerType<DrivingCamera>("DrivingCamera");
    engine::registerType<EngineSound>("EngineSound");
    engine::registerType<Autopilot>("Autopilot");
    engine::registerType<HoldButton>("HoldButton");
    // The schemes' common fields and operations first: the schemes name it as their base.
    engine::registerType<MobileControls>("MobileControls");
    engine::registerType<ArrowControls>("ArrowControls");
    engine::registerType<TiltControls>("TiltControls");
    engine::registerType<SteeringWheelControls>("SteeringWheelControls");
    // The kits' per-run stores, in the order each runtime's frame calls those that are systems.
    VehicleControls::declareStore();
    PlayerInput::declareStore();
    engine::Runtime::declareStore<ads::AdNetworkSimulation>();
}

}  // namespace kits
