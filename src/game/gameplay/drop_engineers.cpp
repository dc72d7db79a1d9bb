/*
 * On the player's first entry it swaps the stop objects, reports the stop to the controller and
 * then removes its own parent object.
 */
#include "game/gameplay/drop_engineers.h"

#include "game/gameplay/main_game_controller.h"
#include "game/gameplay/scene_switches.h"

namespace game {

void DropEngineers::onTriggerEnter(engine::Collider& other) {
    if (!isPlayer(other) || Onetime) return;
    MainGameController* controller = runningController(*this);
    if (!controller) return;
    switchObject(NextStop, true);
    switchObject(PrvStop, false);
    controller->ONReachStop1();
    destroyObject(MyparentObj);
    // Set only after a full pass, so an entry that found no controller does not use up the
    // drop-off.
    Onetime = true;
}

void describe(engine::Type<DropEngineers>& t) {
    t.field("MyparentObj", &DropEngineers::MyparentObj)
        .field("NextStop", &DropEngineers::NextStop)
        .field("PrvStop", &DropEngineers::PrvStop)
        .field("Enginer1", &DropEngineers::Enginer1)
        .field("Engineer2", &DropEngineers::Engineer2)
        .field("Onetime", &DropEngineers::Onetime);
}

}  // namespace game
