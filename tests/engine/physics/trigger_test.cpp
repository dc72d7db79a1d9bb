// Trigger volumes: enter and exit per pair of colliders, after the world step, to every
// component of both objects.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"

namespace engine {
namespace {

std::vector<std::string> heard;

// Notes "Listener object: enter Other collider object" for every trigger callback.
class TriggerEar final : public Component {
  public:
    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    void fixedUpdate() override { heard.push_back(gameObject().name() + ": fixedUpdate"); }

  private:
    void note(const char* what, Collider& other) {
        heard.push_back(gameObject().name() + ": " + what + " " + other.gameObject().name() +
                        (enabled() ? "" : " (disabled)"));
    }
};

class PhysicsTriggerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerType<TriggerEar>("PhysicsTriggerEar");
        heard.clear();
        log().setEcho(false);
        log().clearCapture();
        runtime.setFrameLength(0.02f);
    }
    void TearDown() override { log().setEcho(true); }

    // A static trigger box of 2 m around `at`, with a listener.
    GameObject& zone(const char* name, Vec3 at) {
        GameObject& z = runtime.createObject(name);
        z.transform().setPosition(at);
        auto& box = z.addComponent<BoxCollider>();
        box.setSize({2, 2, 2});
        box.setTrigger(true);
        z.addComponent<TriggerEar>();
        return z;
    }

    // A kinematic ball with a listener, moved by its Transform.
    GameObject& mover(const char* name, Vec3 at) {
        GameObject& m = runtime.createObject(name);
        m.transform().setPosition(at);
        m.addComponent<SphereCollider>().setRadius(0.25f);
        m.addComponent<Rigidbody>().isKinematic = true;
        m.addComponent<TriggerEar>();
        return m;
    }

    std::vector<std::string> take() {
        std::vector<std::string> out;
        for (std::string& h : heard)
            if (h.find("fixedUpdate") == std::string::npos) out.push_back(std::move(h));
        heard.clear();
        return out;
    }

    using Lines = std::vector<std::string>;
    Runtime runtime;
};

TEST_F(PhysicsTriggerTest, EnterOnceWhileInsideAndExitOnLeaving) {
    zone("Zone", {0, 0, 0});
    GameObject& bus = mover("Bus", {-5, 0, 0});
    runtime.frame();
    EXPECT_EQ(take(), Lines{});
    bus.transform().setPosition({0, 0, 0});
    runtime.frame();
    EXPECT_EQ(take(), (Lines{"Zone: enter Bus", "Bus: enter Zone"}));
    bus.transform().setPosition({0.5f, 0.2f, 0});
    for (int i = 0; i < 10; ++i)
        runtime.frame();
    EXPECT_EQ(take(), Lines{});
    bus.transform().setPosition({5, 0, 0});
    runtime.frame();
    EXPECT_EQ(take(), (Lines{"Zone: exit Bus", "Bus: exit Zone"}));
    runtime.frame();
    EXPECT_EQ(take(), Lines{});
}

TEST_F(PhysicsTriggerTest, CallbacksComeAfterTheWorldStepOfTheirFixedStep) {
    zone("Zone", {0, 0, 0});
    GameObject& ball = runtime.createObject("Ball");
    ball.transform().setPosition({0, 1.6f, 0});
    ball.addComponent<SphereCollider>().setRadius(0.5f);
    auto& body = ball.addComponent<Rigidbody>();
    body.useGravity = false;
    ball.addComponent<TriggerEar>();
    runtime.frame();
    heard.clear();
    // Moving 0.2 m down in this step takes the ball 0.1 m into the zone's top at y = 1.
    body.velocity = {0, -10, 0};
    runtime.frame();
    EXPECT_EQ(heard, (Lines{"Zone: fixedUpdate", "Ball: fixedUpdate", "Zone: enter Ball",
                            "Ball: enter Zone"}));
}

TEST_F(PhysicsTriggerTest, EachColliderOfABodyEntersOnItsOwn) {
    zone("Zone", {0, 0, 0});
    GameObject& bus = runtime.createObject("Bus");
    bus.transform().setPosition({-6, 0, 0});
    bus.addComponent<Rigidbody>().isKinematic = true;
    bus.addComponent<TriggerEar>();
    GameObject& front = runtime.createObject("Front", &bus.transform());
    front.transform().setLocalPosition({0.5f, 0, 0});
    front.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
    front.addComponent<TriggerEar>();
    GameObject& back = runtime.createObject("Back", &bus.transform());
    back.transform().setLocalPosition({-0.5f, 0, 0});
    back.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
    back.addComponent<TriggerEar>();
    runtime.frame();

    // Only the front reaches in.
    bus.transform().setPosition({-1.5f, 0, 0});
    runtime.frame();
    EXPECT_EQ(take(), (Lines{"Zone: enter Front", "Front: enter Zone"}));
    bus.transform().setPosition({0, 0, 0});
    runtime.frame();
    EXPECT_EQ(take(), (Lines{"Zone: enter Back", "Back: enter Zone"}));
    // The front leaves while the back stays.
    bus.transform().setPosition({1.5f, 0, 0});
    runtime.frame();
    EXPECT_EQ(take(), (Lines{"Zone: exit Front", "Front: exit Zone"}));
    bus.transform().setPosition({6, 0, 0});
    runtime.frame();
    EXPECT_EQ(take(), (Lines{"Zone: exit Back", "Back: exit Zone"}));
}

