#pragma once

// UI widgets as data: what they hold and what they raise; drawing is the window's job.

#include <cstdint>
#include <string>

#include "engine/anim/pose_table.h"
#include "engine/core/component.h"
#include "engine/reflect/codec.h"
#include "engine/render/color.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// In scene files "left", "center" or "right".
template <>
struct Codec<TextAlignment> {
    static std::string kind() { return "an alignment \"left\", \"center\" or \"right\""; }
    static Json toJson(TextAlignment a);
    static std::string fromJson(TextAlignment& out, const Json& j, const RefResolver&);
};

class Text final : public Component {
  public:
    std::string text;
    float fontSize = 28;  // canvas pixels
    Color color = Color::black();
    TextAlignment alignment = TextAlignment::Center;
};

// An image's tint table (`tints`) says how its opacity follows its animator's flags: while the
// image is live the animator pass writes the opacity into poseAlpha, starting from the colour's,
// and the window draws shownColor().
class Image final : public Component {
  public:
    float fillAmount = 1;  // 0..1 of the box, filled from the left
    Color color = Color::white();
    // Whether a pointer that lands on the image stops there, so widgets below never get it.
    bool raycastTarget = true;
    float poseAlpha = 1;
    PoseProgress poseProgress;

    void onEnable() override;
    void onDisable() override;
    [[nodiscard]] const std::vector<TintKey>& tints() const { return tints_; }
    void setTints(std::vector<TintKey> tints);
    // The colour, with poseAlpha for its opacity when the image has a tint table.
    [[nodiscard]] Color shownColor() const;

  private:
    std::vector<TintKey> tints_;
};

class Button final : public Component {
  public:
    bool interactable = true;
    UIEvent onClick;
    // A key that taps the button in a window ("escape", "h": SDL's key names, any case); empty
    // for none. Only the topmost live button with that key takes it.
    std::string shortcut;

    // A tap: raises onClick when the button is live and interactable; tells whether it did.
    bool press();
    // Taps that raised onClick, so a pointer acting through a window can tell whether it landed.
    [[nodiscard]] uint64_t tapsTaken() const { return taps_; }

  private:
    uint64_t taps_ = 0;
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
