/*
 * Switches a bus's groups of figures and works its door on request from the game controller.
 * Figure changes take effect at once, whereas a door request only schedules a second method by
 * name, which then plays the sound and sets the animator flag. The groups are independent: showing
 * one does not hide another, so the caller decides which are visible together. The audio source is
 * fetched in start(), before the door first needs it.
 */
#include "game/gameplay/passengers_manager.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "game/gameplay/scene_switches.h"

namespace game {

namespace {

// Used for opening and closing alike, so two requests made some time apart keep that distance when
// the door moves.
constexpr float kDoorDelay = 0.5f;

// Empty entries in a list are skipped and an empty list does nothing, so a bus may leave out
// groups it has no use for.
void switchAll(const std::vector<engine::Ref<engine::GameObject>>& figures, bool on) {
    for (const engine::Ref<engine::GameObject>& figure : figures)
        switchObject(figure, on);
}

}  // namespace

void PassengersManager::start() {
    // Replaces whatever was assigned to the field with the source on this same object.
    As = gameObject().getComponent<engine::AudioSource>();
}

void PassengersManager::ActiveWaitingcharacters() {
    switchAll(Waitingcharacters, true);
}

void PassengersManager::ActiveInBusCharacters() {
    switchAll(InBusCharacters, true);
}

void PassengersManager::ActiveWaitingWorkers() {
    switchAll(WaitingWorkers, true);
}

void PassengersManager::ActiveWorkersForOut() {
    switchAll(WorkerForOut, true);
}

void PassengersManager::OnCharactersSittingInBus() {
    switchAll(SittingCharactersInBus, true);
}

void PassengersManager::OffCharactersSittingInBus() {
    switchAll(SittingCharactersInBus, false);
}

void PassengersManager::OpenDoor() {
    // The name must match the operation registered in describe(). A further request does not
    // cancel one already scheduled here.
    invoke("OpenDoorAfterTime", kDoorDelay);
}

void PassengersManager::OpenDoorAfterTime() {
    moveDoor(true);
}

void PassengersManager::CloseDoor() {
    invoke("CloseDoorAfterTime", kDoorDelay);
}

void PassengersManager::CloseDoorAfterTime() {
    moveDoor(false);
}

// Sound and movement are handled separately: without an audio source the door still moves, and
// without an animator the sound still plays. The clip doorOpenSound serves both directions.
void PassengersManager::moveDoor(bool open) {
    const std::string where = "PassengersManager on " + gameObject().path() + ": ";
    if (engine::AudioSource* source = As.get())
        source->playOneShot(doorOpenSound);
    else
        engine::log().warning(where + "no audio source for the door sound");
    engine::Animator* animator = Door ? findOn<engine::Animator>(*Door) : nullptr;
    if (animator)
        animator->setBool("OpenDoor", open);
    else
        engine::log().warning(where + (Door ? "the Door has no animator" : "Door is not set"));
}

void describe(engine::Type<PassengersManager>& t) {
    using M = PassengersManager;
    // The text names are what scenes and delayed calls refer to, so they must stay as they are
    // even if a member is renamed.
    t.field("Waitingcharacters", &M::Waitingcharacters)
        .field("InBusCharacters", &M::InBusCharacters)
        .field("WaitingWorkers", &M::WaitingWorkers)
        .field("WorkerForOut", &M::WorkerForOut)
        .field("SittingCharactersInBus", &M::SittingCharactersInBus)
        .field("doorOpenSound", &M::doorOpenSound)
        .field("Door", &M::Door)
        .field("As", &M::As)
        .operation("ActiveWaitingcharacters", &M::ActiveWaitingcharacters)
        .operation("ActiveInBusCharacters", &M::ActiveInBusCharacters)
        .operation("ActiveWaitingWorkers", &M::ActiveWaitingWorkers)
        .operation("ActiveWorkersForOut", &M::ActiveWorkersForOut)
        .operation("OnCharactersSittingInBus", &M::OnCharactersSittingInBus)
        .operation("OffCharactersSittingInBus", &M::OffCharactersSittingInBus)
        .operation("OpenDoor", &M::OpenDoor)
        .operation("OpenDoorAfterTime", &M::OpenDoorAfterTime)
        .operation("CloseDoor", &M::CloseDoor)
        .operation("CloseDoorAfterTime", &M::CloseDoorAfterTime);
}

}  // namespace game
