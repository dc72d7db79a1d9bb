// Expectations on scene objects and their components.

#include <cmath>

#include <fmt/format.h>

#include "app/scenario/check_support.h"
#include "app/scenario/field_access.h"
#include "app/scenario/steps.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/widgets.h"

namespace app::scenario {

namespace {

std::string formatVec(engine::Vec3 v) {
    return fmt::format("({}, {}, {})", formatNumber(v.x), formatNumber(v.y), formatNumber(v.z));
}

// active/inactive (the object's own flag) and visible/hidden (it and all its parents).
class ActiveCheck final : public Check {
  public:
    ActiveCheck(Target target, bool wanted, bool inHierarchy)
        : target_(std::move(target)), wanted_(wanted), inHierarchy_(inHierarchy) {}
    // Both pairs of names share this path: inHierarchy_ picks which state is read, and wanted_
    // which value passes. A mismatch on the own flag can say just the opposite state, while a
    // hidden object gets a search for the cause.
    Outcome evaluate(ScenarioRun& run) const override {
        Resolution found;
        if (auto stop = lookUp(target_, run, Use::Expectation, found)) return *stop;
        const engine::GameObject& object = *found.object;
        const bool actual = inHierarchy_ ? object.activeInHierarchy() : object.activeSelf();
        if (actual == wanted_) return Outcome::passed();
        if (!inHierarchy_) return Outcome::failed(actual ? "object active" : "object inactive");
        if (actual) return Outcome::failed("object visible");
        // The object's own flag is looked at before its parents, so the reason names the nearest
        // cause.
        if (!object.activeSelf()) return Outcome::failed("object inactive");
        // Climbs from the nearest parent to the first one whose own flag is off. With an active
        // Button in an active Panel under an inactive Root, the walk passes Panel and stops at
        // Root. t becomes null when no such parent turns up, and the message then falls back to "a
        // parent".
        const engine::Transform* t = object.transform().parent();
        while (t && t->gameObject().activeSelf())
            t = t->parent();
        return Outcome::failed(
            fmt::format("object hidden: {} is inactive", t ? t->gameObject().path() : "a parent"));
    }

  private:
    Target target_;
    bool wanted_;
    bool inHierarchy_;
};

// Passes or fails on whether the target can be found at all, so finding nothing is an ordinary
// answer here and not a reason to stop.
class PresenceCheck final : public Check {
  public:
    PresenceCheck(Target target, bool wanted) : target_(std::move(target)), wanted_(wanted) {}
    Outcome evaluate(ScenarioRun& run) const override {
        if (auto stop = requireRunning(run)) return *stop;
        // Calls resolve directly where the other checks use lookUp, because the three kinds must
        // be told apart: an Error cannot be judged either way, while Empty is what "missing" hopes
        // for.
        const Resolution found = resolve(target_, *run.runtime());
        switch (found.kind) {
            case Resolution::Kind::Error:
                return Outcome::unrunnable(found.reason);
            case Resolution::Kind::Empty:
                return wanted_ ? Outcome::failed(found.reason) : Outcome::passed();
            case Resolution::Kind::Found:
                // The failure gives the path of the object that was found, which shows what the
                // target matched.
                return wanted_ ? Outcome::passed()
                               : Outcome::failed("present: " + found.object->path());
        }
        return Outcome::unrunnable(found.reason);
    }

  private:
    Target target_;
    bool wanted_;
};

// Compares the straight-line distance between two objects' transform positions with a limit; a
// distance equal to the limit passes.
class NearCheck final : public Check {
  public:
    NearCheck(Target a, Target b, double distance)
        : a_(std::move(a)), b_(std::move(b)), distance_(distance) {}
    Outcome evaluate(ScenarioRun& run) const override {
        Resolution a, b;
        // The targets are looked up in the order they were written, so when both have a problem
        // the first one is reported.
        if (auto stop = lookUp(a_, run, Use::Expectation, a)) return *stop;
        if (auto stop = lookUp(b_, run, Use::Expectation, b)) return *stop;
        const engine::Vec3 pa = a.object->transform().position();
        const engine::Vec3 pb = b.object->transform().position();
        const engine::Vec3 d = pa - pb;
        // The squares are summed as doubles, so large float differences neither overflow nor lose
        // digits in the sum. Differences of 3, 4 and 0 give 5 apart.
        const double apart = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
        if (apart <= distance_) return Outcome::passed();
        return Outcome::failed(fmt::format("{} apart: at {} and {}", formatNumber(apart),
                                           formatVec(pa), formatVec(pb)));
    }

