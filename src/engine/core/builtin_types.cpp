/*
 * Ties the engine's own component types to the type registry. Each describe() overload lists the
 * members of one type under the names reflection knows them by, and registerBuiltinTypes() enters
 * the types themselves. That has to run before typeInfoOf() is asked for one of them; the two
 * lookups at the top differ only in what they do with a type the registry lacks.
 */
#include "engine/core/builtin_types.h"

#include <cstdio>
#include <cstdlib>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_types.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/timeline/cut_scene.h"
#include "engine/ui/activation_events.h"
#include "engine/ui/trigger_events.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"

namespace engine {

const TypeInfo* findTypeInfo(std::type_index type) {
    return registry().find(type);
}

// For callers that cannot go on without the type: it returns a reference, so there is no null to
// hand back, and an unregistered type ends the process. findTypeInfo() passes the registry's null
// on instead.
const TypeInfo& typeInfoOf(std::type_index type) {
    if (const TypeInfo* info = registry().find(type)) return *info;
    std::fprintf(stderr, "fatal: component type %s was never registered\n", type.name());
    std::abort();
}

void describe(Type<Transform>& t) {
    t.property("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
        .property("localEulerAngles", &Transform::localEulerAngles, &Transform::setLocalEulerAngles)
        .property("localScale", &Transform::localScale, &Transform::setLocalScale)
        .property("position", &Transform::position, &Transform::setPosition)
        .property("eulerAngles", &Transform::eulerAngles, &Transform::setEulerAngles);
}

void describe(Type<Text>& t) {
    t.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment);
}

void describe(Type<Image>& t) {
    // Only `tints` goes through a getter and setter; the others are bound straight to their
    // members, so Image runs no code of its own when they are written.
    t.field("fillAmount", &Image::fillAmount)
        .field("color", &Image::color)
        .field("raycastTarget", &Image::raycastTarget)
        .property("tints", &Image::tints, &Image::setTints)
        .field("poseAlpha", &Image::poseAlpha);
}

void describe(Type<Button>& t) {
    t.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("shortcut", &Button::shortcut);
}

void describe(Type<Slider>& t) {
    // The limits are plain members, while `value` is written through setValueWithoutNotify(); a
    // rule meant to hold for reflected writes of the value belongs in that setter.
    t.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("interactable", &Slider::interactable)
        .property("value", &Slider::value, &Slider::setValueWithoutNotify)
        .field("onValueChanged", &Slider::onValueChanged);
}

void describe(Type<ActivationEvents>& t) {
    t.field("onEnabled", &ActivationEvents::onEnabled);
}

void describe(Type<TriggerEvents>& t) {
    t.field("tag", &TriggerEvents::tag).field("onEntered", &TriggerEvents::onEntered);
}

// The strings are separate from the C++ names, so renaming a class leaves its registered name as
// it was. A new built-in component needs a line here, or its own group function like the physics
// types.
void registerBuiltinTypes() {
    registerType<Transform>("Transform");
    registerType<Text>("Text");
    registerType<Image>("Image");
    registerType<Button>("Button");
    registerType<Slider>("Slider");
    registerType<ActivationEvents>("ActivationEvents");
    registerType<TriggerEvents>("TriggerEvents");
    registerType<UIRect>("UIRect");
    registerType<Animator>("Animator");
    registerType<Camera>("Camera");
    registerType<Renderer>("Renderer");
    registerType<ParticleSystem>("ParticleSystem");
    registerType<CutScene>("CutScene");
    registerType<AudioSource>("AudioSource");
    registerPhysicsTypes();
}

}  // namespace engine
