// `bus drive`, `bus teleport` and `bus route`: the player's bus, as the `bus` target names it.

#include <fmt/format.h>
#include <algorithm>

#include "app/play/level_driver.h"
#include "app/scenario/check_support.h"
#include "app/scenario/steps.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/main_game_controller.h"
#include "kits/vehicle/car_controller.h"

namespace app::scenario {

namespace {

// Built by hand instead of read from the words, so that both steps below find the bus through the
// same lookUp as any written target.
Target busTarget() {
    Target bus;
    bus.root = Target::Root::Bus;
    bus.text = "bus";
    return bus;
}

// Zero speed on every body of the bus, awake so that the next physics step takes it up.
void putAtRest(engine::GameObject& object) {
    // The cast gives null for components that are not rigid bodies, and those are passed over.
    for (const auto& c : object.components()) {
        if (auto* body = dynamic_cast<engine::Rigidbody*>(c.get())) {
            body->velocity = {};
            body->angularVelocity = {};
            body->wakeUp();
        }
    }
    // Recursing through the transforms reaches bodies at any depth below the bus, not just those
    // on its root object.
    for (engine::Transform* child : object.transform().children())
        putAtRest(child->gameObject());
}

// Hands the inputs to the car controller once and returns at once. Done means that the input was
// set, not that the bus has moved.
class Drive final : public Step {
  public:
    Drive(float throttle, float steer, float brake)
        : throttle_(throttle), steer_(steer), brake_(brake) {}
    Outcome run(ScenarioRun& run) const override {
        Resolution bus;
        if (auto stop = lookUp(busTarget(), run, Use::Action, bus)) return *stop;
        auto* car = bus.object->getComponentInChildren<kits::CarController>(true);
        if (!car)
            return Outcome::unrunnable(
                fmt::format("bus: no CarController on or below {}", bus.object->path()));
        car->setInput(throttle_, steer_, brake_);
        return Outcome::done();
    }

  private:
    float throttle_, steer_, brake_;
};

// Both targets are resolved before anything is moved, so a destination that cannot be found leaves
// the bus where it was.
class Teleport final : public Step {
  public:
    explicit Teleport(Target destination) : destination_(std::move(destination)) {}
    Outcome run(ScenarioRun& run) const override {
        Resolution bus, destination;
        if (auto stop = lookUp(busTarget(), run, Use::Action, bus)) return *stop;
        if (auto stop = lookUp(destination_, run, Use::Action, destination)) return *stop;
        const engine::Transform& pose = destination.object->transform();
        // Position and rotation are copied before the bus is touched. If the destination is the
        // bus or an object below it, its pose changes during the move, and reading the rotation
        // after setting the position would depend on that order.
        const engine::Vec3 position = pose.position();
        const engine::Quat rotation = pose.rotation();
        // The car's own placement keeps whatever else it holds about its wheels in step.
        if (auto* car = bus.object->getComponent<kits::CarController>()) {
            car->placeAt(position, rotation);
        } else {
            bus.object->transform().setPosition(position);
            bus.object->transform().setRotation(rotation);
        }
        // Done for either way of placing, so that speed from before the move does not carry the
        // bus away from its new pose.
        putAtRest(*bus.object);
        return Outcome::done();
    }

  private:
    Target destination_;
};

// Drives the loaded level's route with its autopilot legs, from wherever the bus is, the way
// headless play does, until the level completes (done) or fails, or the time is up (failed).
class Route final : public Step {
  public:
    explicit Route(double within) : within_(within) {}
    Outcome run(ScenarioRun& run) const override {
        if (auto stop = requireRunning(run)) return *stop;
        const ScenarioRun::FrameCount limit = run.framesFor(within_, "a time limit");
        if (!limit.refused.empty()) return Outcome::unrunnable(limit.refused);
        game::MainGameController* controller = game::MainGameController::instance.get();
        if (!controller) return Outcome::unrunnable("bus route: no level controller is running");
        LevelDriver driver(*controller);
        for (int64_t frame = 0; frame < limit.frames; ++frame) {
            run.frame();
            driver.afterFrame();
            if (driver.phase() == LevelDriver::Phase::Completed) return Outcome::done();
            if (driver.phase() == LevelDriver::Phase::Failed)
                return Outcome::failed("the level did not complete: " + driver.problem());
        }
        return Outcome::failed(
            fmt::format("the level did not end within {} s", formatNumber(within_)));
    }

  private:
    double within_;
};

// Takes one number and rejects it outside min..1, both ends included, instead of clamping it. A
// throttle of 1.5 stops the parse with a message that names the input and the range.
float takeInput(WordCursor& words, std::string_view what, double min) {
    const double v = words.takeNumber(what);
    if (v < min || v > 1)
        throw ParseError(fmt::format("{} must be from {} to 1, got {}", what, formatNumber(min),
                                     formatNumber(v)));
    return float(v);
}

}  // namespace

StepPtr parseBus(WordCursor& words) {
    const std::string action = words.takeChoice({"teleport", "drive", "route"});
    if (action == "route") {
        double within = 300;
        if (!words.atEnd()) {
            (void)words.takeChoice({"within"});
            within = words.takeDuration("a time limit", true);
        }
        words.end();
        return std::make_unique<Route>(within);
    }
    if (action == "teleport") {
        Target destination = takeTarget(words);
        words.end();
        return std::make_unique<Teleport>(std::move(destination));
    }
    const float throttle = takeInput(words, "the throttle", -1);
    const float steer = takeInput(words, "the steering", -1);
    // Every input takes -1..1 as written; a brake has no negative side, so below 0 is none.
    const float brake = words.atEnd() ? 0.0f : std::max(0.0f, takeInput(words, "the brake", -1));
    words.end();
    return std::make_unique<Drive>(throttle, steer, brake);
}

}  // namespace app::scenario
