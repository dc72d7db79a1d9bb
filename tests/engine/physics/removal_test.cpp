// Colliders and bodies leaving the world in numbers: what stays behaves as if the others had
// never been there (placements followed, compounds in joining order, trigger pairs in order).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/type.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

std::vector<std::string> heard;

class RemovalEar final : public Component {
  public:
    void onTriggerEnter(Collider& other) override {
        heard.push_back(gameObject().name() + " enter " + other.gameObject().name());
    }
    void onTriggerExit(Collider& other) override {
        heard.push_back(gameObject().name() + " exit " + other.gameObject().name());
    }
};

class PhysicsRemovalTest : public PhysicsFixture {
  protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        registerType<RemovalEar>("PhysicsRemovalEar");
        heard.clear();
    }

    GameObject& box(const std::string& name, Vec3 at, Transform* parent = nullptr,
                    bool trigger = false) {
        GameObject& o = runtime.createObject(name, parent);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().setTrigger(trigger);
        return o;
    }

    // The name of what a ray straight down from high above `x, z` hits first.
    std::string hitBelow(float x, float z) {
        auto hit = runtime.physics().raycast({x, 50, z}, {0, -1, 0}, 100);
        return hit ? hit->collider->gameObject().name() : "";
    }
};

TEST_F(PhysicsRemovalTest, CollidersOfASharedParentStillFollowItAfterOthersLeave) {
    // Removing some children of one parent reorders the parent's list of watchers; each
    // collider left must still hear its parent's moves.
    GameObject& parent = runtime.createObject("Parent");
    std::vector<GameObject*> children;
    for (int i = 0; i < 8; ++i)
        children.push_back(
            &box("C" + std::to_string(i), {float(i) * 3, 0, 0}, &parent.transform()));
    run(1);
    for (int i : {0, 3, 4, 7})
        runtime.destroy(*children[size_t(i)]);
    children[5]->getComponent<BoxCollider>()->setEnabled(false);
    run(1);
    parent.transform().setPosition({0, 0, 10});
    run(1);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const bool stays = i == 1 || i == 2 || i == 6;
        EXPECT_EQ(hitBelow(float(i) * 3, 10), stays ? "C" + std::to_string(i) : "");
        EXPECT_EQ(hitBelow(float(i) * 3, 0), "");
    }
    // The disabled one comes back where its parent now is.
    children[5]->getComponent<BoxCollider>()->setEnabled(true);
    run(1);
    EXPECT_EQ(hitBelow(15, 10), "C5");
}

TEST_F(PhysicsRemovalTest, ABodyKeepsItsRemainingCollidersInJoiningOrder) {
    // Rays name a body's collider by its place in the compound: after removals in the middle
    // each remaining child must still be named as itself.
    GameObject& body = runtime.createObject("Body");
    body.addComponent<Rigidbody>().isKinematic = true;
    std::vector<GameObject*> parts;
    for (int i = 0; i < 6; ++i)
        parts.push_back(&box("P" + std::to_string(i), {float(i) * 3, 0, 0}, &body.transform()));
    run(1);
    runtime.destroy(*parts[1]);
    runtime.destroy(*parts[4]);
    run(1);
    parts[2]->getComponent<BoxCollider>()->setEnabled(false);
    parts[2]->getComponent<BoxCollider>()->setEnabled(true);
    run(1);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        auto hit = runtime.physics().raycast({float(i) * 3, 50, 0}, {0, -1, 0}, 100);
        if (i == 1 || i == 4) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->gameObject().name(), "P" + std::to_string(i));
        EXPECT_EQ(hit->rigidbody, body.getComponent<Rigidbody>());
    }
}

