#pragma once

#include "engine/core/component.h"
#include "engine/reflect/type.h"

namespace game {

// A fade panel: its operations set the "FadeIn" flag of the animator on its own object, for
// the scene's controls and animations to call.
class FadeHandler final : public engine::Component {
  public:
    void fadein();
    void fadeout();

  private:
    void setFadeIn(bool on) const;
};

void describe(engine::Type<FadeHandler>& t);

}  // namespace game