TEST_F(PhysicsTriggerTest, PairsEnteringInOneStepComeInSceneOrder) {
    GameObject& b = mover("B", {-5, 0, 0});
    zone("Zone", {0, 0, 0});
    GameObject& a = mover("A", {-5, 0, 3});
    GameObject& c = mover("C", {-5, 0, -3});
    runtime.frame();
    a.transform().setPosition({0.5f, 0, 0});
    b.transform().setPosition({0, 0, 0});
    c.transform().setPosition({-0.5f, 0, 0});
    runtime.frame();
    EXPECT_EQ(take(), (Lines{"B: enter Zone", "Zone: enter B", "Zone: enter A", "A: enter Zone",
                             "Zone: enter C", "C: enter Zone"}));
}

// How a collider leaves the world while inside, and whether that sends an exit.
struct LeaveCase {
    const char* name;
    void (*leave)(Runtime&, GameObject& bus);
};

TEST_F(PhysicsTriggerTest, ColliderLeavingTheWorldInsideSendsNoExit) {
    const LeaveCase cases[] = {
        {"object deactivated", [](Runtime&, GameObject& bus) { bus.setActive(false); }},
        {"parent deactivated",
         [](Runtime&, GameObject& bus) {
             bus.transform().parent()->gameObject().setActive(false);
         }},
        {"collider disabled",
         [](Runtime&, GameObject& bus) { bus.getComponent<SphereCollider>()->setEnabled(false); }},
        {"object destroyed", [](Runtime& rt, GameObject& bus) { rt.destroy(bus); }},
        {"collider destroyed",
         [](Runtime& rt, GameObject& bus) { rt.destroy(*bus.getComponent<SphereCollider>()); }},
    };
    GameObject& z = zone("Zone", {0, 0, 0});
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& holder = runtime.createObject("Holder");
        GameObject& bus = mover("Bus", {0, 0, 0});
        bus.transform().setParent(&holder.transform());
        runtime.frame();
        EXPECT_EQ(take(), (Lines{"Zone: enter Bus", "Bus: enter Zone"}));
        c.leave(runtime, bus);
        for (int i = 0; i < 5; ++i)
            runtime.frame();
        EXPECT_EQ(take(), Lines{});
        runtime.destroy(holder);
        runtime.frame();
    }
    // The trigger itself going away sends nothing either.
    GameObject& bus = mover("Bus", {0, 0, 0});
    runtime.frame();
    EXPECT_EQ(take(), (Lines{"Zone: enter Bus", "Bus: enter Zone"}));
    z.setActive(false);
    runtime.frame();
    EXPECT_EQ(take(), Lines{});
    // Coming back while overlapping is a new enter.
    z.setActive(true);
    runtime.frame();
    EXPECT_EQ(take(), (Lines{"Zone: enter Bus", "Bus: enter Zone"}));
    (void)bus;
}

TEST_F(PhysicsTriggerTest, CallbacksReachDisabledComponentsOnBothObjects) {
    GameObject& z = zone("Zone", {0, 0, 0});
    GameObject& bus = mover("Bus", {-5, 0, 0});
    z.getComponent<TriggerEar>()->setEnabled(false);
    bus.getComponent<TriggerEar>()->setEnabled(false);
    runtime.frame();
    bus.transform().setPosition({0, 0, 0});
    runtime.frame();
    EXPECT_EQ(take(), (Lines{"Zone: enter Bus (disabled)", "Bus: enter Zone (disabled)"}));
    bus.transform().setPosition({5, 0, 0});
    runtime.frame();
    EXPECT_EQ(take(), (Lines{"Zone: exit Bus (disabled)", "Bus: exit Zone (disabled)"}));
}

// Re-enables its own object's listener when something enters, as a gate would.
class Reenabler final : public Component {
  public:
    void onTriggerEnter(Collider&) override {
        gameObject().getComponent<TriggerEar>()->setEnabled(true);
    }
};

// Deactivates whatever enters.
class Remover final : public Component {
  public:
    void onTriggerEnter(Collider& other) override { other.gameObject().setActive(false); }
};

