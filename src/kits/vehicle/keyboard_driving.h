#pragma once

#include "kits/vehicle/player_input.h"

namespace engine {
class Input;
}

namespace kits {

// The keyboard's and gamepad's share of the player's input, read from the named axes and keys
// that the window maps both devices onto: "Vertical" above 0 is the accelerator and below 0
// the brake pedal (up/W, down/S, the gamepad's triggers or stick), "Horizontal" steers
// (left/A, right/D, the stick) and space (the gamepad's first button) is the handbrake.
[[nodiscard]] PlayerPedals keyboardPedals(const engine::Input& input);

}  // namespace kits
