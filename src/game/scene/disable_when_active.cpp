/*
 * Starts a timed sequence on each enabling that destroys the object set in `particles`, which need
 * not be the one carrying this component.
 */
#include "game/scene/disable_when_active.h"

#include "game/gameplay/scene_switches.h"

namespace game {

namespace {

constexpr double kLifetimeSeconds = 1;

}  // namespace

void disableWhenActive::onEnable() {
    startSequence(destroyLater());
}

engine::Sequence disableWhenActive::destroyLater() {
    co_await engine::seconds(kLifetimeSeconds);
    destroyObject(particles);
}

void describe(engine::Type<disableWhenActive>& t) {
    t.field("particles", &disableWhenActive::particles);
}

}  // namespace game
