#pragma once

// UI widgets as data: what they hold and what they raise; drawing is the window's job.

#include <string>

#include "engine/core/component.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Text final : public Component {
  public:
    std::string text;
};

class Image final : public Component {
  public:
    float fillAmount = 1;
};

class Button final : public Component {
  public:
    bool interactable = true;
    UIEvent onClick;

    // A tap: raises onClick when the button is live and interactable; tells whether it did.
    bool press();
};

class Slider final : public Component {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    UIEvent onValueChanged;

    // Always within the current range (and whole when asked): fields written after the value,
    // as a scene file may, still hold.
    [[nodiscard]] float value() const { return constrain(value_); }
    // Clamps (and rounds for whole numbers); raises onValueChanged when the value changes.
    void setValue(float value);
    // Sets the value without raising onValueChanged.
    void setValueWithoutNotify(float value);

  private:
    [[nodiscard]] float constrain(float value) const;
    float value_ = 0;
};

}  // namespace engine