TEST_F(PhysicsTriggerTest, ATriggerCallbackMayReenableComponents) {
    registerType<Reenabler>("PhysicsTriggerReenabler");
    GameObject& z = zone("Zone", {0, 0, 0});
    z.getComponent<TriggerEar>()->setEnabled(false);
    z.addComponent<Reenabler>().setEnabled(false);
    GameObject& bus = mover("Bus", {-5, 0, 0});
    runtime.frame();
    bus.transform().setPosition({0, 0, 0});
    runtime.frame();
    EXPECT_EQ(take(), (Lines{"Zone: enter Bus (disabled)", "Bus: enter Zone"}));
    EXPECT_TRUE(z.getComponent<TriggerEar>()->enabled());
    bus.transform().setPosition({5, 0, 0});
    runtime.frame();
    EXPECT_EQ(take(), (Lines{"Zone: exit Bus", "Bus: exit Zone"}));
}

TEST_F(PhysicsTriggerTest, ACallbackThatRemovesTheOtherColliderEndsItsEvents) {
    registerType<Remover>("PhysicsTriggerRemover");
    GameObject& z = zone("Zone", {0, 0, 0});
    GameObject& bus = mover("Bus", {-5, 0, 0});
    runtime.frame();
    z.addComponent<Remover>();
    bus.transform().setPosition({0, 0, 0});
    runtime.frame();
    // The zone's listener heard it; the bus was gone before its own turn.
    EXPECT_EQ(take(), (Lines{"Zone: enter Bus"}));
    bus.transform().setPosition({5, 0, 0});
    bus.setActive(true);
    runtime.frame();
    EXPECT_EQ(take(), Lines{});
}

// What a trigger's handler does to an object when something enters it.
enum class Act { DestroySelf, DeactivateSelf, DestroyOther, DeactivateOther };

Act acting = Act::DestroySelf;

class Actor final : public Component {
  public:
    void onTriggerEnter(Collider& other) override {
        GameObject& target = acting == Act::DestroySelf || acting == Act::DeactivateSelf
                                 ? gameObject()
                                 : other.gameObject();
        if (acting == Act::DestroySelf || acting == Act::DestroyOther)
            runtime().destroy(target);
        else
            target.setActive(false);
    }
};

struct ActCase {
    const char* name;
    Act act;
    std::vector<std::string> heard;
};

// Two zones in one place; a bus whose front and back colliders both reach into them in one
// step. The first zone's handler removes an object on every enter it hears.
TEST_F(PhysicsTriggerTest, AnObjectRemovedByATriggerCallbackHearsNoMoreInThatStep) {
    registerType<Actor>("PhysicsTriggerActor");
    const ActCase cases[] = {
        {"zone destroys itself",
         Act::DestroySelf,
         {"Z1: enter Front", "Z2: enter Front", "Front: enter Z2", "Z2: enter Back",
          "Back: enter Z2"}},
        {"zone deactivates itself",
         Act::DeactivateSelf,
         {"Z1: enter Front", "Z2: enter Front", "Front: enter Z2", "Z2: enter Back",
          "Back: enter Z2"}},
        {"zone destroys what enters", Act::DestroyOther, {"Z1: enter Front", "Z1: enter Back"}},
        {"zone deactivates what enters",
         Act::DeactivateOther,
         {"Z1: enter Front", "Z1: enter Back"}},
    };
    for (const ActCase& c : cases) {
        SCOPED_TRACE(c.name);
        acting = c.act;
        GameObject& z1 = zone("Z1", {0, 0, 0});
        z1.addComponent<Actor>();
        GameObject& z2 = zone("Z2", {0, 0, 0});
        GameObject& bus = runtime.createObject("Bus");
        bus.transform().setPosition({-6, 0, 0});
        bus.addComponent<Rigidbody>().isKinematic = true;
        for (auto [name, x] : {std::pair{"Front", 0.5f}, std::pair{"Back", -0.5f}}) {
            GameObject& part = runtime.createObject(name, &bus.transform());
            part.transform().setLocalPosition({x, 0, 0});
            part.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
            part.addComponent<TriggerEar>();
        }
        const Ref<GameObject> z1Ref(z1), z2Ref(z2), busRef(bus);
        runtime.frame();
        take();

        bus.transform().setPosition({0, 0, 0});
        runtime.frame();
        EXPECT_EQ(take(), c.heard);
        bus.transform().setPosition({6, 0, 0});
        runtime.frame();
        take();
        for (const Ref<GameObject>& o : {z1Ref, z2Ref, busRef})
            if (o) runtime.destroy(*o);
        runtime.frame();
        take();
    }
}

