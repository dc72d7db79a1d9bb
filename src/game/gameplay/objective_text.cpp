/*
 * Builds the objective line once at start from two lists that share the level index, the texts
 * here and the controller's level times.
 */
#include "game/gameplay/objective_text.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/gameplay/main_game_controller.h"

namespace game {

std::string timeLimitLine(float seconds) {
    // Rounding before the split keeps the seconds below 60: 119.6 becomes 120 and reads 2:00.
    // Negative times count as 0.
    const long whole = std::lround(std::fmax(0.0f, seconds));
    return fmt::format("Time limit {}:{:02}", whole / 60, whole % 60);
}

void ObjectiveText::start() {
    const MainGameController* controller = runningController(*this);
    engine::Text* text = label.get();
    if (!controller || !text) return;
    const int level = controller->levelIndex();
    // The cast turns a negative index into a huge one, so these two comparisons reject it as well.
    if (size_t(level) >= objectives.size() || size_t(level) >= controller->levelTime.size()) {
        engine::log().warning(fmt::format("ObjectiveText on {}: no objective for level index {}",
                                          gameObject().path(), level));
        return;
    }
    text->text =
        objectives[size_t(level)] + " " + timeLimitLine(controller->levelTime[size_t(level)]);
}

void describe(engine::Type<ObjectiveText>& t) {
    t.field("label", &ObjectiveText::label).field("objectives", &ObjectiveText::objectives);
}

}  // namespace game
