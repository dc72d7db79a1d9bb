/*
 * Reacts to the player alone, and only while a controller is found; otherwise the checkpoint stays
 * in place for a later entry.
 */
#include "game/gameplay/checkpoint_hit.h"

#include "engine/core/transform.h"
#include "game/gameplay/main_game_controller.h"
#include "game/gameplay/scene_switches.h"

namespace game {

void CheckpointHit::onTriggerEnter(engine::Collider& other) {
    if (!isPlayer(other)) return;
    MainGameController* controller = runningController(*this);
    if (!controller) return;
    controller->PlYsOUND();
    switchObject(controller->RespawnBtn, true);
    engine::GameObject* bus = controller->currentBus();
    // Without a bus or a marker the move is skipped, yet the checkpoint is still used up.
    if (bus && controller->LastCheckPoint) placeAt(*controller->LastCheckPoint, bus->transform());
    destroyObject(parent);
}

void describe(engine::Type<CheckpointHit>& t) {
    t.field("parent", &CheckpointHit::parent);
}

}  // namespace game
