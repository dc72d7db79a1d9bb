// A step looks only at colliders whose fields were set, whose Transform or a parent's
// changed, or that joined; static colliders and triggers are held by Bullet's broadphase
// alone. Every way one still collider among many can change must still reach the world, and
// queries must still name the collider they found.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/registry.h"
#include "engine/reflect/type.h"

#include "physics_fixture.h"

namespace engine {
namespace {

// Changes one still collider at a time and checks, after a single step, that rays and trigger
// events reflect the change. Two table-driven tests share a pattern: build a subject on the y axis
// beside a distant crowd, step until a downward ray finds it, apply the case's change, step once,
// and compare the surface height now found. The other two check that a hit names the right
// collider among a hundred, and that a trigger's enter and exit events follow its changes. The
// single step matters: with more, a change that arrived late would still pass.
struct NoObjects final : RefResolver {
    GameObject* findObject(std::string_view) const override { return nullptr; }
};

// Keeps the events in the order they arrive, each with the name of the other object, so that a
// test can compare the whole list and also catch repeated or extra events.
class TriggerLog final : public Component {
  public:
    void onTriggerEnter(Collider& other) override {
        events.push_back("enter " + other.gameObject().name());
    }
    void onTriggerExit(Collider& other) override {
        events.push_back("exit " + other.gameObject().name());
    }
    std::vector<std::string> events;
};

class PhysicsWatchTest : public test::PhysicsFixture {
  protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        registerType<TriggerLog>("PhysicsWatchTriggerLog");
    }

    // Still colliders and triggers away from the origin, so that the one a case changes is
    // one among many.
    void crowd() {
        // Ten columns from x = 40 to 67 and six rows from z = 0 to 15, solid and trigger by turns.
        // Rays down the y axis and the objects the tests move stay clear of them.
        for (int i = 0; i < 60; ++i) {
            GameObject& o = runtime.createObject("Still");
            o.transform().setPosition({float(i % 10) * 3 + 40, 0, float(i / 10) * 3});
            o.addComponent<BoxCollider>().setTrigger(i % 2 == 1);
        }
    }

