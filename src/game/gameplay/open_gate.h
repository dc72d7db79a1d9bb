#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"

namespace game {

// A barrier gate that opens while the bus drives through. It keeps no count of the bus's
// colliders: the first one to leave closes it, the next one to enter opens it again.
class OpenGate final : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Barrier;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

  private:
    void setOpen(bool open) const;
};

void describe(engine::Type<OpenGate>& t);

}  // namespace game
