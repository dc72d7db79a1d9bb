/*
 * Turns the player's first arrival at the finish into a level ending picked by the controller's
 * level index, with the sound played through the audio source that start fetched, and then
 * destroys MyparentObj.
 */
#include "game/gameplay/finish_game_play.h"

#include "engine/core/log.h"
#include "game/gameplay/main_game_controller.h"
#include "game/gameplay/scene_switches.h"

namespace game {

void FinishGamePlay::start() {
    AS = gameObject().getComponent<engine::AudioSource>();
}

void FinishGamePlay::onTriggerEnter(engine::Collider& other) {
    if (!isPlayer(other) || Onetime) return;
    MainGameController* controller = runningController(*this);
    // Returning before Onetime is set leaves the finish armed, so a later touch can still end the
    // level once a controller is running.
    if (!controller) return;
    if (controller->levelIndex() != 0) {
        controller->LevelComplete();
        if (engine::AudioSource* source = AS.get())
            source->playOneShot(LvlCmpltSound);
        else
            engine::log().warning("FinishGamePlay on " + gameObject().path() +
                                  ": no audio source for LvlCmpltSound");
    } else {
        controller->Level1End();
    }
    destroyObject(MyparentObj);
    Onetime = true;
}

void describe(engine::Type<FinishGamePlay>& t) {
    t.field("MyparentObj", &FinishGamePlay::MyparentObj)
        .field("Onetime", &FinishGamePlay::Onetime)
        .field("LvlCmpltSound", &FinishGamePlay::LvlCmpltSound)
        .field("AS", &FinishGamePlay::AS);
}

}  // namespace game
