#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"

namespace game {

// A checkpoint: moves the respawn marker to the bus and removes itself, which is what makes
// it fire once.
class CheckpointHit final : public engine::Component {
  public:
    engine::Ref<engine::GameObject> parent;

    void onTriggerEnter(engine::Collider& other) override;
};

void describe(engine::Type<CheckpointHit>& t);

}  // namespace game
