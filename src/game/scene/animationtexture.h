#pragma once

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/reflect/type.h"

namespace game {

// Scrolls the main texture of its renderer's first material by `Animationspeed` texture units
// per second, late in each frame. The offset grows without wrapping, also while the renderer
// is switched off.
class Animationtexture final : public engine::Component {
  public:
    engine::Vec2 Animationspeed{-0.5f, 0};

    void lateUpdate() override;

  private:
    friend void describe(engine::Type<Animationtexture>& t);

    engine::Vec2 uvOffset;
    bool warned_ = false;
};

void describe(engine::Type<Animationtexture>& t);

}  // namespace game
