/*
 * Holds an animator's parameters and placement goals as plain data for others to read. The typed
 * setters and getters go through lookUp, which checks name and kind and logs a mismatch, while
 * hasParameter and findParameter ask the map directly. Enabling and disabling enters the animator
 * in the runtime's AnimatorPass and takes it out again; the setters do not notify that pass.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/anim/animator_pass.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/reflect/type.h"

namespace engine {

namespace {

// The parameter `name` when it exists and is of kind `kind` (or `alsoAccepted`); else logs
// why and returns nullptr. Works for the const and the mutable table alike.
template <class Table>
auto lookUp(Table& table, std::string_view name, AnimatorParameterType kind,
            AnimatorParameterType alsoAccepted) -> decltype(&table.byName.begin()->second) {
    auto it = table.byName.find(name);
    if (it == table.byName.end()) {
        log().warning("Parameter '" + std::string(name) + "' does not exist.");
        return nullptr;
    }
    if (it->second.type != kind && it->second.type != alsoAccepted) {
        log().warning("Parameter '" + std::string(name) + "' is " +
                      std::string(kindName(it->second.type)) + ", not " +
                      std::string(kindName(kind)) + ".");
        return nullptr;
    }
    // Points into the map's own node, which std::map keeps in place while other parameters are
    // added.
    return &it->second;
}

// Not-a-number reads as no pull at all.
float clampWeight(float weight) {
    // Written as a negation because comparing not-a-number gives false: `weight <= 0` would let it
    // through, and std::min would then return it. So -0.5 gives 0 and 1.7 gives 1.
    if (!(weight > 0)) return 0;
    return std::min(weight, 1.0f);
}

}  // namespace

void Animator::onEnable() {
    AnimatorPass::of(runtime()).add(*this);
}

void Animator::onDisable() {
    AnimatorPass::of(runtime()).remove(*this);
}

void Animator::addParameter(std::string name, AnimatorParameter parameter) {
    // Redeclaring replaces the kind as well as the value, but in the same map node, so a pointer
    // from findParameter stays valid and sees the new declaration.
    parameters_.byName.insert_or_assign(std::move(name), parameter);
}

bool Animator::hasParameter(std::string_view name) const {
    return parameters_.byName.find(name) != parameters_.byName.end();
}

const AnimatorParameter* Animator::findParameter(std::string_view name) const {
    auto it = parameters_.byName.find(name);
    return it == parameters_.byName.end() ? nullptr : &it->second;
}

void Animator::setBool(std::string_view name, bool value) {
    using enum AnimatorParameterType;
    if (AnimatorParameter* p = lookUp(parameters_, name, Bool, Bool)) p->boolValue = value;
}

bool Animator::getBool(std::string_view name) const {
    using enum AnimatorParameterType;
    // A trigger keeps its state in boolValue too, so both kinds can be read here; setBool refuses
    // a trigger, which changes through setTrigger and resetTrigger.
    const AnimatorParameter* p = lookUp(parameters_, name, Bool, Trigger);
    return p && p->boolValue;
}

void Animator::setFloat(std::string_view name, float value) {
    using enum AnimatorParameterType;
    if (AnimatorParameter* p = lookUp(parameters_, name, Float, Float)) p->floatValue = value;
}

float Animator::getFloat(std::string_view name) const {
    using enum AnimatorParameterType;
    // Kinds are not converted: asking for an Int parameter here logs a warning and reads as 0.
    const AnimatorParameter* p = lookUp(parameters_, name, Float, Float);
    return p ? p->floatValue : 0.0f;
}

void Animator::setInteger(std::string_view name, int value) {
    using enum AnimatorParameterType;
    if (AnimatorParameter* p = lookUp(parameters_, name, Int, Int)) p->intValue = value;
}

int Animator::getInteger(std::string_view name) const {
    using enum AnimatorParameterType;
    const AnimatorParameter* p = lookUp(parameters_, name, Int, Int);
    return p ? p->intValue : 0;
}

void Animator::setTrigger(std::string_view name) {
    using enum AnimatorParameterType;
    if (AnimatorParameter* p = lookUp(parameters_, name, Trigger, Trigger)) p->boolValue = true;
}

void Animator::resetTrigger(std::string_view name) {
    using enum AnimatorParameterType;
    if (AnimatorParameter* p = lookUp(parameters_, name, Trigger, Trigger)) p->boolValue = false;
}

void Animator::setIKPosition(AvatarIKGoal goal, Vec3 position) {
    // The index is not checked; the enum's four values, 0 to 3, match the array's size. The
    // weights stay as they were.
    goals_[size_t(goal)].position = position;
}

void Animator::setIKRotation(AvatarIKGoal goal, Quat rotation) {
    goals_[size_t(goal)].rotation = rotation;
}

void Animator::setIKPositionWeight(AvatarIKGoal goal, float weight) {
    goals_[size_t(goal)].positionWeight = clampWeight(weight);
}

void Animator::setIKRotationWeight(AvatarIKGoal goal, float weight) {
    goals_[size_t(goal)].rotationWeight = clampWeight(weight);
}

const IKGoal& Animator::ikGoal(AvatarIKGoal goal) const {
    return goals_[size_t(goal)];
}

void Animator::setLookAtWeight(float weight) {
    lookAtWeight_ = clampWeight(weight);
}

// Covers the declared parameters and the choice of clock; the goals and the look-at values are not
// among the described fields.
void describe(Type<Animator>& t) {
    t.field("parameters", &Animator::parameters_).field("unscaledTime", &Animator::unscaledTime);
}

}  // namespace engine