    std::optional<float> topAt(Vec3 from, const RaycastOptions& options = {}) {
        // The ray reaches 100 down from its start. Under the default options it passes through
        // triggers, so a collider that becomes one reads as no hit.
        auto hit = runtime.physics().raycast(from, {0, -1, 0}, 100, options);
        if (!hit) return std::nullopt;
        return hit->point.y;
    }
};

// One change to a fresh collider. An empty top means that the ray must find nothing afterwards,
// because the collider became a trigger, no longer lies under the axis or was refused.
struct FieldCase {
    const char* name;
    std::function<Collider&(GameObject&)> make;
    std::function<void(Collider&)> change;
    std::optional<float> top;  // first surface straight down the y axis after the change
};

template <class C>
C& as(Collider& c) {
    // Nothing checks the cast, so a case's change must name the same collider type that its make
    // function adds.
    return static_cast<C&>(c);
}

TEST_F(PhysicsWatchTest, EverySetterOfAStaticColliderReachesTheWorldAtTheNextStep) {
    auto box = [](GameObject& o) -> Collider& { return o.addComponent<BoxCollider>(); };
    auto sphere = [](GameObject& o) -> Collider& { return o.addComponent<SphereCollider>(); };
    // A new capsule is 2 high with radius 0.5 and stands upright, so its top is at 1. Laid along x
    // by direction 0 it is only its radius high, 0.5; with radius 1.5 the round part outgrows the
    // height and the top is at 1.5.
    auto capsule = [](GameObject& o) -> Collider& { return o.addComponent<CapsuleCollider>(); };
    // 2 m square, centred on the y axis, 1 m high.
    auto terrain = [](GameObject& o) -> Collider& {
        // The terrain extends from its position towards +x and +z, so it starts at -1 to have the
        // axis in its middle. Cut to a width or depth of 0.5 it ends at -0.5 and the ray misses
        // it.
        o.transform().setPosition({-1, 0, -1});
        auto& t = o.addComponent<TerrainCollider>();
        t.setWidth(2);
        t.setDepth(2);
        t.setResolution(3);
        t.setHeights(std::vector<float>(9, 1));
        return t;
    };
    const FieldCase cases[] = {
        {"box size", box,
         [](Collider& c) {
             as<BoxCollider>(c).setSize({1, 3, 1});
         },
         1.5f},
        {"box center", box,
         [](Collider& c) {
             as<BoxCollider>(c).setCenter({0, 2, 0});
         },
         2.5f},
        {"box made a trigger", box, [](Collider& c) { c.setTrigger(true); }, std::nullopt},
        {"sphere radius", sphere, [](Collider& c) { as<SphereCollider>(c).setRadius(2); }, 2},
        {"sphere center", sphere,
         [](Collider& c) {
             as<SphereCollider>(c).setCenter({0, 1, 0});
         },
         1.5f},
        {"capsule height", capsule, [](Collider& c) { as<CapsuleCollider>(c).setHeight(4); }, 2},
        {"capsule radius", capsule, [](Collider& c) { as<CapsuleCollider>(c).setRadius(1.5f); },
         1.5f},
        {"capsule direction", capsule, [](Collider& c) { as<CapsuleCollider>(c).setDirection(0); },
         0.5f},
        {"capsule center", capsule,
         [](Collider& c) {
             as<CapsuleCollider>(c).setCenter({0, 1, 0});
         },
         2},
        {"terrain heights", terrain,
         [](Collider& c) { as<TerrainCollider>(c).setHeights(std::vector<float>(9, 3)); }, 3},
        {"terrain width", terrain, [](Collider& c) { as<TerrainCollider>(c).setWidth(0.5f); },
         std::nullopt},
        {"terrain depth", terrain, [](Collider& c) { as<TerrainCollider>(c).setDepth(0.5f); },
         std::nullopt},
        // Nine heights no longer fit: the terrain is refused.
        {"terrain resolution", terrain,
         [](Collider& c) { as<TerrainCollider>(c).setResolution(2); }, std::nullopt},
        {"size through the registry", box,
         [](Collider& c) {
             // Writes the field by name, without the C++ setter call, and must be noticed just the
             // same. An empty string means success. A failed ASSERT leaves only this lambda, but
             // the height check that follows would still fail.
             const FieldInfo* size = registry().find("BoxCollider")->field("size");
             ASSERT_EQ(size->write(c, Json::array({1, 5, 1}), NoObjects{}), "");
         },
         2.5f},
        {"set while disabled, then enabled", box,
         [](Collider& c) {
             // The size changes while the collider is out of the world, so enabling it must bring
             // in the new shape, 7 / 2 = 3.5 high, and not the one it left with.
             c.setEnabled(false);
             as<BoxCollider>(c).setSize({1, 7, 1});
             c.setEnabled(true);
         },
         3.5f},
    };
    crowd();
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& subject = runtime.createObject("Subject");
        Collider& collider = c.make(subject);
        run(3);
        const std::optional<float> before = topAt({0, 20, 0});
        ASSERT_TRUE(before);
        // If the height were the same before and after, a change that never reached the world
        // would pass unseen.
        ASSERT_NE(before, c.top);
        c.change(collider);
        run(1);
        const std::optional<float> after = topAt({0, 20, 0});
        ASSERT_EQ(after.has_value(), c.top.has_value());
        if (c.top) {
            EXPECT_NEAR(*after, *c.top, 1e-4f);
        }
        // Clears the axis for the next case, whose ray could otherwise hit this subject first.
        runtime.destroy(subject);
        run(1);
    }
}

// What a case may touch. The cases are plain lambdas outside the fixture, so run is handed in for
// those that need a step between two changes.
struct PlacementScene {
    Runtime& runtime;
    GameObject& grandparent;
    GameObject& parent;
    GameObject& wall;  // box with its top at y = 0.5 until moved
    GameObject& sibling;
    GameObject& elsewhere;  // at y = 10, no collider
    std::function<void(int)> run;
};

struct PlacementCase {
    const char* name;
    std::function<void(PlacementScene&)> change;
    std::optional<float> top;
};

