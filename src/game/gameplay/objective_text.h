#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"
#include "engine/ui/widgets.h"

namespace game {

// Writes the level's objective into `label` when it starts: the level's own text (what it
// asks and how many stops, by level index), then its time limit, the level run's countdown
// length for that level.
class ObjectiveText final : public engine::Component {
  public:
    engine::Ref<engine::Text> label;
    std::vector<std::string> objectives;

    void start() override;
};

// "Time limit 2:30" for 150 s: minutes, then two digits of seconds.
[[nodiscard]] std::string timeLimitLine(float seconds);

void describe(engine::Type<ObjectiveText>& t);

}  // namespace game
