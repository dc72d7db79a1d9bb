/*
 * Holds the scenario steps that act on the running game or clear what it has recorded, with the
 * parsers that build them. A parser takes its words in the order they are written and returns a
 * Step, which keeps its target unresolved. run() resolves the target each time, checks that the
 * action is possible, carries it out and reports done, or unrunnable with the reason. Button and
 * slider steps go through the run's pointer, while calls and field writes reach the component
 * directly.
 */
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "app/scenario/check_support.h"
#include "app/scenario/field_access.h"
#include "app/scenario/steps.h"
#include "app/window/ui/key_shortcuts.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/widgets.h"

namespace app::scenario {

namespace {

// Why a player could not use this control now, or nullopt when they could.
std::optional<std::string> whyNotUsable(const engine::Component& control, bool interactable) {
    const engine::GameObject& object = control.gameObject();
    // The tests go from the object outwards and then to the control, so the message names the
    // object itself when it is off, and a parent only when the object is on.
    if (!object.activeSelf()) return "object inactive";
    if (!object.activeInHierarchy()) {
        const engine::Transform* t = object.transform().parent();
        // Climbs to the nearest parent that is itself switched off. For A/B/C with only A off, a
        // control on C passes B and is reported as hidden by A.
        while (t && t->gameObject().activeSelf())
            t = t->parent();
        return fmt::format("object hidden: {} is inactive",
                           t ? t->gameObject().path() : std::string("a parent"));
    }
    if (!control.enabled()) return fmt::format("the {} is disabled", control.type().name);
    if (!interactable) return "not interactable";
    return std::nullopt;
}

// Reads found.object without a test, so it is meant for use after lookUp() has let the step go on.
std::string noComponent(const engine::TypeInfo& type, const Resolution& found) {
    return fmt::format("no {} on {}", type.name, found.object->path());
}

// Taps a button only after the checks a player would be subject to, so a hidden or disabled button
// makes the step unrunnable instead of being clicked.
class Press final : public Step {
  public:
    explicit Press(Target target) : target_(std::move(target)) {}
    Outcome run(ScenarioRun& run) const override {
        Resolution found;
        // lookUp() returns an outcome when the step has to stop there; otherwise `found` is filled
        // and the step goes on.
        if (auto stop = lookUp(target_, run, Use::Action, found)) return *stop;
        const engine::TypeInfo& type = typeOf(typeid(engine::Button));
        // The cast relies on componentOf() having been asked for exactly this type; a null result
        // stays null and is caught next.
        auto* button = static_cast<engine::Button*>(componentOf(found, type));
        if (!button) return Outcome::unrunnable(noComponent(type, found));
        if (auto why = whyNotUsable(*button, button->interactable))
            return Outcome::unrunnable(*why);
        if (std::string why = run.pointer().tap(run, *button); !why.empty())
            return Outcome::unrunnable(why);
        return Outcome::done();
    }

  private:
    Target target_;
};

// A key as a window takes it: the topmost live button whose shortcut it is gets the tap.
class KeyPress final : public Step {
  public:
    explicit KeyPress(std::string key) : key_(std::move(key)) {}
    Outcome run(ScenarioRun& run) const override {
        // Has to come first, because the next line dereferences the runtime, which is null before
        // the game has started.
        if (auto stop = requireRunning(run)) return *stop;
        if (!pressShortcut(*run.runtime(), key_))
            return Outcome::unrunnable(fmt::format("no live button has the shortcut \"{}\"", key_));
        return Outcome::done();
    }

