/*
 * Filters trigger contacts by enabled state and tag before running the wired steps.
 */
#include "engine/ui/trigger_events.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace engine {

void TriggerEvents::onTriggerEnter(Collider& other) {
    if (enabled() && other.gameObject().compareTag(tag)) onEntered.invoke();
}

}  // namespace engine
