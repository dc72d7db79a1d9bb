#pragma once

#include "engine/core/component.h"
#include "engine/reflect/type.h"

namespace game {

// The driving camera's framing for one bus. Each bus carries one, disabled; the level run
// enables the chosen bus's one when the intro ends, and it hands its values over once, at its
// start.
class Camera_Config final : public engine::Component {
  public:
    float Distance = 0;
    float Height = 0;

    void start() override;
};

void describe(engine::Type<Camera_Config>& t);

}  // namespace game
