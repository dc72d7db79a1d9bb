#pragma once

#include <SDL.h>

#include <optional>

#include "engine/input/input_types.h"

namespace app {

// The game's key for a keyboard key, by its place on the keyboard (so WASD drives on every
// layout), or nothing for a key the game does not read.
[[nodiscard]] std::optional<engine::Key> keyForScancode(SDL_Scancode scancode);

// The game's key for a gamepad button: the d-pad steers and pedals as the arrows do, A brakes
// as the space bar does, B and Start pause as Escape does.
[[nodiscard]] std::optional<engine::Key> keyForPadButton(SDL_GameControllerButton button);

// The mouse button index engine::Input counts (0 left, 1 right, 2 middle), or -1.
[[nodiscard]] int mouseButtonIndex(Uint8 sdlButton);

}  // namespace app