  private:
    Target a_, b_;
    double distance_;
};

// Reads the enabled flag of a component, so the target has to name one and not just its object.
class EnabledCheck final : public Check {
  public:
    EnabledCheck(Target target, bool wanted) : target_(std::move(target)), wanted_(wanted) {}
    Outcome evaluate(ScenarioRun& run) const override {
        Resolution found;
        if (auto stop = lookUp(target_, run, Use::Expectation, found)) return *stop;
        // A target without a component part is a mistake in the scenario, not a failed test, so it
        // is unrunnable and the message says what to add.
        if (!found.component)
            return Outcome::unrunnable(fmt::format(
                "{} names an object; the enabled flag is a component's: add > Type", target_.text));
        if (found.component->enabled() == wanted_) return Outcome::passed();
        // The flag is known to differ from wanted_ here, so the actual state is the opposite of
        // the wanted one.
        return Outcome::failed(fmt::format("the {} is {}", found.component->type().name,
                                           wanted_ ? "disabled" : "enabled"));
    }

  private:
    Target target_;
    bool wanted_;
};

// Any component that registers a boolean "interactable": buttons and sliders.
class InteractableCheck final : public Check {
  public:
    InteractableCheck(Target target, bool wanted) : target_(std::move(target)), wanted_(wanted) {}
    Outcome evaluate(ScenarioRun& run) const override {
        Resolution found;
        if (auto stop = lookUp(target_, run, Use::Expectation, found)) return *stop;
        FieldSlot slot;
        engine::Json value;
        // The field is found by its registered name and not by a C++ type, so this check needs no
        // list of widget classes. findField and readField return an empty string on success, else
        // the reason; slot is filled by the first and read by the second, so their order matters.
        if (std::string why =
                findField(found, {"interactable", std::nullopt, "interactable"}, slot);
            !why.empty())
            return Outcome::unrunnable(why);
        if (std::string why = readField(slot, value); !why.empty()) return Outcome::unrunnable(why);
        // A field of this name might hold something other than a boolean; testing first keeps
        // get<bool> from throwing on it.
        if (!value.is_boolean()) return Outcome::unrunnable(slot.text + " is not a flag");
        if (value.get<bool>() == wanted_) return Outcome::passed();
        return Outcome::failed(wanted_ ? "not interactable" : "interactable");
    }

  private:
    Target target_;
    bool wanted_;
};

// Compares a label's whole text exactly: case and blanks count, and no part match is tried.
class TextCheck final : public Check {
  public:
    TextCheck(Target target, std::string text)
        : target_(std::move(target)), text_(std::move(text)) {}
    Outcome evaluate(ScenarioRun& run) const override {
        Resolution found;
        if (auto stop = lookUp(target_, run, Use::Expectation, found)) return *stop;
        const engine::TypeInfo& type = typeOf(typeid(engine::Text));
        // The cast relies on componentOf being asked for this same type. Keep the type passed in
        // and the type cast to in step when copying this pattern; a null result means there is no
        // such component to read.
        const auto* label = static_cast<const engine::Text*>(componentOf(found, type));
        if (!label) return Outcome::unrunnable("no Text on " + found.object->path());
        if (label->text == text_) return Outcome::passed();
        return Outcome::failed("got " + shown(label->text));
    }

  private:
    Target target_;
    std::string text_;
};

// Tests the slider's current value with the match from the line, including any tolerance stored in
// it.
class SliderValueCheck final : public Check {
  public:
    SliderValueCheck(Target target, NumberMatch match)
        : target_(std::move(target)), match_(match) {}
    Outcome evaluate(ScenarioRun& run) const override {
        Resolution found;
        if (auto stop = lookUp(target_, run, Use::Expectation, found)) return *stop;
        const engine::TypeInfo& type = typeOf(typeid(engine::Slider));
        const auto* slider = static_cast<const engine::Slider*>(componentOf(found, type));
        if (!slider) return Outcome::unrunnable("no Slider on " + found.object->path());
        if (match_.test(slider->value())) return Outcome::passed();
        return Outcome::failed("got " + formatNumber(slider->value()));
    }

  private:
    Target target_;
    NumberMatch match_;
};

// Compares one named field of the target with a value from the scenario. A field that cannot be
// found or read makes the check unrunnable; compareValue decides about a value that was read.
class FieldCheck final : public Check {
  public:
    FieldCheck(Target target, FieldName field, FieldValue value)
        : target_(std::move(target)), field_(std::move(field)), value_(std::move(value)) {}
    Outcome evaluate(ScenarioRun& run) const override {
        Resolution found;
        if (auto stop = lookUp(target_, run, Use::Expectation, found)) return *stop;
        FieldSlot slot;
        engine::Json got;
        if (std::string why = findField(found, field_, slot); !why.empty())
            return Outcome::unrunnable(why);
        if (std::string why = readField(slot, got); !why.empty()) return Outcome::unrunnable(why);
        return compareValue(value_, got, slot.text);
    }

