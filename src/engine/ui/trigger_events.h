#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/ui_event.h"

namespace engine {

// Raises wiring when a collider of an object with `tag` starts touching a trigger of this
// object: a pick-up that switches its effect on, whatever else the trigger does. Unlike other
// trigger callbacks it stays silent while the component is disabled, so a scene can switch the
// wiring off.
class TriggerEvents final : public Component {
  public:
    std::string tag = "Player";
    UIEvent onEntered;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace engine
