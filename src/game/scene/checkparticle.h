#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"

namespace game {

// Mud and water splashes under the bus: while the bus is in a zone tagged "Mud" (else "Water")
// that zone's effect shows exactly while the bus moves faster than 1 unit per second; outside
// both kinds of zone both effects are off.
class Checkparticle final : public engine::Component {
  public:
    engine::Ref<engine::GameObject> MudParicles;
    engine::Ref<engine::GameObject> WaterParticle;
    engine::Ref<engine::Rigidbody> rb;
    bool moving = false;
    bool stopped = false;
    bool InMud = false;
    bool InWater = false;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

  private:
    // Follows the bus's speed with `effect`; the other effect is left as it is.
    void splash(const engine::Ref<engine::GameObject>& effect);
};

void describe(engine::Type<Checkparticle>& t);

}  // namespace game
