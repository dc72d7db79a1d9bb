/*
 * Turns an environment variable into the choice between mouse and touch orbit, reading it anew on
 * each call.
 */
#include "game/camera/orbit_platform.h"

#include <fmt/format.h>

#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"

namespace game {

bool desktopMouseOrbit() {
    const char* value = std::getenv("OFFROAD_MOUSE_ORBIT");
    // Unset and empty both mean touch orbit, without a warning.
    if (!value || !*value) return false;
    const std::string_view text = value;
    if (text == "1") return true;
    if (text != "0")
        engine::log().warning(fmt::format(
            "OFFROAD_MOUSE_ORBIT is \"{}\", which is neither 0 nor 1; the touch orbit is used",
            text));
    return false;
}

}  // namespace game
