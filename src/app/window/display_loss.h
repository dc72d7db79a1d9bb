#pragma once

#include <csignal>
#include <functional>

namespace app {

// The exit status of a windowed run whose display went away under it.
inline constexpr int kDisplayLostStatus = 3;

// While a guard lives, a lost connection to the X display (the server ended, was killed, or the
// network between dropped) ends the process in order: one error line in the log, and so on
// stderr, "the display connection was lost"; the guard's action (the window's game commits and
// closes its saved game); then exit status kDisplayLostStatus. Without it Xlib prints its own
// line, leaves the log silent and exits with 1 from inside whatever call noticed. The loss is
// only seen inside Xlib, which cannot carry on: the process ends there, without unwinding.
// SIGPIPE is ignored meanwhile: a write to the dead connection would otherwise end the process
// before Xlib sees the error.
class DisplayLossGuard {
  public:
    DisplayLossGuard();
    ~DisplayLossGuard();
    DisplayLossGuard(const DisplayLossGuard&) = delete;
    DisplayLossGuard& operator=(const DisplayLossGuard&) = delete;

    // Runs after the line is logged and before the process ends.
    void setAction(std::function<void()> action) { action_ = std::move(action); }
    void runAction() const {
        if (action_) action_();
    }

  private:
    std::function<void()> action_;
    struct sigaction brokenPipe_ {};
    DisplayLossGuard* outer_ = nullptr;
    // Xlib's handler in force before this guard, put back after it.
    void (*previous_)() = nullptr;
};

}  // namespace app
