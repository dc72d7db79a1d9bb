#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/reflect/type.h"

namespace game {

// Pins a figure's hands to two target objects during its animator's hand-placement pass. Its
// object must carry an Animator; without one it does nothing.
class Ikhandler final : public engine::Component {
  public:
    bool ikActive = false;
    engine::Ref<engine::Transform> rightHandObj;
    engine::Ref<engine::Transform> lefthandObj;

    void start() override;
    void onAnimatorIK(int layer) override;

  protected:
    engine::Ref<engine::Animator> animator;

  private:
    friend void describe(engine::Type<Ikhandler>& t);
};

void describe(engine::Type<Ikhandler>& t);

}  // namespace game
