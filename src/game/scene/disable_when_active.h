#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/sequence.h"
#include "engine/reflect/type.h"

namespace game {

// A short-lived effect: one second of game time after each enabling, `particles` is destroyed.
// Deactivating the object first ends the wait, and the effect stays.
class disableWhenActive final : public engine::Component {
  public:
    engine::Ref<engine::GameObject> particles;

    void onEnable() override;

  private:
    engine::Sequence destroyLater();
};

void describe(engine::Type<disableWhenActive>& t);

}  // namespace game
