#pragma once

namespace game {

// The orbit camera's platform check. The game always runs as on a phone: touches orbit, the
// mouse does not. Setting the environment variable OFFROAD_MOUSE_ORBIT to 1 before start-up
// picks the desktop mode instead, where the mouse orbits and flicks and the touch control stays
// as the scene has it. Any other value than 0 or 1 is reported and read as 0.
[[nodiscard]] bool desktopMouseOrbit();

}  // namespace game
