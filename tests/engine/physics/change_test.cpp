// Static colliders are described to Bullet again only when a field or a placement on their
// way to the root changed: every kind of change must still reach the physics world.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/reflect/type.h"

#include "physics_fixture.h"

namespace engine {
namespace {

// Changes a static collider or its surroundings after the world has taken it in, runs one step and
// looks at what the world now holds. The fixture subclass looks through topAt, which drops a ray
// and returns the height it meets. Table cases work on a Scene of references to objects built
// afresh for each of them. Further tests cover what such changes do to others: whether a sleeping
// body wakes, whether a trigger reports an enter, and whether a query made between steps swallows
// a change.
class EnterCounter final : public Component {
  public:
    void onTriggerEnter(Collider& /*other*/) override { ++enters; }
    int enters = 0;
};

// References only: the objects belong to the runtime, and a Scene is of no use once its case has
// destroyed them.
struct Scene {
    GameObject& holder;
    GameObject& wall;
    BoxCollider& box;
    GameObject& other;
};

struct ChangeCase {
    const char* name;
    std::function<void(Scene&)> change;
    // World height. The wall is a 1 m cube, so its top is its centre plus 0.5, and under a parent
    // scaled by 4 it is 0.5 * 4 = 2.
    float top;  // height of the first surface straight down at x = 0.2, z = 0.2
};

class PhysicsChangeTest : public test::PhysicsFixture {
  protected:
    // Empty when the ray meets nothing, so a collider that has dropped out of the world is told
    // apart from one at the wrong height.
    std::optional<float> topAt(Vec3 from) {
        auto hit = runtime.physics().raycast(from, {0, -1, 0});
        if (!hit) return std::nullopt;
        return hit->point.y;
    }
};

TEST_F(PhysicsChangeTest, EveryChangeToAStaticColliderReachesTheWorldAtTheNextStep) {
    const ChangeCase cases[] = {
        {"own position",
         [](Scene& s) {
             s.wall.transform().setPosition({0, 2, 0});
         },
         2.5f},
        {"own local position",
         [](Scene& s) {
             s.wall.transform().setLocalPosition({0, 1, 0});
         },
         1.5f},
        {"own rotation",
         [](Scene& s) {
             s.wall.transform().setLocalEulerAngles({90, 0, 0});
         },
         0.5f},
        {"parent moved",
         [](Scene& s) {
             s.holder.transform().setPosition({0, 3, 0});
         },
         3.5f},
        {"parent scaled",
         [](Scene& s) {
             s.holder.transform().setLocalScale({1, 4, 1});
         },
         2},
        {"size field",
         [](Scene& s) {
             s.box.setSize({1, 5, 1});
         },
         2.5f},
        {"center field",
         [](Scene& s) {
             s.box.setCenter({0, 1, 0});
         },
         1.5f},
        // The other parent has seen fewer changes, so the counts summed over the new
        // ancestry equal the old sum: the new parent itself must be noticed.
        {"new parent, same count",
         [](Scene& s) { s.wall.transform().setParent(&s.other.transform()); }, 6.5f},
        {"no parent", [](Scene& s) { s.wall.transform().setParent(nullptr); }, 0.5f},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& holder = runtime.createObject("Holder");
        // Each height differs from the one before, so these are three real changes against the
        // single one on the other parent. The case named for equal counts rests on that
        // difference. The last value brings the holder back to 0, which the starting height of 0.5
        // needs.
        for (float y : {0.2f, 0.1f, 0.0f})
            holder.transform().setPosition({0, y, 0});
        GameObject& other = runtime.createObject("Other");
        other.transform().setPosition({0, 6, 0});
        GameObject& wall = runtime.createObject("Wall");
        wall.transform().setParent(&holder.transform());
        auto& box = wall.addComponent<BoxCollider>();
        Scene scene{holder, wall, box, other};
        run(3);
        // Shows that the world has taken in the old state, so the change below acts on a collider
        // already placed there. An empty optional fails this too.
        ASSERT_EQ(topAt({0.2f, 20, 0.2f}), 0.5f);
        c.change(scene);
        // One step, no more: a change that arrived later would be missed here.
        run(1);
        // A miss turns into -100, which lies far from each expected height and so fails with a
        // readable number.
        EXPECT_NEAR(topAt({0.2f, 20, 0.2f}).value_or(-100), c.top, 1e-4f);
        runtime.destroy(holder);
        runtime.destroy(other);
        runtime.destroy(wall);
        // Lets the destroyed objects go before the next case builds its own wall in the same
        // place.
        runtime.frame();
    }
}

TEST_F(PhysicsChangeTest, TerrainHeightsSetAgainWithOneChangedReshapeTheGround) {
    GameObject& land = runtime.createObject("Land");
    auto& terrain = land.addComponent<TerrainCollider>();
    // Three samples over 2 m lie 1 m apart, starting from the object's origin. Index 4 of the 9 is
    // row 1, column 1, so it sits at x = 1, z = 1, right under the ray.
    terrain.setWidth(2);
    terrain.setDepth(2);
    terrain.setResolution(3);
    terrain.setHeights(std::vector<float>(9, 1));
    run(2);
    EXPECT_NEAR(topAt({1, 20, 1}).value_or(-100), 1, 1e-4f);
    std::vector<float> heights = terrain.heights();
    heights[4] = 3;
    terrain.setHeights(heights);
    run(1);
    EXPECT_NEAR(topAt({1, 20, 1}).value_or(-100), 3, 1e-4f);
    land.transform().setLocalScale({1, 2, 1});
    run(1);
    // The object's scale applies to the heights as well: the sample of 3 comes out at 3 * 2 = 6.
    EXPECT_NEAR(topAt({1, 20, 1}).value_or(-100), 6, 1e-4f);
}

TEST_F(PhysicsChangeTest, ABodyStaysAsleepWhenItsGroundIsWrittenWithTheSamePlacement) {
    GameObject& floor = ground();
    GameObject& o = ball("Ball", {0, 0.5f, 0});
    run(200);
    ASSERT_TRUE(o.getComponent<Rigidbody>()->isSleeping());
    // Both writes repeat what ground() set. If a write alone counted as a change, the floor would
    // be described anew and the ball woken.
    floor.transform().setPosition(floor.transform().position());
    floor.getComponent<BoxCollider>()->setSize({40, 1, 40});
    run(1);
    EXPECT_TRUE(o.getComponent<Rigidbody>()->isSleeping());
    // A real move wakes it, and it falls onto the lowered floor.
    floor.transform().setPosition({0, -1.5f, 0});
    run(100);
    // The floor's centre at -1.5 puts its top at -1, and the ball's radius adds 0.5.
    EXPECT_NEAR(o.transform().position().y, -0.5f, 0.02f);
}

// Here the trigger moves while the body stays still, so the enter has to be found from the
// trigger's side.
TEST_F(PhysicsChangeTest, AStaticTriggerMovedOntoABodyReportsTheEnter) {
    registerType<EnterCounter>("PhysicsChangeEnterCounter");
    GameObject& coin = runtime.createObject("Coin");
    coin.transform().setPosition({50, 0, 0});
    coin.addComponent<BoxCollider>().setTrigger(true);
    auto& counter = coin.addComponent<EnterCounter>();
    // Many static triggers, so that only those near a body are queried.
    for (int i = 0; i < 20; ++i) {
        GameObject& far = runtime.createObject("Far");
        far.transform().setPosition({float(i) * 3 + 100, 0, 0});
        far.addComponent<BoxCollider>().setTrigger(true);
    }
    GameObject& bus = runtime.createObject("Bus");
    bus.addComponent<BoxCollider>();
    bus.addComponent<Rigidbody>().isKinematic = true;
    run(3);
    EXPECT_EQ(counter.enters, 0);
    coin.transform().setPosition({0, 0, 0});
    // The coin now overlaps the motionless bus, and a single step must report it once.
    run(1);
    EXPECT_EQ(counter.enters, 1);
}

// The query may take note of the wall's new placement without putting it into the world. The next
// step must then still see the wall as changed, or it would stay at its old height for good.
TEST_F(PhysicsChangeTest, AMoveSeenByAQueryBetweenStepsIsPlacedAtTheNextStep) {
    GameObject& wall = runtime.createObject("Wall");
    wall.addComponent<BoxCollider>();
    run(2);
    wall.transform().setPosition({0, 4, 0});
    // A collider joining makes the query bring the world in line first.
    runtime.createObject("Newcomer").addComponent<SphereCollider>();
    (void)runtime.physics().raycast({30, 20, 0}, {0, -1, 0});
    run(1);
    // The newcomer sits at the origin with its top at 0.5, below the raised wall, so it cannot
    // stand in for the wall here.
    EXPECT_NEAR(topAt({0.2f, 20, 0.2f}).value_or(-100), 4.5f, 1e-4f);
}

}  // namespace
}  // namespace engine
