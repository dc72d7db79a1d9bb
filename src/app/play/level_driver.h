#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {
class MainGameController;
}

namespace kits {
class Autopilot;
class CarController;
}  // namespace kits

namespace app {

// Plays one loaded level the way a player would, from outside the frame: it presses the
// objective's start button once the intro shows it, waits for the countdown, then hands the
// bus to the level's route, one leg after another. Each leg is a disabled autopilot under the
// level's root that ends where the bus must halt (a pick-up point, the drop-off, a boarding finish)
// or past the finish. While a stop holds the bus (kinematic at a pick-up, drag 10 at the drop-off
// and the finish) the driver lets go of the controls and brakes; once the bus is released it takes
// the next leg.
class LevelDriver {
  public:
    enum class Phase { Intro, Driving, Completed, Failed };

    explicit LevelDriver(game::MainGameController& controller);

    // Looks at the game after a frame and acts on the bus for the next one.
    void afterFrame();

    [[nodiscard]] Phase phase() const { return phase_; }
    // Why the level failed, or what is missing in the scene; empty otherwise.
    [[nodiscard]] const std::string& problem() const { return problem_; }
    // Countdown seconds used when the level ended (or so far).
    [[nodiscard]] double countdownUsed() const;
    // Coins the bus has taken: coins switched off, or about to be.
    [[nodiscard]] int coinsTaken() const;
    [[nodiscard]] size_t legCount() const { return legs_.size(); }
    [[nodiscard]] size_t currentLeg() const { return leg_; }

  private:
    [[nodiscard]] bool findBusAndRoute();
    [[nodiscard]] bool busHeld() const;
    void takeLeg(size_t index);
    void letGo();
    void fail(std::string why);

    engine::Ref<game::MainGameController> controller_;
    engine::Ref<engine::GameObject> level_;
    engine::Ref<kits::CarController> car_;
    engine::Ref<engine::Rigidbody> body_;
    std::vector<engine::Ref<kits::Autopilot>> legs_;
    size_t leg_ = 0;
    bool driving_ = false;  // a leg has the bus
    bool wasHeld_ = false;  // a stop held the bus since the leg began
    bool objectiveStarted_ = false;
    Phase phase_ = Phase::Intro;
    std::string problem_;
    float countdownLength_ = 0;
    double countdownAtEnd_ = -1;
};

}  // namespace app