// A body crossing a zone within one frame of several steps: the front enters in the first
// step, the back two steps later.
TEST_F(PhysicsTriggerTest, ATriggerThatDestroysItselfHearsNoMoreInLaterStepsOfTheFrame) {
    registerType<Actor>("PhysicsTriggerActor");
    acting = Act::DestroySelf;
    for (bool destroys : {false, true}) {
        SCOPED_TRACE(destroys ? "destroying" : "staying");
        GameObject& z = zone("Zone", {0, 0, 0});
        if (destroys) z.addComponent<Actor>();
        GameObject& bus = runtime.createObject("Bus");
        bus.transform().setPosition({-2.3f, 0, 0});
        auto& body = bus.addComponent<Rigidbody>();
        body.useGravity = false;
        for (auto [name, x] : {std::pair{"Front", 0.5f}, std::pair{"Back", -0.5f}}) {
            GameObject& part = runtime.createObject(name, &bus.transform());
            part.transform().setLocalPosition({x, 0, 0});
            part.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
        }
        runtime.frame();
        EXPECT_EQ(take(), Lines{});

        body.velocity = {30, 0, 0};
        runtime.frame(0.1);
        EXPECT_EQ(take(), destroys ? Lines{"Zone: enter Front"}
                                   : (Lines{"Zone: enter Front", "Zone: enter Back"}));
        runtime.destroy(bus);
        if (!destroys) runtime.destroy(z);
        runtime.frame();
        take();
    }
}

TEST_F(PhysicsTriggerTest, StaticCollidersAloneNeverReport) {
    zone("Zone", {0, 0, 0});
    GameObject& rock = runtime.createObject("Rock");
    rock.addComponent<BoxCollider>();
    rock.addComponent<TriggerEar>();
    GameObject& other = zone("Other", {0.5f, 0, 0});
    (void)other;
    for (int i = 0; i < 3; ++i)
        runtime.frame();
    EXPECT_EQ(take(), Lines{});
}

TEST_F(PhysicsTriggerTest, TriggersOnABodyReportWhatTheyTouchButNotTheirOwnBody) {
    GameObject& rock = runtime.createObject("Rock");
    rock.addComponent<BoxCollider>();
    rock.addComponent<TriggerEar>();
    GameObject& bus = runtime.createObject("Bus");
    bus.transform().setPosition({-5, 0, 0});
    bus.addComponent<Rigidbody>().isKinematic = true;
    bus.addComponent<BoxCollider>();
    bus.addComponent<TriggerEar>();
    GameObject& sensor = runtime.createObject("Sensor", &bus.transform());
    auto& sphere = sensor.addComponent<SphereCollider>();
    sphere.setTrigger(true);
    sphere.setRadius(1);
    sensor.addComponent<TriggerEar>();
    runtime.frame();
    EXPECT_EQ(take(), Lines{});
    // The sensor reaches 0.2 m into the rock; the bus's own box stays 0.3 m short.
    bus.transform().setPosition({-1.3f, 0, 0});
    runtime.frame();
    EXPECT_EQ(take(), (Lines{"Rock: enter Sensor", "Sensor: enter Rock"}));
}

// A body resting on a floor over a trigger whose top is level with the floor's top touches
// it at a distance of about 0 m, and which side of 0 Bullet's margins land on is not
// something to rely on; scene content leaves a gap. A body that lands at speed also sinks
// into the floor for a step or two (several centimetres from a 3 m drop) and may enter and
// leave a trigger just below it. Here a resting body sits 5 cm above or 5 cm inside the
// trigger, and stays steadily out or in, asleep.
struct RestCase {
    const char* name;
    float triggerTop;
    bool inside;
};

TEST_F(PhysicsTriggerTest, ARestingBodyIsSteadilyInOrOutOfATriggerBelowIt) {
    const RestCase cases[] = {{"gap of 5 cm", -0.05f, false}, {"overlap of 5 cm", 0.05f, true}};
    for (const RestCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& floor = runtime.createObject("Floor");
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>().setSize({20, 1, 20});
        GameObject& pad = runtime.createObject("Pad");
        pad.transform().setPosition({0, c.triggerTop - 0.5f, 0});
        auto& box = pad.addComponent<BoxCollider>();
        box.setTrigger(true);
        box.setSize({4, 1, 4});
        pad.addComponent<TriggerEar>();
        GameObject& crate = runtime.createObject("Crate");
        crate.transform().setPosition({0, 0.5f, 0});
        crate.addComponent<BoxCollider>();
        crate.addComponent<Rigidbody>();
        for (int i = 0; i < 300; ++i)
            runtime.frame();
        EXPECT_EQ(take(), c.inside ? Lines{"Pad: enter Crate"} : Lines{});
        EXPECT_TRUE(crate.getComponent<Rigidbody>()->isSleeping());
        runtime.destroy(floor);
        runtime.destroy(pad);
        runtime.destroy(crate);
        runtime.frame();
        take();
    }
}

}  // namespace
}  // namespace engine
