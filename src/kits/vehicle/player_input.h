#pragma once

namespace kits {

// What the player's on-screen controls ask of the car in one frame: pedals from 0 to 1 and
// steering from -1 (left) to 1 (right).
struct PlayerPedals {
    float accelerate = 0;
    float steer = 0;
    float brake = 0;  // the brake pedal; at a standstill it backs the car up

    [[nodiscard]] bool any() const { return accelerate != 0 || steer != 0 || brake != 0; }
};

// The run's channel from the control schemes to the cars. A scheme adds its frame's input
// during the update phase; every car that takes the player's input reads the sum late in the
// same frame. A frame in which nothing was added reads as all zero.
class PlayerInput {
  public:
    // Without a running runtime the input goes nowhere.
    static void add(const PlayerPedals& pedals);
    // This frame's sum, each value clamped to its range.
    [[nodiscard]] static PlayerPedals frameInput();
    // Declares the runtimes' store of the sum (kits::registerTypes does).
    static void declareStore();
};

}  // namespace kits
