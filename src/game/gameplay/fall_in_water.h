#pragma once

#include "engine/core/component.h"
#include "engine/reflect/type.h"

namespace game {

// Water: the driving camera lets the bus sink out of view and the level fails, once.
class FallInWater final : public engine::Component {
  public:
    bool OneTime = false;

    void onTriggerEnter(engine::Collider& other) override;
};

void describe(engine::Type<FallInWater>& t);

}  // namespace game
