/*
 * Holds the selected control scheme in a store of the current runtime's context and converts
 * schemes to and from their names. declareStore declares that store, selectScheme writes it and
 * scheme reads it back.
 */
#include "kits/vehicle/control_scheme.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace kits {

namespace {

// The scheme of one run, a store of its runtime's context.
struct SchemeSetting {
    explicit SchemeSetting(engine::Runtime& /*runtime*/) {}
    ControlScheme scheme = VehicleControls::kDefaultScheme;
};

}  // namespace

void VehicleControls::declareStore() {
    engine::Runtime::declareStore<SchemeSetting>();
}

std::string_view schemeName(ControlScheme scheme) {
    switch (scheme) {
        case ControlScheme::Arrows:
            return "Arrows";
        case ControlScheme::Tilt:
            return "Tilt";
        case ControlScheme::SteeringWheel:
            return "SteeringWheel";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

std::optional<ControlScheme> schemeFromName(std::string_view name) {
    // Matching goes through schemeName, so it is exact and case-sensitive: "tilt" gives nullopt. A
    // new scheme has to join this list as well as the switch above.
    for (ControlScheme s :
         {ControlScheme::Arrows, ControlScheme::Tilt, ControlScheme::SteeringWheel})
        if (schemeName(s) == name) return s;
    return std::nullopt;
}

void VehicleControls::selectScheme(ControlScheme scheme) {
    engine::Runtime* runtime = engine::Runtime::currentOrNull();
    if (!runtime) {
        engine::log().error(
            fmt::format("VehicleControls::selectScheme: no runtime is running; {} is not selected",
                        schemeName(scheme)));
        return;
    }
    runtime->context().get<SchemeSetting>().scheme = scheme;
}

ControlScheme VehicleControls::scheme() {
    engine::Runtime* runtime = engine::Runtime::currentOrNull();
    // Unlike selectScheme, reading with no runtime logs nothing and gives the default.
    return runtime ? runtime->context().get<SchemeSetting>().scheme : kDefaultScheme;
}

}  // namespace kits
