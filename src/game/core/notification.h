#pragma once

#include <cstddef>
#include <vector>

#include "game/core/callback.h"

namespace game {

// A notification without arguments: any number of subscribed callbacks, run synchronously in
// the order of subscription. A callback whose receiver is gone is dropped, never run.
class Notification {
  public:
    // An empty callback is ignored. Subscribing the same callback twice runs it twice.
    void subscribe(Callback callback);
    // Removes the latest subscription equal to `callback`; nothing when there is none.
    void unsubscribe(const Callback& callback);
    // Runs the subscribers of the moment: one subscribed or unsubscribed by a subscriber takes
    // effect from the next raise.
    void raise();

    // Subscriptions whose receiver is still there.
    [[nodiscard]] bool hasSubscribers() const;
    [[nodiscard]] size_t subscriberCount() const;

  private:
    void dropDead();

    std::vector<Callback> callbacks_;
};

}  // namespace game
