// Bodies: gravity, resting contact, drag, kinematic motion, compounds, sleep, time scale.

#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

namespace engine {
namespace {

using test::kStep;

class PhysicsBodyTest : public test::PhysicsFixture {};

// The lambdas in the table capture nothing, which is what lets them convert to the plain function
// pointer addShape.
struct RestCase {
    const char* name;
    void (*addShape)(GameObject&);
    // Half the shape's height less the height of its centre above the origin. The 0.6 m box gives
    // 0.3; a 1 m box centred 1 m up has its bottom 0.5 m above the origin, so the origin comes to
    // rest at -0.5, below the ground's top.
    float restingHeight;  // of the object's origin above the ground's top face
};

TEST_F(PhysicsBodyTest, FallsUnderGravityAndRestsOnStaticBox) {
    const RestCase cases[] = {
        {"sphere", [](GameObject& o) { o.addComponent<SphereCollider>().setRadius(0.5f); }, 0.5f},
        {"box",
         [](GameObject& o) {
             o.addComponent<BoxCollider>().setSize({1, 0.6f, 1});
         },
         0.3f},
        {"capsule",
         [](GameObject& o) {
             auto& c = o.addComponent<CapsuleCollider>();
             c.setRadius(0.25f);
             c.setHeight(1.5f);
         },
         0.75f},
        {"offset centre",
         [](GameObject& o) {
             auto& b = o.addComponent<BoxCollider>();
             b.setCenter({0, 1, 0});
         },
         -0.5f},
    };
    ground();
    float x = -15;
    std::vector<std::pair<const RestCase*, GameObject*>> bodies;
    for (const RestCase& c : cases) {
        GameObject& o = runtime.createObject(c.name);
        // x grows before it is used, so the four bodies stand at -9, -3, 3 and 9: clear of each
        // other and within the ground, which reaches 20 m each way.
        o.transform().setPosition({x += 6, 3, 0});
        c.addShape(o);
        o.addComponent<Rigidbody>();
        bodies.emplace_back(&c, &o);
    }
    // After 0.25 s of free fall: y = 3 - g t^2 / 2 (the first step already moves it).
    run(12);
    for (auto [c, o] : bodies) {
        SCOPED_TRACE(c->name);
        // Twelve steps make 0.24 s. Each step changes the speed first and then moves by the new
        // speed, so the drop is 9.81 * 0.02 * 0.02 * (1 + 2 + ... + 12) = 0.306 m, while the
        // formula gives 0.283 m. The tolerance of 0.05 has to cover that gap; the speed itself has
        // no such error.
        const float t = 12 * kStep;
        EXPECT_NEAR(o->transform().position().y, 3 - 0.5f * 9.81f * t * t, 0.05f);
        EXPECT_NEAR(o->getComponent<Rigidbody>()->velocity.y, -9.81f * t, 1e-3f);
    }
    run(200);
    for (auto [c, o] : bodies) {
        SCOPED_TRACE(c->name);
        EXPECT_NEAR(o->transform().position().y, c->restingHeight, 0.02f);
        EXPECT_LT(length(o->getComponent<Rigidbody>()->velocity), 0.05f);
        EXPECT_LT(angle(o->transform().rotation(), Quat::identity()), 1.0f);
    }
}

struct DragCase {
    float drag;
    int steps;
};

// Pins the drag formula: speed is divided by 1 + drag * step. Drag 10 keeps 1 / 1.2 = 0.833 of the
// speed per step. Drag 1000 keeps 1 / 21 and stays positive, where multiplying by 1 - drag * step
// would give -19 and throw the body backwards.
TEST_F(PhysicsBodyTest, DragDividesVelocityByOnePlusDragTimesStepEachStep) {
    const DragCase cases[] = {{10, 25}, {0.01f, 50}, {0, 10}, {1000, 3}};
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.drag);
        GameObject& o = ball("Ball", {0, 10, 0});
        auto& body = *o.getComponent<Rigidbody>();
        // With gravity off, drag is the one thing that changes the velocity, and y must stay at
        // 10.
        body.useGravity = false;
        body.drag = c.drag;
        body.velocity = {3, 0, -4};
        const int64_t before = runtime.physics().stepCount();
        double travelled = 0;
        for (int n = 1; n <= c.steps; ++n) {
            runtime.frame();
            const double expected = std::pow(1.0 / (1.0 + c.drag * kStep), n);
            // Adds the speed after the step, not before it, because the body moves by its already
            // slowed speed. For drag 10 the sum nears 0.02 * 5 = 0.1, so the body travels just
            // under 0.3 m along x.
            travelled += expected * kStep;
            // The tolerance scales with the expected value, so the tiny speeds left by drag 1000
            // are checked as strictly as the large ones.
            ASSERT_NEAR(body.velocity.x / 3, expected, 1e-5 * expected) << "step " << n;
            ASSERT_NEAR(body.velocity.z / -4, expected, 1e-5 * expected) << "step " << n;
        }
        EXPECT_EQ(runtime.physics().stepCount() - before, c.steps);
        EXPECT_NEAR(o.transform().position().x, 3 * travelled, 1e-4);
        EXPECT_FLOAT_EQ(o.transform().position().y, 10);
        // The next case puts its ball in the same place, so this one has to be gone first.
        runtime.destroy(o);
        runtime.frame();
    }
}

