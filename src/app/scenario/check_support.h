#pragma once

#include <optional>

#include "app/scenario/scenario_run.h"
#include "app/scenario/step.h"
#include "app/scenario/target.h"

namespace app::scenario {

// Unrunnable when the game has not been started.
[[nodiscard]] std::optional<Outcome> requireRunning(const ScenarioRun& run);

// Resolves `target` in the running game into `out`. Returns the outcome to stop with when it
// names nothing: an expectation fails with what was found, an action cannot be carried out.
enum class Use { Expectation, Action };
[[nodiscard]] std::optional<Outcome> lookUp(const Target& target, ScenarioRun& run, Use use,
                                            Resolution& out);

// The registered type of a runtime class, such as engine::Button.
[[nodiscard]] const engine::TypeInfo& typeOf(std::type_index type);

}  // namespace app::scenario
