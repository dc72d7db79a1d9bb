#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"
#include "engine/render/renderer.h"

namespace game {

// An arrow floating over the bus that points, on the ground plane, to the level's next
// objective. `targets` are the objectives in the order the level asks for them (its stops,
// then the finish), each given by the marker that the level removes when it is served, so the
// first one still present is the one to go to (`current`, `target`). The arrow is drawn while
// the driving camera is on and an objective is left.
class GuideArrow final : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> targets;
    float heightOverBus = 4.5f;  // metres above the bus's origin
    // Degrees the nose rises, turning the arrow's top toward the chase camera behind and above.
    float tilt = 20;
    // Index into targets of the objective pointed to; targets.size() once all are served.
    int current = 0;
    engine::Ref<engine::GameObject> target;

    void lateUpdate() override;

  private:
    // Sets the arrow's renderers when the answer changes; nothing else switches them.
    void show(bool on);

    std::optional<bool> shown_;
};

void describe(engine::Type<GuideArrow>& t);

}  // namespace game
