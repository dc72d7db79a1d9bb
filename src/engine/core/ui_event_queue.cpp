/*
 * Swaps the pending operations into a second vector and runs them there, so that an operation can
 * post without invalidating the loop.
 */
#include "engine/core/ui_event_queue.h"

namespace engine {

void UiEventQueue::run() {
    running_.clear();
    running_.swap(pending_);
    for (std::function<void()>& operation : running_)
        operation();
    running_.clear();
}

}  // namespace engine