  private:
    Target target_;
    FieldName field_;
    FieldValue value_;
};

// Tests the transform's position axis by axis, so each axis can have its own match.
class PositionCheck final : public Check {
  public:
    PositionCheck(Target target, NumberMatch x, NumberMatch y, NumberMatch z)
        : target_(std::move(target)), x_(x), y_(y), z_(z) {}
    Outcome evaluate(ScenarioRun& run) const override {
        Resolution found;
        if (auto stop = lookUp(target_, run, Use::Expectation, found)) return *stop;
        const engine::Vec3 p = found.object->transform().position();
        // All three axes must match. The tolerance is applied per axis and not to the distance:
        // with 0.1, being off by 0.09 on x, y and z passes, although the point is about 0.16 away.
        if (x_.test(p.x) && y_.test(p.y) && z_.test(p.z)) return Outcome::passed();
        return Outcome::failed("got " + formatVec(p));
    }

  private:
    Target target_;
    NumberMatch x_, y_, z_;
};

// [TOLERANCE] after a number: how far apart two numbers may be and still count as equal.
void takeTolerance(WordCursor& words, std::initializer_list<NumberMatch*> matches) {
    // The tolerance is optional. Without one the matches keep the tolerance they already have.
    if (words.atEnd()) return;
    const double tolerance = words.takeNumber("a tolerance");
    if (tolerance < 0) throw ParseError("a tolerance cannot be negative");
    // One number serves all the matches passed in, so a position takes a single tolerance for x, y
    // and z.
    for (NumberMatch* m : matches)
        m->tolerance = tolerance;
}

// Builds a check once its whole line has been read. The arguments are evaluated before the body
// runs, so a takeTarget in the call has already used up its words when end() looks for leftovers.
template <class C, class... Args>
CheckPtr make(WordCursor& words, Args&&... args) {
    words.end();
    return std::make_unique<C>(std::forward<Args>(args)...);
}

}  // namespace

// Returns null for a name that is not handled here, without taking any words, so that
// parseCondition can offer the same cursor to the next family. Once a name is recognised, a bad
// argument throws ParseError instead. Words are taken in the order they stand on the line, which
// is why conditions with several arguments read them into locals first: C++ does not fix the order
// in which function arguments are evaluated.
CheckPtr parseObjectCondition(const std::string& name, WordCursor& words) {
    if (name == "active" || name == "inactive")
        return make<ActiveCheck>(words, takeTarget(words), name == "active", false);
    if (name == "visible" || name == "hidden")
        return make<ActiveCheck>(words, takeTarget(words), name == "visible", true);
    if (name == "present" || name == "missing")
        return make<PresenceCheck>(words, takeTarget(words), name == "present");
    if (name == "enabled" || name == "disabled")
        return make<EnabledCheck>(words, takeTarget(words), name == "enabled");
    if (name == "interactable" || name == "not-interactable")
        return make<InteractableCheck>(words, takeTarget(words), name == "interactable");
    if (name == "near") {
        Target a = takeTarget(words);
        Target b = takeTarget(words);
        // The limit used when the line gives no distance; an explicit 0 is allowed and asks for
        // the same position.
        double distance = 0.01;
        if (!words.atEnd()) distance = words.takeNumber("a distance");
        if (distance < 0) throw ParseError("a distance cannot be negative");
        return make<NearCheck>(words, std::move(a), std::move(b), distance);
    }
    if (name == "text") {
        Target target = takeTarget(words);
        // The text has to be quoted, which keeps it apart from keywords and lets it hold blanks or
        // be empty.
        std::string text = words.takeQuoted("the label's text");
        return make<TextCheck>(words, std::move(target), std::move(text));
    }
    if (name == "value") {
        Target target = takeTarget(words);
        NumberMatch match = words.takeMatch("the slider's value");
        takeTolerance(words, {&match});
        return make<SliderValueCheck>(words, std::move(target), match);
    }
    if (name == "field") {
        Target target = takeTarget(words);
        FieldName field = takeFieldName(words);
        FieldValue value = takeFieldValue(words, true);
        // A tolerance is read just for numbers; after any other kind of value, a further word is
        // left for end() to find. It must be set before value is moved into the check.
        if (value.kind == FieldValue::Kind::Number) takeTolerance(words, {&value.number});
        return make<FieldCheck>(words, std::move(target), std::move(field), std::move(value));
    }
    if (name == "position") {
        Target target = takeTarget(words);
        NumberMatch x = words.takeMatch("x");
        NumberMatch y = words.takeMatch("y");
        NumberMatch z = words.takeMatch("z");
        takeTolerance(words, {&x, &y, &z});
        return make<PositionCheck>(words, std::move(target), x, y, z);
    }
    return nullptr;
}

}  // namespace app::scenario
