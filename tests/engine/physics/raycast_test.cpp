// Ray queries against the physics world.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Fires rays into a small fixed scene and checks which collider comes back first, with its point,
// normal and distance. The fixture builds a fresh scene for each test, so moving or deactivating
// an object in one test can't affect another. One test runs a table of rays over the untouched
// scene, and the others cover ignoring a body, changes made between steps, and terrain. Echoing of
// the log is turned off during a test and on again afterwards.
class PhysicsRaycastTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log().setEcho(false);
        runtime.setFrameLength(0.02f);
        // A 2 m crate at the origin, a 1 m ball 10 m to its right, a trigger in between.
        crate.addComponent<BoxCollider>().setSize({2, 2, 2});
        crate.setLayer(3);
        ball.transform().setPosition({10, 0, 0});
        ball.addComponent<SphereCollider>().setRadius(1);
        auto& body = ball.addComponent<Rigidbody>();
        // Kinematic, so gravity leaves the ball at x = 10 in tests that run a frame.
        body.isKinematic = true;
        zone.transform().setPosition({5, 0, 0});
        auto& box = zone.addComponent<BoxCollider>();
        box.setTrigger(true);
    }
    void TearDown() override { log().setEcho(true); }

    Runtime runtime;
    // The objects are made by `runtime`, so it must stay declared above these references: members
    // are initialised in declaration order.
    GameObject& crate = runtime.createObject("Crate");
    GameObject& ball = runtime.createObject("Ball");
    GameObject& zone = runtime.createObject("Zone");
};

struct RayCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    RaycastOptions options;
    // In rows with nullptr the point, normal and distance below are never compared.
    const char* hitObject;  // nullptr: no hit
    Vec3 point;
    Vec3 normal;
    float distance;
};

TEST_F(PhysicsRaycastTest, FindsTheFirstColliderAlongTheRay) {
    RaycastOptions triggers;
    triggers.hitTriggers = true;
    RaycastOptions notLayer3;
    // Every bit but bit 3 is set, which drops the crate and keeps the ball and zone on their
    // default layer.
    notLayer3.layerMask = ~(1u << 3);
    RaycastOptions onlyLayer0;
    onlyLayer0.layerMask = 1u;
    // Expected values follow from the shapes. At z = 0.5 the ray meets the ball at x = 10 - sqrt(1
    // - 0.25) = 9.134, so from x = -10 the distance is 19.134 and the normal is (-0.866, 0, 0.5).
    const RayCase cases[] = {
        {"front face", {0, 0, -10}, {0, 0, 1}, 100, {}, "Crate", {0, 0, -1}, {0, 0, -1}, 9},
        {"direction not normalised",
         {0, 0.5f, -10},
         {0, 0, 7},
         100,
         {},
         "Crate",
         {0, 0.5f, -1},
         {0, 0, -1},
         9},
        {"from above", {10, 20, 0}, {0, -1, 0}, 100, {}, "Ball", {10, 1, 0}, {0, 1, 0}, 19},
        {"too short", {0, 0, -10}, {0, 0, 1}, 8.5f, {}, nullptr, {}, {}, 0},
        {"default length",
         {0, 0, -5000},
         {0, 0, 1},
         std::numeric_limits<float>::infinity(),
         {},
         "Crate",
         {0, 0, -1},
         {0, 0, -1},
         4999},
        {"zero direction", {0, 0, -10}, {0, 0, 0}, 100, {}, nullptr, {}, {}, 0},
        {"passes the trigger",
         {-10, 0, 0.5f},
         {1, 0, 0},
         100,
         notLayer3,
         "Ball",
         {9.1339746f, 0, 0.5f},
         {-0.8660254f, 0, 0.5f},
         19.1339746f},
        {"stops at the trigger when asked",
         {2, 0, 0},
         {1, 0, 0},
         100,
         triggers,
         "Zone",
         {4.5f, 0, 0},
         {-1, 0, 0},
         2.5f},
        {"layer mask skips the crate",
         {-10, 0, 0},
         {1, 0, 0},
         100,
         notLayer3,
         "Ball",
         {9, 0, 0},
         {-1, 0, 0},
         19},
        {"layer mask keeps layer 0 only",
         {-10, 0, 0},
         {1, 0, 0},
         100,
         onlyLayer0,
         "Ball",
         {9, 0, 0},
         {-1, 0, 0},
         19},
        {"starting inside a collider",
         {0, 0, 0},
         {1, 0, 0},
         100,
         {},
         "Ball",
         {9, 0, 0},
         {-1, 0, 0},
         9},
        {"behind the origin", {0, 0, -10}, {0, 0, -1}, 100, {}, nullptr, {}, {}, 0},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = runtime.physics().raycast(c.origin, c.direction, c.maxDistance, c.options);
        if (!c.hitObject) {
            EXPECT_FALSE(hit);
            continue;
        }
        // A miss here ends the whole test, so the remaining rows don't run; going on would
        // dereference an empty hit.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->gameObject().name(), c.hitObject);
        EXPECT_NEAR(hit->point.x, c.point.x, 2e-3f);
        EXPECT_NEAR(hit->point.y, c.point.y, 2e-3f);
        EXPECT_NEAR(hit->point.z, c.point.z, 2e-3f);
        EXPECT_NEAR(hit->normal.x, c.normal.x, 2e-3f);
        EXPECT_NEAR(hit->normal.y, c.normal.y, 2e-3f);
        EXPECT_NEAR(hit->normal.z, c.normal.z, 2e-3f);
        // The tolerance grows with distance beyond 100 m, as float precision falls: 0.002 at 19 m,
        // about 0.1 at 4999 m.
        EXPECT_NEAR(hit->distance, c.distance, 2e-3f * std::max(1.0f, c.distance / 100));
    }
}

