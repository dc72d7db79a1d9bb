#pragma once

#include <string_view>

namespace kits {

// The three mobile control schemes. The choice is a setting of the kit for the whole run
// (not saved): the menu sets it and the gameplay scene uses it.
enum class ControlScheme { Arrows, Tilt, SteeringWheel };

[[nodiscard]] std::string_view schemeName(ControlScheme scheme);

class VehicleControls {
public:
    static void selectScheme(ControlScheme scheme);
    [[nodiscard]] static ControlScheme scheme();
};

}  // namespace kits
