/*
 * Passes the enable callback straight on to the wired onEnabled steps.
 */
#include "engine/ui/activation_events.h"

namespace engine {

void ActivationEvents::onEnable() {
    onEnabled.invoke();
}

}  // namespace engine
