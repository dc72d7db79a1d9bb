/*
 * Shared first steps of checks and actions: make sure the game runs, then resolve the target. An
 * empty optional means go on; a filled one is the outcome to return.
 */
#include "app/scenario/check_support.h"

#include "engine/reflect/registry.h"

namespace app::scenario {

std::optional<Outcome> requireRunning(const ScenarioRun& run) {
    if (run.runtime()) return std::nullopt;
    return Outcome::unrunnable("the game is not running: start it first");
}

std::optional<Outcome> lookUp(const Target& target, ScenarioRun& run, Use use, Resolution& out) {
    if (auto stop = requireRunning(run)) return stop;
    out = resolve(target, *run.runtime());
    switch (out.kind) {
        case Resolution::Kind::Found:
            return std::nullopt;
        case Resolution::Kind::Error:
            return Outcome::unrunnable(out.reason);
        case Resolution::Kind::Empty:
            // Finding nothing is an answer to an expectation but an obstacle to an action.
            return use == Use::Action ? Outcome::unrunnable(out.reason)
                                      : Outcome::failed(out.reason);
    }
    return Outcome::unrunnable(out.reason);
}

const engine::TypeInfo& typeOf(std::type_index type) {
    return engine::typeInfoOf(type);
}

}  // namespace app::scenario
