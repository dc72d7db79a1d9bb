/*
 * Gives the widgets their behaviour: an image with tints joins the animator pass while enabled, a
 * button counts and raises taps, and a slider keeps its value in range. Listeners run inside press
 * and setValue, after the state they may read is updated.
 */
#include "engine/ui/widgets.h"

#include <algorithm>
#include <iterator>

#include "engine/anim/animator_pass.h"
#include "engine/core/game_object.h"
#include "engine/math/scalar.h"

namespace engine {

namespace {

// Indexed by the TextAlignment value, so the order must match the enum: Center is 1, "center".
constexpr const char* kAlignmentNames[] = {"left", "center", "right"};

}  // namespace

void Image::onEnable() {
    if (!tints_.empty()) AnimatorPass::of(runtime()).add(*this);
}

void Image::setTints(std::vector<TintKey> tints) {
    tints_ = std::move(tints);
    if (isLive() && !tints_.empty()) AnimatorPass::of(runtime()).add(*this);
}

void Image::onDisable() {
    AnimatorPass::of(runtime()).remove(*this);
}

Color Image::shownColor() const {
    if (tints_.empty()) return color;
    return {color.r, color.g, color.b, poseAlpha};
}

Json Codec<TextAlignment>::toJson(TextAlignment a) {
    return kAlignmentNames[size_t(a)];
}

std::string Codec<TextAlignment>::fromJson(TextAlignment& out, const Json& j, const RefResolver&) {
    if (j.is_string())
        for (size_t i = 0; i < std::size(kAlignmentNames); ++i)
            if (j.get_ref<const std::string&>() == kAlignmentNames[i]) {
                out = TextAlignment(i);
                return {};
            }
    return expected(kind(), j);
}

bool Button::press() {
    if (!isLive() || !interactable) return false;
    ++taps_;
    onClick.invoke();
    return true;
}

float Slider::constrain(float value) const {
    // std::clamp needs lo <= hi, so swapped limits are put in order: min 10 and max 0 give 0 to
    // 10.
    float lo = std::min(minValue, maxValue);
    float hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    return wholeNumbers ? float(roundToInt(value)) : value;
}

void Slider::setValue(float value) {
    float v = constrain(value);
    // Compares with the constrained value, not value_: with 5 stored and maxValue lowered to 3,
    // setting 3 raises nothing.
    if (v == this->value()) return;
    value_ = v;
    onValueChanged.invoke(double(v));
}

void Slider::setValueWithoutNotify(float value) {
    value_ = constrain(value);
}

}  // namespace engine
