// Colliders: shapes and their changes, terrain, bad input, scene files and registration.

#include <gtest/gtest.h>

#include "engine/reflect/registry.h"
#include "engine/scene/scene_file.h"

#include "physics_fixture.h"

namespace engine {
namespace {

using test::kStep;

// Covers colliders from the user's side: fields set in code or read from a scene file, followed by
// steps and a check of where things rest or what a ray hits. Resting heights are the main measure,
// because a shape of the wrong size or place shows up there. Bad input is checked through the
// fixture's errors(), which collects the error lines logged since SetUp cleared them. The tests
// build on earlier steps of their own scene, so the order of changes within a test matters.
class PhysicsColliderTest : public test::PhysicsFixture {};

// One scene goes through a chain of changes: resize, join a body, lose the body, become a trigger.
// Each stage starts from where the one before left the objects.
TEST_F(PhysicsColliderTest, FieldAndHierarchyChangesTakeEffectAtTheNextStep) {
    ground();
    GameObject& crate = runtime.createObject("Crate");
    crate.transform().setPosition({0, 0.5f, 0});
    auto& box = crate.addComponent<BoxCollider>();
    crate.addComponent<Rigidbody>();
    run(50);
    // A bigger box rests higher.
    box.setSize({1, 3, 1});
    run(100);
    EXPECT_NEAR(crate.transform().position().y, 1.5f, 0.02f);

    // A static collider put under the body moves with it from then on.
    GameObject& lid = runtime.createObject("Lid");
    lid.transform().setPosition({5, 5, 0});
    lid.addComponent<SphereCollider>();
    run(1);
    // Until now the sphere was in the world as a static collider of its own, so it has to leave
    // that role and join the crate's body. Its place is set again as a local one, 2 m above the
    // crate's centre.
    lid.transform().setParent(&crate.transform());
    lid.transform().setLocalPosition({0, 2, 0});
    EXPECT_EQ(lid.getComponent<SphereCollider>()->attachedRigidbody(),
              crate.getComponent<Rigidbody>());
    crate.getComponent<Rigidbody>()->velocity = {2, 0, 0};
    run(25);
    // The ray starts from the lid's current transform, so it finds the sphere only if collider and
    // transform moved together.
    auto hit = runtime.physics().raycast(lid.transform().position() + Vec3{0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, lid.getComponent<SphereCollider>());
    EXPECT_EQ(hit->rigidbody, crate.getComponent<Rigidbody>());

    // Disabling the body leaves its colliders static; a trigger lets bodies through.
    crate.getComponent<Rigidbody>()->setEnabled(false);
    // The local variable hides the fixture's method of the same name, hence this->. The ball drops
    // straight onto the lid's highest point and balances there, one radius plus the other above
    // its centre: 0.5 + 0.5 = 1.
    GameObject& ball = this->ball("Ball", lid.transform().position() + Vec3{0, 3, 0});
    run(100);
    EXPECT_NEAR(ball.transform().position().y, lid.transform().position().y + 1, 0.02f);
    lid.getComponent<SphereCollider>()->setTrigger(true);
    box.setTrigger(true);
    run(100);
    // The ball has passed through the lid and the box and lies on the ground itself, which is
    // still solid.
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

// Surface is a world height, the object's height plus the middle sample: for the pit, -1 + 0.5 =
// -0.5.
struct TerrainCase {
    const char* name;
    float objectHeight;
    int resolution;
    std::vector<float> heights;
    float surface;  // height under the middle of the grid
};

TEST_F(PhysicsColliderTest, TerrainSupportsAFallingSphere) {
    const TerrainCase cases[] = {
        {"flat list", 0, 2, {}, 0},
        {"raised object", 1.5f, 3, {}, 1.5f},
        {"heights", 0, 3, {2, 2, 2, 2, 2, 2, 2, 2, 2}, 2},
        // A flat floor 10 m wide sunk into a rim 2.5 m higher.
        {"pit",
         -1,
         5,
         {3,   3, 3, 3,   3,   3,   .5f, .5f, .5f, 3, 3, .5f, .5f,
          .5f, 3, 3, .5f, .5f, .5f, 3,   3,   3,   3, 3, 3},
         -0.5f},
    };
    for (const TerrainCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& land = runtime.createObject("Land");
        // The grid extends from the object's origin, so an object at -10 with 20 m sides has its
        // middle at x = 0, z = 0, where the ball falls.
        land.transform().setPosition({-10, c.objectHeight, -10});
        auto& terrain = land.addComponent<TerrainCollider>();
        terrain.setWidth(20);
        terrain.setDepth(20);
        terrain.setResolution(c.resolution);
        // An empty list is valid and means flat ground at the object's height. The check for no
        // errors after the loop covers that too.
        terrain.setHeights(c.heights);
        GameObject& o = ball("Ball", {0, 6, 0});
        run(250);
        EXPECT_NEAR(o.transform().position().y, c.surface + 0.5f, 0.03f);
        // The ball must not roll: a tilted or shifted surface would carry it off sideways even if
        // its height came out right.
        EXPECT_NEAR(o.transform().position().x, 0, 0.05f);
        EXPECT_NEAR(o.transform().position().z, 0, 0.05f);
        runtime.destroy(land);
        runtime.destroy(o);
        runtime.frame();
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(PhysicsColliderTest, BadShapesAndMassAreReportedOnceByObject) {
    GameObject& land = runtime.createObject("Land");
    auto& terrain = land.addComponent<TerrainCollider>();
    terrain.setResolution(3);
    terrain.setHeights({1, 2, 3});
    GameObject& crate = runtime.createObject("Crate");
    crate.addComponent<BoxCollider>().setSize({1, -2, 1});
    GameObject& o = ball("Ball", {50, 5, 0});
    o.getComponent<Rigidbody>()->mass = 0;
    // Several steps meet the same bad values, yet each object may be reported just once.
    run(5);
    // Compares the whole list, so the order of the messages and the absence of others are checked
    // as well.
    EXPECT_EQ(errors(),
              (std::vector<std::string>{
                  "TerrainCollider on \"/Land\": heights holds 3 values; resolution 3 needs 9 "
                  "(or none for flat ground)",
                  "BoxCollider on \"/Crate\": size (1, -2, 1) must be finite and not negative",
                  "Rigidbody on \"/Ball\": mass 0 must be a number above 0; it moves as if it "
                  "weighed 1 kg"}));
    // The land and the crate both stand at the origin, so a miss here shows that neither bad shape
    // was put into the world. The ball is out of the way at x = 50.
    EXPECT_FALSE(runtime.physics().raycast({0, 10, 0}, {0, -1, 0}));
    // Fixing the field takes effect at the next step.
    terrain.setHeights(std::vector<float>(9, 1));
    run(1);
    auto hit = runtime.physics().raycast({0.5f, 10, 0.5f}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &terrain);
    EXPECT_NEAR(hit->point.y, 1, 1e-3f);
    // The crate is still wrong after the terrain is mended, and it must not be reported a second
    // time.
    EXPECT_EQ(errors().size(), 3u);
}

TEST_F(PhysicsColliderTest, SceneFilesSetBodiesAndCollidersByTheirBuiltInNames) {
    const char* text = R"({ "objects": [
      { "name": "Ground", "position": [0, -0.5, 0],
        "components": [ { "type": "BoxCollider", "size": [40, 1, 40] } ] },
      { "name": "Crate", "position": [0, 4, 0],
        "components": [ { "type": "BoxCollider", "size": [2, 2, 2], "isTrigger": false },
                        { "type": "Rigidbody", "drag": 0.5, "isKinematic": false,
                          "velocity": [1, 0, 0] } ] },
      { "name": "Zone", "components": [ { "type": "SphereCollider", "isTrigger": true,
                                          "radius": 3 } ] }
    ] })";
    SceneFileResult result = parseSceneText(runtime, text, "physics.json", "Physics");
    ASSERT_TRUE(result.scene) << result.error;
    // The scene is moved into the runtime, so from here on it is reached through activeScene() and
    // no longer through the result.
    runtime.installScene(std::move(result.scene));
    GameObject* crate = runtime.activeScene()->find("/Crate");
    ASSERT_TRUE(crate);
    run(150);
    EXPECT_NEAR(crate->transform().position().y, 1, 0.02f);
    // Shows that velocity and drag were read. Falling 3 m takes a little over 0.8 s, in which a
    // start of 1 m/s under drag 0.5 carries the crate nearly 0.7 m.
    EXPECT_GT(crate->transform().position().x, 0.5f);

    const TypeInfo* rigidbody = registry().find("Rigidbody");
    ASSERT_TRUE(rigidbody);
    for (const char* field : {"velocity", "drag", "isKinematic", "mass", "useGravity"})
        EXPECT_TRUE(rigidbody->field(field)) << field;
    const TypeInfo* collider = registry().find("Collider");
    ASSERT_TRUE(collider);
    for (const char* name :
         {"BoxCollider", "SphereCollider", "CapsuleCollider", "TerrainCollider"}) {
        // Each concrete type has to be known as a Collider and offer isTrigger under its own name,
        // since a scene file names the concrete type.
        const TypeInfo* type = registry().find(name);
        ASSERT_TRUE(type) << name;
        EXPECT_TRUE(type->isA(*collider)) << name;
        EXPECT_TRUE(type->field("isTrigger")) << name;
    }
}

}  // namespace
}  // namespace engine
