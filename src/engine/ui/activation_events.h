#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui_event.h"

namespace engine {

// Raises wiring when its object is switched on: a panel that closes what it must not lie
// over, whichever code opened it.
class ActivationEvents final : public Component {
  public:
    // Raised each time this component becomes live, also for the first time at scene load.
    UIEvent onEnabled;

    void onEnable() override;
};

}  // namespace engine