TEST_F(PhysicsRemovalTest, CollidersOfARemovedBodyBecomeStaticOrJoinTheBodyAbove) {
    GameObject& outer = runtime.createObject("Outer");
    outer.addComponent<Rigidbody>().isKinematic = true;
    GameObject& inner = runtime.createObject("Inner", &outer.transform());
    inner.addComponent<Rigidbody>().isKinematic = true;
    box("A", {0, 0, 0}, &inner.transform());
    box("B", {3, 0, 0}, &inner.transform());
    GameObject& loose = runtime.createObject("Loose");
    loose.addComponent<Rigidbody>().isKinematic = true;
    box("C", {6, 0, 0}, &loose.transform());
    run(1);
    runtime.destroy(*inner.getComponent<Rigidbody>());
    runtime.destroy(*loose.getComponent<Rigidbody>());
    run(1);
    auto bodyOf = [this](float x) -> const Rigidbody* {
        auto hit = runtime.physics().raycast({x, 50, 0}, {0, -1, 0}, 100);
        return hit ? hit->rigidbody : nullptr;
    };
    EXPECT_EQ(bodyOf(0), outer.getComponent<Rigidbody>());
    EXPECT_EQ(bodyOf(3), outer.getComponent<Rigidbody>());
    EXPECT_EQ(bodyOf(6), nullptr);
    EXPECT_EQ(hitBelow(6, 0), "C");
}

TEST_F(PhysicsRemovalTest, TriggersLeftAfterManyLeaveStillEnterAndExitInJoiningOrder) {
    // Static triggers are held in no set order; the pairs still report in the order the
    // colliders joined.
    std::vector<GameObject*> zones;
    for (int i = 0; i < 10; ++i) {
        GameObject& z = box("Z" + std::to_string(i), {float(i % 2), 0, 0}, nullptr, true);
        z.addComponent<RemovalEar>();
        zones.push_back(&z);
    }
    GameObject& mover = runtime.createObject("Mover");
    mover.transform().setPosition({0.5f, 0, 30});
    mover.addComponent<BoxCollider>();
    mover.addComponent<Rigidbody>().isKinematic = true;
    run(1);
    mover.transform().setPosition({0.5f, 0, 0});
    run(1);
    ASSERT_EQ(heard.size(), 10u);
    heard.clear();
    // Leaving inside a trigger sends no exit, for any number of leavers in one frame.
    for (int i : {0, 2, 3, 6, 9})
        runtime.destroy(*zones[size_t(i)]);
    run(2);
    EXPECT_TRUE(heard.empty());
    mover.transform().setPosition({0.5f, 0, 30});
    run(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Z1 exit Mover", "Z4 exit Mover", "Z5 exit Mover",
                                               "Z7 exit Mover", "Z8 exit Mover"}));
    heard.clear();
    // One that leaves and comes back in the same frame, inside, enters anew.
    mover.transform().setPosition({0.5f, 0, 0});
    run(1);
    heard.clear();
    zones[4]->setActive(false);
    zones[4]->setActive(true);
    run(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Z4 enter Mover"}));
}

TEST_F(PhysicsRemovalTest, ManyStaticsLeavingTogetherLeaveTheOthersFoundWhereTheyAre) {
    // Enough colliders at once that they join and leave Bullet's broadphase as a batch; rays
    // between removals and the next step must already miss the leavers.
    constexpr int kCount = 600;
    GameObject& parent = runtime.createObject("Parent");
    std::vector<GameObject*> boxes;
    for (int i = 0; i < kCount; ++i)
        boxes.push_back(&box("B" + std::to_string(i), {float(i % 30) * 3, 0, float(i / 30) * 3},
                             i % 2 ? &parent.transform() : nullptr));
    GameObject& resting = ball("Resting", {float(301 % 30) * 3, 1.0f, float(301 / 30) * 3});
    run(150);
    ASSERT_TRUE(resting.getComponent<Rigidbody>()->isSleeping());
    auto gone = [](int i) { return (i >= 250 && i < 350) || i % 7 == 0; };
    for (int i = 0; i < kCount; ++i)
        if (gone(i)) runtime.destroy(*boxes[size_t(i)]);
    // Disabled outside a step: rays see the change before the world steps again.
    boxes[1]->getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(hitBelow(3, 0), "");
    run(1);
    auto expected = [&gone](int i) {
        return gone(i) || i == 1 ? std::string() : "B" + std::to_string(i);
    };
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        if (i == 301) continue;
        EXPECT_EQ(hitBelow(float(i % 30) * 3, float(i / 30) * 3), expected(i));
    }
    // The ball on a box that left wakes and falls; the parent's colliders follow it still.
    run(30);
    EXPECT_LT(resting.transform().position().y, 0.0f);
    parent.transform().setPosition({0, 0, 200});
    run(1);
    for (int i = 1; i < kCount; i += 2) {
        SCOPED_TRACE(i);
        if (i == 301) continue;
        EXPECT_EQ(hitBelow(float(i % 30) * 3, float(i / 30) * 3 + 200), expected(i));
        EXPECT_EQ(hitBelow(float(i % 30) * 3, float(i / 30) * 3), "");
    }
}

