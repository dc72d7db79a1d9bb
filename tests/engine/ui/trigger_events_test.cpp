// Trigger wiring: raised by colliders of the tagged objects only, and only while enabled.

#include "engine/physics/collider.h"
#include "engine/ui/trigger_events.h"
#include "runtime_fixture.h"

namespace engine::test {
namespace {

// Calls the trigger callbacks of a TriggerEvents component directly, without running physics, and
// watches whether its wiring fires. The one listener on onEntered switches an initially inactive
// object on, so that object's active flag is the result of each step. Nothing switches it off
// again, so steps that must stay silent come before the one that fires.
class TriggerEventsTest : public RuntimeTest {
  protected:
    TriggerEventsTest() {
        effect = &runtime.createObject("Effect");
        effect->setActive(false);
        wiring = &runtime.createObject("Coin").addComponent<TriggerEvents>();
        wiring->onEntered.listeners.push_back(EventListener::switchObject(*effect, true));
    }
    // The tag is what counts here; the object stays inactive and is simply handed to the
    // callbacks.
    Collider& collider(const std::string& tag) {
        GameObject& object = runtime.createObject(tag + "Body");
        object.setActive(false);
        object.setTag(tag);
        return object.addComponent<BoxCollider>();
    }

    GameObject* effect = nullptr;
    TriggerEvents* wiring = nullptr;
};

TEST_F(TriggerEventsTest, OnlyTheTaggedObjectsRaiseTheWiring) {
    EXPECT_EQ(wiring->tag, "Player");
    // "player" is among the refused tags because the comparison minds upper and lower case.
    for (const char* tag : {"Untagged", "player", "Mud"}) {
        wiring->onTriggerEnter(collider(tag));
        EXPECT_FALSE(effect->activeSelf()) << tag;
    }
    wiring->onTriggerEnter(collider("Player"));
    EXPECT_TRUE(effect->activeSelf());
}

TEST_F(TriggerEventsTest, ADisabledComponentStaysSilentAndLeavingRaisesNothing) {
    Collider& bus = collider("Player");
    wiring->setEnabled(false);
    wiring->onTriggerEnter(bus);
    EXPECT_FALSE(effect->activeSelf());
    wiring->setEnabled(true);
    // Enabled again, so the silence here is due to leaving and not to the switch.
    wiring->onTriggerExit(bus);
    EXPECT_FALSE(effect->activeSelf());
    // The tag is read at the time of the call, so a change applies to the next collider.
    wiring->tag = "Water";
    wiring->onTriggerEnter(collider("Water"));
    EXPECT_TRUE(effect->activeSelf());
}

}  // namespace
}  // namespace engine::test
