#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace app::scenario {

class ScenarioRun;

// What running one line came to.
struct Outcome {
    enum class Kind {
        Done,        // an action or set-up line that worked: not reported
        Passed,      // an expectation that held
        Failed,      // an expectation that did not hold; the file goes on
        Unrunnable,  // the line could not be carried out; the rest of the file is skipped
    };
    Kind kind = Kind::Done;
    std::string reason;

    [[nodiscard]] static Outcome done() { return {}; }
    [[nodiscard]] static Outcome passed() { return {Kind::Passed, {}}; }
    [[nodiscard]] static Outcome failed(std::string reason) {
        return {Kind::Failed, std::move(reason)};
    }
    [[nodiscard]] static Outcome unrunnable(std::string reason) {
        return {Kind::Unrunnable, std::move(reason)};
    }
};

// One parsed line, ready to run against a scenario's run.
class Step {
  public:
    virtual ~Step() = default;
    [[nodiscard]] virtual Outcome run(ScenarioRun& run) const = 0;
};

// The condition of an expectation: Passed, Failed (saying what was found) or Unrunnable. It
// only looks, so `wait-until` may evaluate it before every frame.
class Check {
  public:
    virtual ~Check() = default;
    [[nodiscard]] virtual Outcome evaluate(ScenarioRun& run) const = 0;
};

// A line or condition whose subsystem the game does not have yet: refused, never run.
[[nodiscard]] std::string notAvailable(std::string_view what);

}  // namespace app::scenario
