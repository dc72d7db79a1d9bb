#pragma once

#include <iosfwd>

#include "app/play/headless_play.h"

namespace app {

struct WindowPlayOptions {
    // The scenes, the save (a player's data directory) and the log's echo.
    HeadlessPlayOptions play;
    bool vsync = true;  // drawing paced by the display's refresh
    // For measuring: stop after this many drawn frames (0: until the window closes or the game
    // quits), stop after the first frame drawn with the menu up, start in this level (its
    // number; 0: the boot scene) with the autopilot at the wheel, print frame times at the end.
    int frames = 0;
    bool untilMenu = false;
    int driveLevel = 0;
    bool stats = false;
};

// Plays the game in a window in real time, from the boot scene, until the window closes or the
// game quits: physics at its fixed step, drawing at the display's refresh, the player's input,
// sound and links to the desktop. Returns 0, or 2 with one line on `err` when it cannot start
// (no display, no OpenGL 3.3, the game's files missing).
[[nodiscard]] int playWindowed(const WindowPlayOptions& options, std::ostream& out,
                               std::ostream& err);

}  // namespace app
