#include "engine/ui/widgets.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/math/scalar.h"

namespace engine {

bool Button::press() {
    if (!isLive() || !interactable) return false;
    onClick.invoke();
    return true;
}

float Slider::constrain(float value) const {
    float lo = std::min(minValue, maxValue);
    float hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    return wholeNumbers ? float(roundToInt(value)) : value;
}

void Slider::setValue(float value) {
    float v = constrain(value);
    if (v == this->value()) return;
    value_ = v;
    onValueChanged.invoke(double(v));
}

void Slider::setValueWithoutNotify(float value) {
    value_ = constrain(value);
}

}  // namespace engine
