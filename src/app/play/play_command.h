#pragma once

#include "app/options.h"

namespace CLI {
class App;
}

namespace app {

struct WindowPlayOptions;

// Adds `play [--verbose]` (the game in a window, on the player's save) and
// `play --headless --autopilot [--level N]... [--verbose]`: plays the game with no window
// through its menus, the autopilot driving each level's route (see headless_play.h).
// When it runs, it stores its exit status in `exitCode`.
void addPlayCommand(CLI::App& root, const GlobalOptions& options, int& exitCode);

// The game in a window on the player's save (--data-dir or the default); the exit status.
[[nodiscard]] int playInWindow(const GlobalOptions& options, WindowPlayOptions window);

}  // namespace app
