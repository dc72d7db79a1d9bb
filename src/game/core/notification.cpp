/*
 * Keeps subscriptions in a plain list, clearing out those with dead receivers on each subscribe
 * and raise rather than at the moment a receiver goes.
 */
#include "game/core/notification.h"

#include <algorithm>

namespace game {

void Notification::subscribe(Callback callback) {
    if (callback.isDead()) return;
    dropDead();
    callbacks_.push_back(std::move(callback));
}

void Notification::unsubscribe(const Callback& callback) {
    auto latest = std::find(callbacks_.rbegin(), callbacks_.rend(), callback);
    // A reverse iterator's base() lies one element further on, so it is advanced first to erase
    // the match itself.
    if (latest != callbacks_.rend()) callbacks_.erase(std::next(latest).base());
}

void Notification::raise() {
    dropDead();
    // Iterating a copy keeps the loop valid when a subscriber changes the list.
    const std::vector<Callback> subscribers = callbacks_;
    for (const Callback& callback : subscribers)
        callback.run();
}

bool Notification::hasSubscribers() const {
    return subscriberCount() > 0;
}

size_t Notification::subscriberCount() const {
    return size_t(std::count_if(callbacks_.begin(), callbacks_.end(),
                                [](const Callback& c) { return !c.isDead(); }));
}

void Notification::dropDead() {
    std::erase_if(callbacks_, [](const Callback& c) { return c.isDead(); });
}

}  // namespace game
