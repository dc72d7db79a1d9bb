/*
 * Converts the input axes and the space key into one frame's pedals.
 */
#include "kits/vehicle/keyboard_driving.h"

#include <algorithm>

#include "engine/input/input.h"

namespace kits {

PlayerPedals keyboardPedals(const engine::Input& input) {
    const float vertical = input.axis(engine::kVerticalAxis);
    PlayerPedals pedals;
    // One signed axis feeds both pedals, so they are never down together: -0.6 gives accelerate 0
    // and brake 0.6.
    pedals.accelerate = std::max(0.0f, vertical);
    pedals.brake = std::max(0.0f, -vertical);
    pedals.steer = input.axis(engine::kHorizontalAxis);
    pedals.handbrake = input.key(engine::Key::Space);
    return pedals;
}

}  // namespace kits
