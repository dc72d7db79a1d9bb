// `expect animator TARGET PARAM true|false`: a bool parameter of the Animator on the target's
// object.

#include <fmt/format.h>

#include "app/scenario/check_support.h"
#include "app/scenario/steps.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

namespace app::scenario {

namespace {

// How many declared names a missing parameter's message lists.
constexpr size_t kListedParameters = 8;

// The type decides which member is read. A trigger keeps its state in boolValue just as a bool
// does, so only the wording tells the two apart: "set" or "not set" against "true" or "false".
std::string valueText(const engine::AnimatorParameter& p) {
    switch (p.type) {
        case engine::AnimatorParameterType::Float:
            return formatNumber(p.floatValue);
        case engine::AnimatorParameterType::Int:
            return std::to_string(p.intValue);
        case engine::AnimatorParameterType::Bool:
            return p.boolValue ? "true" : "false";
        case engine::AnimatorParameterType::Trigger:
            return p.boolValue ? "set" : "not set";
    }
    return {};
}

// "its parameters: Open, Speed", or "it declares no parameters".
std::string declared(const engine::Animator& animator) {
    const auto& byName = animator.parameters().byName;
    // Handled first, so that the list below has at least one name to follow its heading.
    if (byName.empty()) return "it declares no parameters";
    std::string text = "its parameters: ";
    size_t listed = 0;
    for (const auto& [name, parameter] : byName) {
        // The test comes before the append, so exactly eight names are written and the rest are
        // counted. With 10 parameters the ninth pass adds " and 2 more" and stops; with 8 the loop
        // ends without it.
        if (listed == kListedParameters) {
            text += fmt::format(" and {} more", byName.size() - listed);
            break;
        }
        text += (listed++ == 0 ? "" : ", ") + name;
    }
    return text;
}

// A missing object, parameter or match is a failed expectation, while a game that is not running
// or an object without an Animator makes the line unrunnable. The lookups go from object to
// component to parameter, each needing the one before it.
class AnimatorCheck final : public Check {
  public:
    AnimatorCheck(Target target, std::string parameter, bool wanted)
        : target_(std::move(target)), parameter_(std::move(parameter)), wanted_(wanted) {}

    Outcome evaluate(ScenarioRun& run) const override {
        Resolution found;
        if (auto stop = lookUp(target_, run, Use::Expectation, found)) return *stop;
        const engine::TypeInfo& type = typeOf(typeid(engine::Animator));
        // The cast relies on componentOf answering with a component of the type passed in, so the
        // type asked for and the type cast to must stay the same.
        const auto* animator = static_cast<const engine::Animator*>(componentOf(found, type));
        if (!animator) return Outcome::unrunnable("no Animator on " + found.object->path());
        const engine::AnimatorParameter* p = animator->findParameter(parameter_);
        if (!p)
            return Outcome::failed(fmt::format("no parameter '{}' on the Animator of {} ({})",
                                               parameter_, found.object->path(),
                                               declared(*animator)));
        // Checked before the value is compared, because a trigger also uses boolValue and could
        // otherwise pass as a bool.
        if (p->type != engine::AnimatorParameterType::Bool)
            return Outcome::failed(fmt::format("parameter '{}' is {} ({}), not a bool", parameter_,
                                               engine::kindName(p->type), valueText(*p)));
        if (p->boolValue == wanted_) return Outcome::passed();
        return Outcome::failed(fmt::format("got {}", valueText(*p)));
    }

  private:
    Target target_;
    std::string parameter_;
    bool wanted_;
};

}  // namespace

// Another condition's name gives null before any word is taken, which leaves the cursor where it
// was for the caller. The words are then read in the order they are written: target, parameter,
// wanted value.
CheckPtr parseAnimatorCondition(const std::string& name, WordCursor& words) {
    if (name != "animator") return nullptr;
    Target target = takeTarget(words);
    std::string parameter = words.takeText("an animator parameter");
    const bool wanted = words.takeChoice({"true", "false"}) == "true";
    words.end();
    return std::make_unique<AnimatorCheck>(std::move(target), std::move(parameter), wanted);
}

}  // namespace app::scenario
