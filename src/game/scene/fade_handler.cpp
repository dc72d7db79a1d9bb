/*
 * Turns two operations without parameters into one animator flag: fadein() passes true and
 * fadeout() false to setFadeIn(), which looks up the animator on each call and only warns when
 * there is none.
 */
#include "game/scene/fade_handler.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

void FadeHandler::fadein() {
    setFadeIn(true);
}

void FadeHandler::fadeout() {
    setFadeIn(false);
}

void FadeHandler::setFadeIn(bool on) const {
    if (engine::Animator* animator = gameObject().getComponent<engine::Animator>())
        animator->setBool("FadeIn", on);
    else
        engine::log().warning("FadeHandler on " + gameObject().path() +
                              ": the object has no Animator");
}

void describe(engine::Type<FadeHandler>& t) {
    t.operation("fadein", &FadeHandler::fadein).operation("fadeout", &FadeHandler::fadeout);
}

}  // namespace game
