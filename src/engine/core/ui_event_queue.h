#pragma once

#include <functional>
#include <vector>

namespace engine {

// What a UI outside the frame took between frames (a button tapped, a slider dragged, an
// overlay's answer), held until the frame's UI events phase runs it, in the order it came.
class UiEventQueue {
  public:
    void post(std::function<void()> operation) { pending_.push_back(std::move(operation)); }
    // Runs what was posted before this call; what those operations post waits for the next.
    void run();
    [[nodiscard]] bool empty() const { return pending_.empty(); }

  private:
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace engine