TEST_F(PhysicsWatchTest, MovesAndLifecycleOfAStillColliderTakeEffectAtTheNextStep) {
    const PlacementCase cases[] = {
        {"grandparent moved",
         [](PlacementScene& s) {
             s.grandparent.transform().setPosition({0, 3, 0});
         },
         3.5f},
        {"grandparent turned",
         [](PlacementScene& s) {
             // Half a turn about z leaves the wall's box where it was, top still at 0.5, and
             // swings the sibling from x = 10 to -10. The wall must survive the update of its
             // whole family.
             s.grandparent.transform().setLocalEulerAngles({0, 0, 180});
         },
         0.5f},
        {"disabled",
         [](PlacementScene& s) { s.wall.getComponent<BoxCollider>()->setEnabled(false); },
         std::nullopt},
        {"object deactivated", [](PlacementScene& s) { s.wall.setActive(false); }, std::nullopt},
        {"destroyed", [](PlacementScene& s) { s.runtime.destroy(s.wall); }, std::nullopt},
        {"disabled and enabled again",
         [](PlacementScene& s) {
             auto* box = s.wall.getComponent<BoxCollider>();
             box->setEnabled(false);
             s.run(1);
             box->setEnabled(true);
         },
         0.5f},
        // The new parents are watched from the step that saw the move.
        {"new parent moved a step later",
         [](PlacementScene& s) {
             // The wall keeps its local position, so it jumps to the new parent's height of 10.
             // When that parent then moves to 20, the top must follow to 20.5.
             s.wall.transform().setParent(&s.elsewhere.transform());
             s.run(1);
             s.elsewhere.transform().setPosition({0, 20, 0});
         },
         20.5f},
        {"old parent moved after the collider left it",
         [](PlacementScene& s) {
             // The wall stays at the origin as a root object. If the old parent still counted, its
             // move to 30 would matter to a collider that no longer belongs to it.
             s.wall.transform().setParent(nullptr);
             s.run(1);
             s.parent.transform().setPosition({0, 30, 0});
         },
         0.5f},
        // Destroyed before any step saw the move: the world forgets the parent on its own.
        {"old parent destroyed before a step saw the collider leave it",
         [](PlacementScene& s) {
             // With time stopped, the run carries out the destruction while no physics step
             // passes. The next run is the first step to see the wall under its new parent, whose
             // later move to 4 must then give 4.5.
             s.runtime.clock().timeScale = 0;
             s.wall.transform().setParent(&s.elsewhere.transform());
             s.runtime.destroy(s.parent);
             s.run(1);
             s.runtime.clock().timeScale = 1;
             s.run(1);
             s.elsewhere.transform().setPosition({0, 4, 0});
         },
         4.5f},
        {"sibling destroyed, then the parent moved",
         [](PlacementScene& s) {
             // Wall and sibling hang from the same parent. Losing one of them must not end the
             // watch on the parent while the other still depends on it.
             s.runtime.destroy(s.sibling);
             s.run(1);
             s.parent.transform().setPosition({0, 2, 0});
         },
         2.5f},
    };
    crowd();
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& grandparent = runtime.createObject("Grandparent");
        GameObject& parent = runtime.createObject("Parent");
        parent.transform().setParent(&grandparent.transform());
        GameObject& wall = runtime.createObject("Wall");
        wall.transform().setParent(&parent.transform());
        wall.addComponent<BoxCollider>();
        GameObject& sibling = runtime.createObject("Sibling");
        sibling.transform().setParent(&parent.transform());
        sibling.transform().setLocalPosition({10, 0, 0});
        sibling.addComponent<BoxCollider>();
        GameObject& elsewhere = runtime.createObject("Elsewhere");
        elsewhere.transform().setPosition({0, 10, 0});
        PlacementScene scene{runtime,
                             grandparent,
                             parent,
                             wall,
                             sibling,
                             elsewhere,
                             [this](int steps) { run(steps); }};
        // Refs give null once their object is destroyed, so the clean-up can ask which are left.
        // The wall is listed by itself because some cases take it out from under the grandparent.
        const Ref<GameObject> made[] = {&grandparent, &elsewhere, &wall};
        run(3);
        ASSERT_EQ(topAt({0, 5, 0}), 0.5f);
        c.change(scene);
        run(1);
        // From below the elsewhere object's height, unless the wall went up with it.
        const float from = c.top && *c.top > 5 ? 50 : 5;
        const std::optional<float> after = topAt({0, from, 0});
        ASSERT_EQ(after.has_value(), c.top.has_value());
        if (c.top) {
            EXPECT_NEAR(*after, *c.top, 1e-4f);
        }
        // Cases destroy or move some of them; whatever is left goes.
        for (const Ref<GameObject>& left : made)
            if (GameObject* o = left.get()) runtime.destroy(*o);
        run(1);
    }
}

