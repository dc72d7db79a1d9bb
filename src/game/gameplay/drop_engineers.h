#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"

namespace game {

// The workers' drop-off point: moves the stop on to the next one and lets the workers off.
class DropEngineers final : public engine::Component {
  public:
    engine::Ref<engine::GameObject> MyparentObj;
    engine::Ref<engine::GameObject> NextStop;
    engine::Ref<engine::GameObject> PrvStop;
    // Scene content only: the engineers shown are the controller's.
    engine::Ref<engine::GameObject> Enginer1;
    engine::Ref<engine::GameObject> Engineer2;
    bool Onetime = false;

    void onTriggerEnter(engine::Collider& other) override;
};

void describe(engine::Type<DropEngineers>& t);

}  // namespace game
