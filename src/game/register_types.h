#pragma once

namespace game {

// Registers every component type of the game with the runtime's registry; safe to repeat.
void registerTypes();

}  // namespace game
