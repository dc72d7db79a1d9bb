/*
 * Turns Xlib's fatal I/O error into an orderly end of the process. Guards form a stack through
 * outer_, with installed at its top, so they must be destroyed in reverse order of construction.
 */
#include "app/window/display_loss.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"

namespace app {

namespace {

// Xlib's handler takes no context: the guard in force, the innermost when they nest.
DisplayLossGuard* installed = nullptr;

int displayConnectionLost(Display*) {
    engine::log().error("the display connection was lost");
    if (installed) installed->runAction();
    std::fflush(nullptr);
    // _Exit runs no destructors or atexit handlers and need not flush stdio, hence the fflush
    // before it.
    std::_Exit(kDisplayLostStatus);
}

}  // namespace

DisplayLossGuard::DisplayLossGuard()
    : outer_(installed),
      previous_(reinterpret_cast<void (*)()>(XSetIOErrorHandler(displayConnectionLost))) {
    installed = this;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &brokenPipe_);
}

DisplayLossGuard::~DisplayLossGuard() {
    sigaction(SIGPIPE, &brokenPipe_, nullptr);
    XSetIOErrorHandler(reinterpret_cast<XIOErrorHandler>(previous_));
    installed = outer_;
}

}  // namespace app
