#pragma once

#include "engine/core/component.h"
#include "engine/reflect/type.h"

namespace game {

// Keeps a level's completion camera rig on the bus while it is on: beside the bus (on its
// right, where the door is), `distance` metres from the bus's middle and `height` above its
// origin, turned `ahead` degrees toward the front, looking at the point `lookHeight` above
// the bus's origin. The bus rolls on for a while after the finish, so the rig follows it.
// Close enough that the whole bus lies within the few metres that the camera still draws
// once the complete panel is up.
class CompletionFraming final : public engine::Component {
  public:
    float distance = 7.5f;
    float height = 2.2f;
    float lookHeight = 1.6f;
    float ahead = 0;

    void onEnable() override;
    void lateUpdate() override;

  private:
    void frame();
};

void describe(engine::Type<CompletionFraming>& t);

}  // namespace game
