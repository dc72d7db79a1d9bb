#pragma once

#include "app/options.h"

namespace CLI {
class App;
}

namespace app {

// Adds `play --headless --autopilot [--level N]... [--verbose]`: plays the game with no window
// through its menus, the autopilot driving each level's route (see headless_play.h).
// When it runs, it stores its exit status in `exitCode`.
void addPlayCommand(CLI::App& root, const GlobalOptions& options, int& exitCode);

}  // namespace app
