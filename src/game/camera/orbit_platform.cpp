/*
 * Turns one environment variable into the choice between mouse and touch orbit.
 */
#include "game/camera/orbit_platform.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace game {

bool desktopMouseOrbit() {
    const std::optional<std::string> text =
        engine::Runtime::current().application().environmentVariable("OFFROAD_MOUSE_ORBIT");
    if (!text || text->empty()) return false;
    if (*text == "1") return true;
    // The comparison is exact, so "0" passes silently while "true" or "1 " gets the warning; both
    // give the touch orbit.
    if (*text != "0")
        engine::log().warning(fmt::format(
            "OFFROAD_MOUSE_ORBIT is \"{}\", which is neither 0 nor 1; the touch orbit is used",
            *text));
    return false;
}

}  // namespace game
