/*
 * Turns the bus's trigger contacts into the "Open" flag of the Barrier's animator: entering sets
 * it, leaving clears it, and other bodies are ignored. The animator is looked up anew at each
 * contact, and a missing one only logs a warning.
 */
#include "game/gameplay/open_gate.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "game/gameplay/scene_switches.h"

namespace game {

void OpenGate::onTriggerEnter(engine::Collider& other) {
    if (isPlayer(other)) setOpen(true);
}

void OpenGate::onTriggerExit(engine::Collider& other) {
    if (isPlayer(other)) setOpen(false);
}

void OpenGate::setOpen(bool open) const {
    engine::Animator* animator = Barrier ? findOn<engine::Animator>(*Barrier) : nullptr;
    if (animator)
        animator->setBool("Open", open);
    else
        engine::log().warning("OpenGate on " + gameObject().path() +
                              (Barrier ? ": the Barrier has no animator" : ": Barrier is not set"));
}

void describe(engine::Type<OpenGate>& t) {
    t.field("Barrier", &OpenGate::Barrier);
}

}  // namespace game