TEST_F(PhysicsBodyTest, HighDragHoldsABodyAndLowDragLetsItRoll) {
    // A ball on a 10 degree slope: drag 10 keeps it crawling, 0.01 lets it run away.
    GameObject& slope = runtime.createObject("Slope");
    slope.transform().setEulerAngles({10, 0, 0});
    slope.addComponent<BoxCollider>().setSize({40, 1, 200});
    GameObject& held = ball("Held", {-5, 3, 0});
    GameObject& loose = ball("Loose", {5, 3, 0});
    held.getComponent<Rigidbody>()->drag = 10;
    loose.getComponent<Rigidbody>()->drag = 0.01f;
    // Three seconds are needed for the held ball to land: drag 10 limits its fall to about 1 m/s,
    // which is itself above the 0.5 bound below. On the slope gravity pulls at about 1.7 m/s², so
    // the same drag limits it to about 0.17 m/s.
    run(150);
    EXPECT_LT(length(held.getComponent<Rigidbody>()->velocity), 0.5f);
    EXPECT_GT(length(loose.getComponent<Rigidbody>()->velocity), 2.0f);
}

TEST_F(PhysicsBodyTest, KinematicBodyIgnoresForcesAndFollowsItsTransform) {
    GameObject& o = ball("Platform", {0, 5, 0});
    auto& body = *o.getComponent<Rigidbody>();
    body.isKinematic = true;
    // A velocity written to a kinematic body must neither move it nor survive: it is expected to
    // read zero later on.
    body.velocity = {0, 0, 10};
    run(1);
    body.addForce({0, 1000, 0});
    body.addForce({100, 0, 0}, ForceMode::VelocityChange);
    run(50);
    // Compared exactly, since a kinematic body's placement must not even drift by rounding.
    EXPECT_EQ(o.transform().position(), (Vec3{0, 5, 0}));
    EXPECT_EQ(body.velocity, Vec3{});

    o.transform().setPosition({4, 5, 0});
    runtime.frame();
    // The transform alone would not show that the collider followed. The ray down the new column
    // must meet the ball's top at 5 + 0.5, and the one down the old column must find nothing.
    auto hit = runtime.physics().raycast({4, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, o.getComponent<SphereCollider>());
    EXPECT_NEAR(hit->point.y, 5.5f, 1e-3f);
    EXPECT_FALSE(runtime.physics().raycast({0, 20, 0}, {0, -1, 0}));
    run(10);
    EXPECT_EQ(o.transform().position(), (Vec3{4, 5, 0}));
    EXPECT_EQ(body.velocity, Vec3{});
}

TEST_F(PhysicsBodyTest, KinematicMovePositionPushesWhatIsInTheWay) {
    ground();
    GameObject& pusher = runtime.createObject("Pusher");
    pusher.transform().setPosition({-3, 0.5f, 0});
    pusher.addComponent<BoxCollider>();
    auto& body = pusher.addComponent<Rigidbody>();
    body.isKinematic = true;
    GameObject& target = ball("Target", {0, 0.5f, 0});
    run(20);
    for (int i = 1; i <= 100; ++i) {
        // Each target is computed from the start point, so rounding does not pile up. A move of
        // 0.04 m per step is 2 m/s, and after 100 steps the box stands at x = 1.
        body.movePosition({-3 + 0.04f * float(i), 0.5f, 0});
        runtime.frame();
    }
    EXPECT_NEAR(pusher.transform().position().x, 1, 1e-5f);
    // The pusher's front face ends at 1 + 0.5 = 1.5, past the place where the ball started, so the
    // ball can only be here if it was pushed along.
    EXPECT_GT(target.transform().position().x, 1.4f);
}

// Speed from before the kinematic spell must not come back. Ten steps of falling give 1.96 m/s;
// after release one step of gravity may show, 0.196 m/s, and not the sum of the two.
TEST_F(PhysicsBodyTest, TurningKinematicOffReleasesTheBodyAtRest) {
    GameObject& o = ball("Bus", {0, 5, 0});
    auto& body = *o.getComponent<Rigidbody>();
    run(10);
    body.isKinematic = true;
    run(10);
    const float held = o.transform().position().y;
    EXPECT_EQ(body.velocity, Vec3{});
    body.isKinematic = false;
    runtime.frame();
    EXPECT_NEAR(body.velocity.y, -9.81f * kStep, 1e-4f);
    EXPECT_LT(o.transform().position().y, held);
}

// A jump of more than 12 m within one step would mean over 600 m/s if the move were read as
// motion. The ball must instead stay where it was put.
TEST_F(PhysicsBodyTest, PlacingADynamicBodyMovesItWithoutSpeed) {
    ground();
    GameObject& o = ball("Bus", {0, 0.5f, 0});
    auto& body = *o.getComponent<Rigidbody>();
    body.velocity = {5, 0, 0};
    run(20);
    // At rest means not rolling either.
    o.transform().setPosition({10, 0.5f, 10});
    body.velocity = {};
    // Spin left over from rolling would turn into travel through friction with the ground, so
    // clearing the velocity alone is not enough.
    body.angularVelocity = {};
    run(20);
    EXPECT_NEAR(o.transform().position().x, 10, 1e-3f);
    EXPECT_NEAR(o.transform().position().z, 10, 1e-3f);
    EXPECT_NEAR(o.transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsBodyTest, NoStepsWhileTimeScaleIsZero) {
    GameObject& o = ball("Ball", {0, 10, 0});
    auto& body = *o.getComponent<Rigidbody>();
    body.velocity = {1, 0, 0};
    run(3);
    const Vec3 at = o.transform().position();
    const int64_t steps = runtime.physics().stepCount();
    runtime.clock().timeScale = 0;
    run(30);
    EXPECT_EQ(runtime.physics().stepCount(), steps);
    EXPECT_EQ(o.transform().position(), at);
    runtime.clock().timeScale = 1;
    run(1);
    // Exactly one step: the 30 frames spent at time scale 0 must not be saved up and caught up on
    // afterwards.
    EXPECT_EQ(runtime.physics().stepCount(), steps + 1);
    EXPECT_NE(o.transform().position(), at);
}

TEST_F(PhysicsBodyTest, CollidersUnderOneRigidbodyMoveAsOneBody) {
    ground();
    // A dumbbell: two spheres on child objects, 2 m apart, under one body on the root.
    GameObject& root = runtime.createObject("Dumbbell");
    root.transform().setPosition({0, 3, 0});
    auto& body = root.addComponent<Rigidbody>();
    GameObject& left = runtime.createObject("Left", &root.transform());
    left.transform().setLocalPosition({-1, 0, 0});
    auto& leftBall = left.addComponent<SphereCollider>();
    GameObject& right = runtime.createObject("Right", &root.transform());
    right.transform().setLocalPosition({1, 0, 0});
    auto& rightBall = right.addComponent<SphereCollider>();
    // The link to the body is found through the parent at once, before any step has run.
    EXPECT_EQ(leftBall.attachedRigidbody(), &body);
    EXPECT_EQ(rightBall.attachedRigidbody(), &body);

    run(200);
    EXPECT_NEAR(root.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(left.transform().position().x, -1, 1e-3f);
    EXPECT_NEAR(right.transform().position().x, 1, 1e-3f);
    EXPECT_LT(angle(root.transform().rotation(), Quat::identity()), 1.0f);
    // Nothing holds the middle: a single collider would have fallen to the ground there.
    EXPECT_FALSE(runtime.physics().raycast({0, 3, 0}, {0, -1, 0}, 2.4f));

    auto hitLeft = runtime.physics().raycast({-1, 5, 0}, {0, -1, 0});
    auto hitRight = runtime.physics().raycast({1, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hitLeft && hitRight);
    // A hit on a compound names both the child's own collider and the body on the root.
    EXPECT_EQ(hitLeft->collider, &leftBall);
    EXPECT_EQ(hitRight->collider, &rightBall);
    EXPECT_EQ(hitLeft->rigidbody, &body);
    EXPECT_EQ(hitRight->rigidbody, &body);

    // Losing one end tips the body over onto that side.
    left.setActive(false);
    run(100);
    EXPECT_GT(angle(root.transform().rotation(), Quat::identity()), 30.0f);
}

TEST_F(PhysicsBodyTest, ABodyAsleepOnTheGroundFallsWhenTheGroundGoes) {
    GameObject& floor = ground();
    GameObject& o = ball("Ball", {0, 0.5f, 0});
    run(200);
    EXPECT_TRUE(o.getComponent<Rigidbody>()->isSleeping());
    floor.setActive(false);
    // Ten steps drop the ball 9.81 * 0.0004 * 55 = 0.216 m, from about 0.5 to 0.284. Nine falling
    // steps would leave it near 0.32, so the body has to wake in the first step after the floor
    // goes.
    run(10);
    EXPECT_LT(o.transform().position().y, 0.3f);
}

// Each run gets a fresh Runtime, so nothing carries over from the first to the second. Tilted
// boxes dropped onto each other give many contacts, where a different solving order would soon
// show in the last digits.
TEST_F(PhysicsBodyTest, TheSameRunGivesTheSamePlacesBitForBit) {
    auto simulate = [] {
        Runtime rt;
        rt.setFrameLength(kStep);
        GameObject& g = rt.createObject("Ground");
        g.transform().setPosition({0, -0.5f, 0});
        g.addComponent<BoxCollider>().setSize({40, 1, 40});
        std::vector<GameObject*> pile;
        for (int i = 0; i < 12; ++i) {
            GameObject& o = rt.createObject("Box");
            o.transform().setPosition({0.3f * float(i % 3), 1.0f + 1.1f * float(i), 0.2f});
            o.transform().setEulerAngles({float(7 * i), float(13 * i), 0});
            o.addComponent<BoxCollider>();
            o.addComponent<Rigidbody>();
            pile.push_back(&o);
        }
        for (int i = 0; i < 200; ++i)
            rt.frame();
        std::vector<float> out;
        for (GameObject* o : pile) {
            const Vec3 p = o->transform().position();
            const Quat q = o->transform().rotation();
            out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return out;
    };
    const std::vector<float> first = simulate();
    // Exact comparison of 12 * 7 = 84 floats. A NaN would fail it even if both runs produced it,
    // since NaN never equals itself.
    EXPECT_EQ(simulate(), first);
}

}  // namespace
}  // namespace engine