  private:
    std::string key_;
};

// Drags a slider to a value under the same conditions as a button press. The value is kept as a
// double and narrowed to float for the drag; its range is not checked here.
class Slide final : public Step {
  public:
    Slide(Target target, double value) : target_(std::move(target)), value_(value) {}
    Outcome run(ScenarioRun& run) const override {
        Resolution found;
        if (auto stop = lookUp(target_, run, Use::Action, found)) return *stop;
        const engine::TypeInfo& type = typeOf(typeid(engine::Slider));
        auto* slider = static_cast<engine::Slider*>(componentOf(found, type));
        if (!slider) return Outcome::unrunnable(noComponent(type, found));
        if (auto why = whyNotUsable(*slider, slider->interactable))
            return Outcome::unrunnable(*why);
        if (std::string why = run.pointer().drag(run, *slider, float(value_)); !why.empty())
            return Outcome::unrunnable(why);
        return Outcome::done();
    }

  private:
    Target target_;
    double value_;
};

// Invokes an operation or starts a sequence by name on a component of the target. It does not ask
// whether the object is active or the component enabled, unlike a press.
class Call final : public Step {
  public:
    Call(Target target, std::string operation, std::optional<double> argument)
        : target_(std::move(target)), operation_(std::move(operation)), argument_(argument) {}

    Outcome run(ScenarioRun& run) const override {
        Resolution found;
        if (auto stop = lookUp(target_, run, Use::Action, found)) return *stop;
        engine::Component* receiver = nullptr;
        auto offers = [&](const engine::Component& c) {
            return c.type().operation(operation_) || c.type().sequence(operation_);
        };
        // A component named by the target comes first. If it does not offer the name, or none was
        // given, the first component of the object that does is used.
        if (found.component && offers(*found.component)) receiver = found.component;
        for (const auto& c : found.object->components())
            if (!receiver && offers(*c)) receiver = c.get();
        if (!receiver)
            return Outcome::unrunnable(fmt::format("no component of {} has an operation \"{}\"",
                                                   found.object->path(), operation_));
        const engine::TypeInfo& type = receiver->type();
        // When a type has both an operation and a sequence of this name, the operation wins.
        if (const engine::OperationInfo* op = type.operation(operation_)) {
            if (auto why = argumentProblem(*op, type)) return Outcome::unrunnable(*why);
            // The 0 stands in only for operations without an argument; argumentProblem() has
            // already refused a missing number for the int, float and bool kinds.
            op->call(*receiver, argument_.value_or(0));
            return Outcome::done();
        }
        if (argument_)
            return Outcome::unrunnable(
                fmt::format("{}.{} is a sequence and takes no argument", type.name, operation_));
        // An operation was ruled out above, so `offers` must have matched a sequence. The step is
        // done once it has started and does not wait for its end.
        type.sequence(operation_)->start(*receiver);
        return Outcome::done();
    }

  private:
    // Returns nothing when the argument fits the operation, otherwise the reason. This can only be
    // judged at run time, when the receiver and its operation are known.
    std::optional<std::string> argumentProblem(const engine::OperationInfo& op,
                                               const engine::TypeInfo& type) const {
        const std::string name = type.name + "." + operation_;
        switch (op.arg) {
            case engine::ArgKind::None:
                if (argument_) return name + " takes no argument";
                return std::nullopt;
            case engine::ArgKind::Int:
                if (!argument_) return name + " takes a whole number";
                // Refuses fractions such as 2.5 and sizes above 2147483647 in either direction.
                // NaN fails the first comparison, as it equals nothing, and infinity fails the
                // second.
                if (*argument_ != std::trunc(*argument_) ||
                    std::fabs(*argument_) > double(std::numeric_limits<int32_t>::max()))
                    return fmt::format("{} takes a whole number, got {}", name,
                                       formatNumber(*argument_));
                return std::nullopt;
            case engine::ArgKind::Float:
                if (!argument_) return name + " takes a number";
                return std::nullopt;
            case engine::ArgKind::Bool:
                // A missing argument and a number other than 0 or 1 get the same message.
                if (!argument_ || (*argument_ != 0 && *argument_ != 1))
                    return name + " takes 1 (true) or 0 (false)";
                return std::nullopt;
            case engine::ArgKind::Object:
                // Refused in every case, since a call step can carry only a number.
                return name + " takes an object; press a button wired to it";
        }
        return std::nullopt;
    }

