#pragma once

namespace kits {

// What the player's controls ask of the car in one frame: pedals from 0 to 1, steering from
// -1 (left) to 1 (right) and the handbrake.
struct PlayerPedals {
    float accelerate = 0;
    float steer = 0;
    float brake = 0;  // the brake pedal; at a standstill it backs the car up
    bool handbrake = false;

    [[nodiscard]] bool any() const {
        return accelerate != 0 || steer != 0 || brake != 0 || handbrake;
    }
};

// The run's one channel from the player's controls to the cars, fed by two sources:
// - the on-screen schemes, each adding its frame's input during the update phase (add);
// - the keyboard and gamepad (keyboardPedals), read when a car reads the channel late in the
//   frame.
// The sources combine value by value (combine): the on-screen sum and the keyboard add up,
// clamped to each value's range, so a key and an on-screen pedal both down are one full
// pedal, and opposite steering cancels; the handbrake holds while any source holds it. A
// frame in which no scheme added anything reads as the keyboard alone.
class PlayerInput {
  public:
    // Without a running runtime the input goes nowhere.
    static void add(const PlayerPedals& pedals);
    // This frame's input from every source, combined.
    [[nodiscard]] static PlayerPedals frameInput();
    // Two sources' input as one, each value clamped to its range.
    [[nodiscard]] static PlayerPedals combine(const PlayerPedals& a, const PlayerPedals& b);
    // Declares the runtimes' store of the on-screen sum (kits::registerTypes does).
    static void declareStore();
};

}  // namespace kits
