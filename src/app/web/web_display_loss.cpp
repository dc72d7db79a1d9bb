// A page's canvas has no display connection that could go away under it: the browser build's
// guard watches nothing, and the desktop's fields for Xlib's handler stay unused.

#pragma clang diagnostic ignored "-Wunused-private-field"

#include "app/window/display_loss.h"

namespace app {

DisplayLossGuard::DisplayLossGuard() = default;
DisplayLossGuard::~DisplayLossGuard() = default;

}  // namespace app
