/*
 * Takes a loaded level from its intro to its end, as a state machine that afterFrame moves on by
 * one step per call. In the Intro phase it presses the start button and waits for the timer; in
 * the Driving phase it passes the bus from one Autopilot leg to the next through takeLeg.
 * Completion and failure both go through letGo, which switches the active pilot off and puts the
 * brake on. Scene objects are held through references that can turn empty, so they are tested
 * before use.
 */
#include "app/play/level_driver.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/play/play_buttons.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/fall_in_water.h"
#include "game/gameplay/main_game_controller.h"
#include "game/gameplay/triggers_handler.h"
#include "kits/vehicle/autopilot.h"
#include "kits/vehicle/car_controller.h"

namespace app {

namespace {

// The stops hold the bus with a drag of 10 (10.25 at the finish) and release it with 0.01.
constexpr float kHoldingDrag = 5;

}  // namespace

LevelDriver::LevelDriver(game::MainGameController& controller) : controller_(controller) {}

void LevelDriver::fail(std::string why) {
    phase_ = Phase::Failed;
    problem_ = std::move(why);
    // The controller being gone is itself a reason to fail, and then no remaining time is
    // recorded.
    if (const game::MainGameController* c = controller_.get()) countdownAtEnd_ = c->timeRemaining;
    letGo();
}

void LevelDriver::letGo() {
    // May be called repeatedly: once driving_ is false, just the brake is applied again.
    if (driving_ && leg_ < legs_.size())
        if (kits::Autopilot* pilot = legs_[leg_].get()) pilot->setEnabled(false);
    driving_ = false;
    if (kits::CarController* car = car_.get()) car->setInput(0, 0, 1);
}

void LevelDriver::takeLeg(size_t index) {
    // Has to run before leg_ changes, because letGo finds the pilot to switch off through leg_.
    letGo();
    leg_ = index;
    wasHeld_ = false;
    if (index >= legs_.size()) return;  // the route is driven: wait with the brake on
    kits::Autopilot* pilot = legs_[index].get();
    if (!pilot) {
        fail(fmt::format("leg {} of the route is gone", index + 1));
        return;
    }
    // The leg belongs to the level while the bus depends on the save, so the pilot is told which
    // car to drive before it starts.
    pilot->car = car_;
    pilot->restart();
    pilot->setEnabled(true);
    driving_ = true;
}

bool LevelDriver::busHeld() const {
    const engine::Rigidbody* body = body_.get();
    // A drag of 10 counts as held and 0.01 does not; a kinematic body is held whatever its drag.
    return body && (body->isKinematic || body->drag >= kHoldingDrag);
}

bool LevelDriver::findBusAndRoute() {
    game::MainGameController& c = *controller_;
    engine::GameObject* bus = c.currentBus();
    if (!bus) {
        fail("the scene has no bus for the saved \"SelectedVehicle\"");
        return false;
    }
    car_ = bus->getComponent<kits::CarController>();
    body_ = bus->getComponent<engine::Rigidbody>();
    if (!car_ || !body_) {
        fail(fmt::format("the bus {} needs a CarController and a Rigidbody", bus->path()));
        return false;
    }
    // A negative index becomes a huge size_t, so the single comparison below covers both ends of
    // the range.
    const int index = c.levelIndex();
    engine::GameObject* level =
        size_t(index) < c.Levels.size() ? c.Levels[size_t(index)].get() : nullptr;
    if (!level) {
        fail(fmt::format("the scene has no root for level index {}", index));
        return false;
    }
    level_ = engine::Ref<engine::GameObject>(level);
    // The search order is the driving order, so the arrangement of the Autopilot objects under the
    // level defines the route.
    for (kits::Autopilot* pilot : level->getComponentsInChildren<kits::Autopilot>(true))
        legs_.emplace_back(pilot);
    if (legs_.empty()) {
        fail(fmt::format("level {} has no route: no Autopilot legs under {}", index + 1,
                         level->path()));
        return false;
    }
    countdownLength_ = size_t(index) < c.levelTime.size() ? c.levelTime[size_t(index)] : 0;
    return true;
}

void LevelDriver::afterFrame() {
    if (phase_ == Phase::Completed || phase_ == Phase::Failed) {
        letGo();
        return;
    }
    const game::MainGameController* c = controller_.get();
    if (!c) {
        fail("the level controller is gone");
        return;
    }
    // Tested before the fail panel, so completion wins if both show in the same frame.
    if (c->lvlCmplt) {
        phase_ = Phase::Completed;
        countdownAtEnd_ = c->timeRemaining;
        letGo();
        return;
    }
    if (c->levelFailPanel && c->levelFailPanel->activeSelf()) {
        // Water is named as the cause ahead of the countdown, even if the time is up as well.
        bool drowned = false;
        if (const engine::GameObject* level = level_.get())
            for (const game::FallInWater* water :
                 level->getComponentsInChildren<game::FallInWater>(true))
                drowned = drowned || water->OneTime;
        fail(drowned                 ? "the bus drove into deep water"
             : c->timeRemaining <= 0 ? "the countdown ran out"
                                     : "the level failed");
        return;
    }
    if (phase_ == Phase::Intro) {
        // objectiveStarted_ limits this to one press, since several frames can pass before the
        // timer runs.
        if (!objectiveStarted_ && c->LvlObjective && c->LvlObjective->activeInHierarchy()) {
            objectiveStarted_ = true;
            if (std::string why = press(buttonOn(c->StartBtn, "MainGameController.StartBtn"));
                !why.empty()) {
                fail(std::move(why));
                return;
            }
        }
        if (!c->timerIsRunning) return;
        if (!findBusAndRoute()) return;
        phase_ = Phase::Driving;
        takeLeg(0);
        return;
    }

    // wasHeld_ remembers the hold, so that the release, and not the pilot's arrival, starts the
    // next leg.
    if (busHeld()) {
        if (driving_) letGo();
        wasHeld_ = true;
        if (kits::CarController* car = car_.get()) car->setInput(0, 0, 1);
        return;
    }
    if (!driving_) {
        // Released by a stop: that stop ended the leg, so the next one begins here.
        if (wasHeld_ && leg_ < legs_.size()) takeLeg(leg_ + 1);
        return;
    }
    // A leg that ends without a stop hands over on arrival. The final leg's pilot stays on until
    // the bus is held or the level ends.
    const kits::Autopilot* pilot = legs_[leg_].get();
    if (pilot && pilot->arrived() && leg_ + 1 < legs_.size()) takeLeg(leg_ + 1);
}

double LevelDriver::countdownUsed() const {
    if (phase_ == Phase::Intro && countdownAtEnd_ < 0) return 0;
    const game::MainGameController* c = controller_.get();
    // A negative countdownAtEnd_ means that no end is recorded, so the running timer is used. A
    // length of 120 with 45.5 left gives 74.5 used.
    const double left = countdownAtEnd_ >= 0 ? countdownAtEnd_ : c ? c->timeRemaining : 0;
    return std::max(0.0, double(countdownLength_) - left);
}

int LevelDriver::coinsTaken() const {
    const engine::GameObject* level = level_.get();
    if (!level) return 0;
    int taken = 0;
    // The search must include inactive objects, or the first test could not count any. An object
    // for which both signs hold still counts once.
    for (const game::TriggersHandler* coin :
         level->getComponentsInChildren<game::TriggersHandler>(true))
        if (!coin->gameObject().activeSelf() || coin->isInvoking("OffIt")) ++taken;
    return taken;
}

}  // namespace app