TEST_F(PhysicsWatchTest, RaysNameTheStaticColliderOrTriggerTheyHit) {
    // A grid of boxes of different heights, each with a trigger above it.
    std::vector<Collider*> solids, triggers;
    for (int i = 0; i < 100; ++i) {
        // Columns and rows are 2 apart and the boxes 1 wide, so a ray meets one box only. Each box
        // is 0.01 higher than the last, so the hit height also tells which one it was.
        const Vec3 at = {float(i % 10) * 2, float(i) * 0.01f, float(i / 10) * 2};
        GameObject& box = runtime.createObject("Box");
        box.transform().setPosition(at);
        solids.push_back(&box.addComponent<BoxCollider>());
        GameObject& zone = runtime.createObject("Zone");
        zone.transform().setPosition(at + Vec3{0, 3, 0});
        auto& trigger = zone.addComponent<BoxCollider>();
        trigger.setTrigger(true);
        triggers.push_back(&trigger);
    }
    run(2);
    RaycastOptions withTriggers;
    withTriggers.hitTriggers = true;
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        // For i = 37 this is column 7, row 3: the ray falls at x = 14.1, z = 6.1 and meets the box
        // at 0.37 + 0.5 = 0.87. The first ray must pass through the trigger above, the second must
        // stop at it.
        const Vec3 over = {float(i % 10) * 2 + 0.1f, 20, float(i / 10) * 2 + 0.1f};
        auto hit = runtime.physics().raycast(over, {0, -1, 0});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, solids[size_t(i)]);
        EXPECT_EQ(hit->rigidbody, nullptr);
        EXPECT_NEAR(hit->point.y, float(i) * 0.01f + 0.5f, 1e-4f);
        auto zone = runtime.physics().raycast(over, {0, -1, 0}, 100, withTriggers);
        ASSERT_TRUE(zone);
        EXPECT_EQ(zone->collider, triggers[size_t(i)]);
    }
    // One box moved onto another's place is hit above it from the next step on.
    solids[0]->transform().setPosition({18, 1, 18});
    run(1);
    auto hit = runtime.physics().raycast({18.1f, 2.9f, 18.1f}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, solids[0]);
}

TEST_F(PhysicsWatchTest, AStaticTriggerAmongManyEntersAndExitsAsItChanges) {
    crowd();
    GameObject& pad = runtime.createObject("Pad");
    auto& zone = pad.addComponent<BoxCollider>();
    zone.setTrigger(true);
    auto& log = pad.addComponent<TriggerLog>();
    GameObject& bus = runtime.createObject("Bus");
    bus.transform().setPosition({0, 0, 3});
    bus.addComponent<BoxCollider>();
    // Kinematic, so that gravity does not pull the bus out of the zone and it moves only when its
    // transform is set.
    bus.addComponent<Rigidbody>().isKinematic = true;
    struct Step {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> events;
    };
    // Each step starts from the state the one before left, so the order matters. The bus spans z =
    // 2.5 to 3.5; the zone grown to 6 reaches from -3 to 3 and overlaps it, and shrunk to 1 it
    // ends at 0.5.
    const Step steps[] = {
        {"apart", [] {}, {}},
        {"grown onto the bus",
         [&] {
             zone.setSize({1, 1, 6});
         },
         {"enter Bus"}},
        {"still inside", [] {}, {}},
        {"shrunk off it",
         [&] {
             zone.setSize({1, 1, 1});
         },
         {"exit Bus"}},
        {"moved onto it",
         [&] {
             pad.transform().setPosition({0, 0, 3});
         },
         {"enter Bus"}},
        // Leaving the world while inside sends nothing; joining again enters again.
        {"disabled inside", [&] { zone.setEnabled(false); }, {}},
        {"enabled inside", [&] { zone.setEnabled(true); }, {"enter Bus"}},
        {"made solid", [&] { zone.setTrigger(false); }, {"exit Bus"}},
        {"made a trigger again", [&] { zone.setTrigger(true); }, {"enter Bus"}},
        {"bus driven away",
         [&] {
             bus.transform().setPosition({0, 0, 10});
         },
         {"exit Bus"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Cleared before the change, so that the list holds only what this change and its one step
        // caused.
        log.events.clear();
        s.change();
        run(1);
        EXPECT_EQ(log.events, s.events);
    }
}

}  // namespace
}  // namespace engine
