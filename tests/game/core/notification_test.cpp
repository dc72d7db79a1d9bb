/*
 * Exercises a list of callbacks that is raised in order. Probes write their names into `order`
 * when called, so comparing that vector shows who ran, how often and in what sequence. Callbacks
 * are bound to a receiver and an operation name, and two of them are equal when both match, which
 * is how unsubscribe finds its entry.
 */
#include "game/core/notification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/callback.h"
#include "game_fixture.h"

namespace game {
namespace {

using test::Probe;

class NotificationTest : public test::GameTest {
  protected:
    // A probe that writes its name into `order` when notified.
    Probe& recorder(const std::string& name) {
        Probe& probe = make<Probe>(name);
        // The name is captured by copy because the parameter may refer to a temporary that is gone
        // before the probe is notified.
        probe.onCall = [this, name] { order.push_back(name); };
        return probe;
    }

    Notification notification;
    std::vector<std::string> order;
};

TEST_F(NotificationTest, RunsSubscribersInSubscriptionOrder) {
    Probe& a = recorder("A");
    Probe& b = recorder("B");
    Probe& c = recorder("C");
    // Subscribed as B, A, C although created as A, B, C, so the result cannot come from creation
    // order.
    notification.subscribe(Callback::bind(b, "Notify"));
    notification.subscribe(Callback::bind(a, "Notify"));
    notification.subscribe(Callback::bind(c, "Notify"));
    notification.raise();
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A", "C"}));
}

TEST_F(NotificationTest, UnsubscribeRemovesTheLatestEqualSubscription) {
    Probe& a = recorder("A");
    Probe& b = recorder("B");
    notification.subscribe(Callback::bind(a, "Notify"));
    notification.subscribe(Callback::bind(b, "Notify"));
    // The list is now A, B, A. Dropping the last A leaves A, B, while dropping the first would
    // leave B, A.
    notification.subscribe(Callback::bind(a, "Notify"));
    // A callback made anew, equal by receiver and operation, names the subscribed one.
    notification.unsubscribe(Callback::bind(a, "Notify"));
    notification.raise();
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B"}));
}

TEST_F(NotificationTest, UnsubscribeOfAnotherReceiverOrNothingSubscribedChangesNothing) {
    Probe& a = recorder("A");
    Probe& b = recorder("B");
    // The list is still empty here, and removing from it must do nothing.
    notification.unsubscribe(Callback::bind(a, "Notify"));
    notification.subscribe(Callback::bind(a, "Notify"));
    notification.unsubscribe(Callback::bind(b, "Notify"));
    notification.raise();
    EXPECT_EQ(order, (std::vector<std::string>{"A"}));
}

TEST_F(NotificationTest, CallbackOfADestroyedReceiverIsDroppedNotRun) {
    Probe& gone = recorder("Gone");
    Probe& kept = recorder("Kept");
    notification.subscribe(Callback::bind(gone, "Notify"));
    notification.subscribe(Callback::bind(kept, "Notify"));
    runtime.destroy(gone.gameObject());
    frames(1);

    // Counted before any raise, so a dead receiver leaves the count without a raise to clear it
    // out.
    EXPECT_EQ(notification.subscriberCount(), 1u);
    notification.raise();
    EXPECT_EQ(order, (std::vector<std::string>{"Kept"}));
}

TEST_F(NotificationTest, DisabledReceiverStillRuns) {
    Probe& a = recorder("A");
    // The notification does not look at the enabled state. A component that wants silence while
    // disabled has to unsubscribe itself.
    a.setEnabled(false);
    notification.subscribe(Callback::bind(a, "Notify"));
    notification.raise();
    EXPECT_EQ(a.calls, 1);
}

// Subscribers may change the list while it is being raised; the change applies to the next raise.
TEST_F(NotificationTest, SubscriptionChangedDuringARaiseAppliesFromTheNextRaise) {
    Probe& late = recorder("Late");
    Probe& leaving = recorder("Leaving");
    Probe& first = make<Probe>("First");
    first.onCall = [&] {
        order.push_back("First");
        notification.subscribe(Callback::bind(late, "Notify"));
        notification.unsubscribe(Callback::bind(leaving, "Notify"));
        notification.unsubscribe(Callback::bind(first, "Notify"));
    };
    notification.subscribe(Callback::bind(first, "Notify"));
    notification.subscribe(Callback::bind(leaving, "Notify"));

    notification.raise();
    // Leaving still runs although First has just removed it, and Late, added in the same call,
    // does not.
    EXPECT_EQ(order, (std::vector<std::string>{"First", "Leaving"}));
    order.clear();
    notification.raise();
    // First removed itself during its own call, so Late alone is left.
    EXPECT_EQ(order, (std::vector<std::string>{"Late"}));
}

TEST_F(NotificationTest, BindingAnOperationThatIsNotParameterlessFailsLoudly) {
    Probe& a = recorder("A");
    // The three names fail differently: no such operation, an operation that takes an int, and a
    // wrong first letter, since names are case-sensitive.
    for (const char* name : {"Missing", "NotifyWith", "notify"}) {
        // Emptied on each pass so that the error found below belongs to this name.
        engine::log().clearCapture();
        Callback callback = Callback::bind(a, name);
        EXPECT_TRUE(callback.isDead()) << name;
        EXPECT_TRUE(logged(engine::LogLevel::Error, std::string("\"") + name + "\"")) << name;
        // Subscribing a dead callback is allowed but must not count as a subscriber.
        notification.subscribe(callback);
    }
    EXPECT_FALSE(notification.hasSubscribers());
}

}  // namespace
}  // namespace game
