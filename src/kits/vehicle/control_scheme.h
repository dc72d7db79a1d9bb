#pragma once

#include <optional>
#include <string_view>

namespace kits {

// The three mobile control schemes. The choice is a setting of the kit for the whole run
// (not saved): the menu sets it and the gameplay scene uses it.
enum class ControlScheme { Arrows, Tilt, SteeringWheel };

[[nodiscard]] std::string_view schemeName(ControlScheme scheme);
// "Arrows", "Tilt" or "SteeringWheel"; anything else is no scheme.
[[nodiscard]] std::optional<ControlScheme> schemeFromName(std::string_view name);

// The choice lives with the current runtime, so every run starts from the default: the
// steering wheel, the scheme a fresh install's menu stores on its first start.
class VehicleControls {
  public:
    static constexpr ControlScheme kDefaultScheme = ControlScheme::SteeringWheel;

    // Without a running runtime the call is reported and changes nothing.
    static void selectScheme(ControlScheme scheme);
    [[nodiscard]] static ControlScheme scheme();
    // Declares the runtimes' store of the choice (kits::registerTypes does).
    static void declareStore();
};

}  // namespace kits