TEST_F(PhysicsRemovalTest, ASweepThroughTriggersLeftAmongManyHearsTheSameForAnyNumberOfMovers) {
    // A few movers have the static triggers near them tested pair by pair, many have each
    // queried against the broadphase; both must report the same, after removals in the middle.
    for (int idle : {0, 40}) {
        SCOPED_TRACE(idle);
        std::vector<GameObject*> zones;
        for (int i = 0; i < 300; ++i) {
            GameObject& z = box("Z" + std::to_string(i), {float(i) * 3, 0, 0}, nullptr, true);
            z.addComponent<RemovalEar>();
            zones.push_back(&z);
        }
        std::vector<GameObject*> parked;
        for (int k = 0; k < idle; ++k) {
            GameObject& p = box("Parked" + std::to_string(k), {float(k) * 3, 0, 500});
            p.addComponent<Rigidbody>().isKinematic = true;
            parked.push_back(&p);
        }
        GameObject& mover = box("Mover", {-10, 0, 0});
        mover.addComponent<Rigidbody>().isKinematic = true;
        run(1);
        auto removed = [](int i) { return i >= 100 && i < 200 && i % 4 != 0; };
        for (int i = 0; i < 300; ++i)
            if (removed(i)) runtime.destroy(*zones[size_t(i)]);
        run(1);
        heard.clear();
        // Two boxes 3 apart: the mover overlaps one zone at a time at each zone's centre.
        for (int i : {99, 100, 101, 104, 196, 200}) {
            mover.transform().setPosition({float(i) * 3, 0, 0});
            run(1);
        }
        EXPECT_EQ(heard, (std::vector<std::string>{
                             "Z99 enter Mover", "Z99 exit Mover", "Z100 enter Mover",
                             "Z100 exit Mover", "Z104 enter Mover", "Z104 exit Mover",
                             "Z196 enter Mover", "Z196 exit Mover", "Z200 enter Mover"}));
        for (int i = 0; i < 300; ++i)
            if (!removed(i)) runtime.destroy(*zones[size_t(i)]);
        for (GameObject* p : parked)
            runtime.destroy(*p);
        runtime.destroy(mover);
        run(1);
    }
}

TEST_F(PhysicsRemovalTest, CollidersMadeAfterOthersLeftFollowTheirOwnTransforms) {
    // New objects may take the memory of ones just freed; what watched the old Transforms
    // must not be taken for the new ones, nor lost for them.
    std::vector<GameObject*> old;
    for (int i = 0; i < 300; ++i)
        old.push_back(&box("Old" + std::to_string(i), {float(i) * 3, 0, 0}));
    run(1);
    for (GameObject* o : old)
        runtime.destroy(*o);
    run(1);
    std::vector<GameObject*> fresh;
    for (int i = 0; i < 300; ++i)
        fresh.push_back(&box("New" + std::to_string(i), {float(i) * 3, 0, 10}));
    run(1);
    for (int i = 0; i < 300; i += 3)
        fresh[size_t(i)]->transform().setPosition({float(i) * 3, 0, 20});
    run(1);
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        const bool moved = i % 3 == 0;
        EXPECT_EQ(hitBelow(float(i) * 3, 0), "");
        EXPECT_EQ(hitBelow(float(i) * 3, 10), moved ? "" : "New" + std::to_string(i));
        EXPECT_EQ(hitBelow(float(i) * 3, 20), moved ? "New" + std::to_string(i) : "");
    }
}

}  // namespace
}  // namespace engine::test