    Target target_;
    std::string operation_;
    std::optional<double> argument_;
};

// Writes a value into a field of the target. The value passes through JSON, and a failed search or
// write gives its own reason, where an empty text means success.
class SetField final : public Step {
  public:
    SetField(Target target, FieldName field, FieldValue value)
        : target_(std::move(target)), field_(std::move(field)), value_(std::move(value)) {}
    Outcome run(ScenarioRun& run) const override {
        Resolution found;
        if (auto stop = lookUp(target_, run, Use::Action, found)) return *stop;
        FieldSlot slot;
        if (std::string why = findField(found, field_, slot); !why.empty())
            return Outcome::unrunnable(why);
        if (std::string why = writeField(slot, toJson(value_), *run.runtime()); !why.empty())
            return Outcome::unrunnable(why);
        return Outcome::done();
    }

  private:
    Target target_;
    FieldName field_;
    FieldValue value_;
};

// Needs no running game: it clears the run's own log and looks nothing up.
class ClearLog final : public Step {
  public:
    Outcome run(ScenarioRun& run) const override {
        run.clearLog();
        return Outcome::done();
    }
};

// Clears one of the running game's capture lists; before a start there is nothing to clear.
template <class Clear>
class ClearCapture final : public Step {
  public:
    Outcome run(ScenarioRun& run) const override {
        if (run.runtime()) Clear{}(run.runtime()->platform());
        return Outcome::done();
    }
};

// Picks the list that ClearCapture empties; the type has no state, so the step creates one on the
// spot.
struct ClearEvents {
    void operator()(engine::PlatformServices& p) const { p.sentEvents().clear(); }
};
struct ClearSounds {
    void operator()(engine::PlatformServices& p) const { p.playedSounds().clear(); }
};

// The result is dropped because "clear" is the only choice offered, so it carries no information.
void takeClear(WordCursor& words) {
    (void)words.takeChoice({"clear"});
    words.end();
}

}  // namespace

StepPtr parsePress(WordCursor& words) {
    Target target = takeTarget(words);
    words.end();
    return std::make_unique<Press>(std::move(target));
}

StepPtr parseKey(WordCursor& words) {
    std::string key = words.takeBare("a key name");
    words.end();
    return std::make_unique<KeyPress>(std::move(key));
}

StepPtr parseSlide(WordCursor& words) {
    Target target = takeTarget(words);
    const double value = words.takeNumber("a slider value");
    words.end();
    return std::make_unique<Slide>(std::move(target), value);
}

// The argument is optional in the words; whether the operation wants one is found out when the
// step runs.
StepPtr parseCall(WordCursor& words) {
    Target target = takeTarget(words);
    std::string operation = words.takeBare("an operation name");
    std::optional<double> argument;
    if (!words.atEnd()) argument = words.takeNumber("the operation's argument");
    words.end();
    return std::make_unique<Call>(std::move(target), std::move(operation), argument);
}

// Target, field and value are separate statements because each takes its words from the same
// cursor, and the order of function arguments is not fixed in C++.
StepPtr parseSet(WordCursor& words) {
    Target target = takeTarget(words);
    FieldName field = takeFieldName(words);
    FieldValue value = takeFieldValue(words, false);
    words.end();
    return std::make_unique<SetField>(std::move(target), std::move(field), std::move(value));
}

StepPtr parseLogClear(WordCursor& words) {
    takeClear(words);
    return std::make_unique<ClearLog>();
}

StepPtr parseEventsClear(WordCursor& words) {
    takeClear(words);
    return std::make_unique<ClearCapture<ClearEvents>>();
}

StepPtr parseSoundsClear(WordCursor& words) {
    takeClear(words);
    return std::make_unique<ClearCapture<ClearSounds>>();
}

}  // namespace app::scenario
