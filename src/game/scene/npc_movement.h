#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/reflect/type.h"

namespace game {

// A walking figure: it walks through its points in order, turning to face each, and switches
// its object off at the last one. Re-enabling it walks the path again from the first point.
class NPCMovement final : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Transform>> targetPoints;
    float speed = 2;
    engine::Ref<engine::Animator> animator;

    void onEnable() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

  private:
    friend void describe(engine::Type<NPCMovement>& t);

    // The point walked to, or nullptr when the index is past the list or the point is gone.
    [[nodiscard]] engine::Transform* currentPoint() const;
    void faceCurrentPoint();

    bool reached = false;
    int currentTargetIndex = 0;
};

void describe(engine::Type<NPCMovement>& t);

}  // namespace game
