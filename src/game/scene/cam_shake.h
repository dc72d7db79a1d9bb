#pragma once

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/math/vec.h"
#include "engine/reflect/type.h"

namespace game {

// Jolts its object's local position at random for `jerkDuration` seconds each time it is
// enabled, by up to `jerkIntensity` on x and on y; disabling it puts the object back where it
// was at creation.
class CamShake final : public engine::Component {
  public:
    float jerkIntensity = 0;
    float jerkDuration = 0;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    friend void describe(engine::Type<CamShake>& t);

    engine::Sequence jolt();

    engine::Vec3 originalPosition;
};

void describe(engine::Type<CamShake>& t);

}  // namespace game