TEST_F(PhysicsRaycastTest, NamesTheBodyAndCanIgnoreIt) {
    auto hit = runtime.physics().raycast({20, 0, 0}, {-1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody, ball.getComponent<Rigidbody>());
    RaycastOptions options;
    // With the ball ignored, the same ray passes the trigger zone, which default options skip, and
    // reaches the crate.
    options.ignore = ball.getComponent<Rigidbody>();
    hit = runtime.physics().raycast({20, 0, 0}, {-1, 0, 0}, 100, options);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, crate.getComponent<BoxCollider>());
    // The crate has a collider but no Rigidbody, hence null.
    EXPECT_EQ(hit->rigidbody, nullptr);
}

TEST_F(PhysicsRaycastTest, SeesTheLastStepAndWhatJoinedOrLeftSince) {
    runtime.frame();
    // A move counts from the next step, or from syncTransforms.
    crate.transform().setPosition({0, 0, 5});
    auto hit = runtime.physics().raycast({0, 0, -10}, {0, 0, 1});
    ASSERT_TRUE(hit);
    // Still the old front face at z = -1, although the Transform already says 5.
    EXPECT_NEAR(hit->point.z, -1, 1e-3f);
    runtime.physics().syncTransforms();
    hit = runtime.physics().raycast({0, 0, -10}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.z, 4, 1e-3f);
    // Leaving and joining count at once.
    crate.setActive(false);
    // No step or sync comes between the deactivation and this ray.
    EXPECT_FALSE(runtime.physics().raycast({0, 0, -10}, {0, 0, 1}));
    GameObject& wall = runtime.createObject("Wall");
    wall.transform().setPosition({0, 0, 20});
    wall.addComponent<BoxCollider>().setSize({10, 10, 1});
    hit = runtime.physics().raycast({0, 0, -10}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Wall");
    // The wall is 1 m thick around z = 20, so its near face is at 19.5, which is 29.5 from z =
    // -10.
    EXPECT_NEAR(hit->distance, 29.5f, 1e-3f);
}

TEST_F(PhysicsRaycastTest, TerrainIsHitBetweenItsSamples) {
    // A ramp rising 1 m per 2 m along x, turned and placed: heights follow the grid.
    GameObject& land = runtime.createObject("Land");
    land.transform().setPosition({100, 2, 100});
    auto& terrain = land.addComponent<TerrainCollider>();
    terrain.setWidth(8);
    terrain.setDepth(8);
    terrain.setResolution(5);
    std::vector<float> heights;
    // Rows run along z and columns along x. Five samples over 8 m lie 2 m apart, so a height equal
    // to the column gives the slope of 1 in 2.
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column)
            heights.push_back(float(column));
    terrain.setHeights(heights);
    for (float x : {0.5f, 1.0f, 3.3f, 7.9f}) {
        SCOPED_TRACE(x);
        auto hit = runtime.physics().raycast({100 + x, 50, 103}, {0, -1, 0});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, &terrain);
        // The 2 is the object's own height: at x = 3.3 the surface is at 2 + 1.65 = 3.65.
        EXPECT_NEAR(hit->point.y, 2 + x / 2, 1e-3f);
        // A slope of 1/2 has the normal (-1, 2) / sqrt(5).
        EXPECT_NEAR(hit->normal.x, -0.4472136f, 1e-3f);
        EXPECT_NEAR(hit->normal.y, 0.8944272f, 1e-3f);
    }
    // The terrain extends from its position as a corner, covering 100 to 108 in x and z, so 99 and
    // 108.5 both fall outside.
    EXPECT_FALSE(runtime.physics().raycast({99, 50, 103}, {0, -1, 0}));
    EXPECT_FALSE(runtime.physics().raycast({104, 50, 108.5f}, {0, -1, 0}));
}

}  // namespace
}  // namespace engine
