// A walking figure: where it walks, which way it faces, and when it stops.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "game/scene/npc_movement.h"
#include "game_fixture.h"
#include "support/near.h"

namespace game {
namespace {

using support::expectNear;
// How near the positions and directions these tests compute come to the expected ones.
constexpr float kNear = 1e-4f;

using engine::Vec3;

class WalkTest : public test::GameTest {
  protected:
    engine::Ref<engine::Transform> point(Vec3 at) {
        engine::GameObject& object = runtime.createObject("Point" + std::to_string(++points_));
        object.transform().setPosition(at);
        return &object.transform();
    }
    // A figure at `at` walking through `path`, with a walking flag that starts false.
    NPCMovement& figure(Vec3 at, std::initializer_list<Vec3> path, float speed = 2,
                        bool withAnimator = true) {
        std::vector<engine::Ref<engine::Transform>> targets;
        for (Vec3 p : path)
            targets.push_back(point(p));
        return makeWith<NPCMovement>("Walker", [&](NPCMovement& walker) {
            walker.transform().setPosition(at);
            if (withAnimator) {
                auto& animator = walker.gameObject().addComponent<engine::Animator>();
                animator.addParameter("IsWalking", engine::AnimatorParameter::makeBool(false));
                walker.animator = &animator;
            }
            walker.targetPoints = targets;
            walker.speed = speed;
        });
    }
    static int index(const NPCMovement& walker) {
        return walker.type().field("currentTargetIndex")->read(walker).get<int>();
    }
    static bool reached(const NPCMovement& walker) {
        return walker.type().field("reached")->read(walker).get<bool>();
    }
    static bool walking(const NPCMovement& walker) { return walker.animator->getBool("IsWalking"); }
    // Frames of one physics step each, until the figure's object is off (or `limit` frames).
    int walkToTheEnd(NPCMovement& walker, int limit = 2000) {
        int count = 0;
        while (walker.gameObject().activeSelf() && count < limit) {
            runtime.frame(0.02);
            ++count;
        }
        return count;
    }

    int points_ = 0;
};

TEST_F(WalkTest, FacesEachPointInTurnThenSwitchesItselfOffOnTheLast) {
    NPCMovement& walker = figure({0, 0, 0}, {{0, 0, 4}, {4, 0, 4}});
    frames(1, 0.02);
    expectNear(walker.transform().forward(), {0, 0, 1}, kNear);
    EXPECT_TRUE(walking(walker));
    EXPECT_EQ(index(walker), 0);

    while (index(walker) == 0)
        runtime.frame(0.02);
    EXPECT_EQ(index(walker), 1);
    // It turned where it arrived, within a tenth of the first point.
    const Vec3 arrived = walker.transform().position();
    EXPECT_LT(engine::distance(arrived, {0, 0, 4}), 0.1f);
    expectNear(walker.transform().forward(), engine::normalized(Vec3{4, 0, 4} - arrived), kNear);
    EXPECT_TRUE(walker.gameObject().activeSelf());

    walkToTheEnd(walker);
    EXPECT_FALSE(walker.gameObject().activeSelf());
    EXPECT_TRUE(reached(walker));
    EXPECT_EQ(index(walker), 2);
    EXPECT_LT(engine::distance(walker.transform().position(), {4, 0, 4}), 0.1f);
    expectNear(walker.transform().forward(), engine::normalized(Vec3{4, 0, 4} - arrived), kNear);
}

TEST_F(WalkTest, EachPhysicsStepMovesAtMostSpeedTimesTheStepAndLandsOnThePoint) {
    NPCMovement& walker = figure({0, 0, 0}, {{0, 3, 4}}, 5);
    frames(1, 0.02);  // one step of 0.1 m, in all three axes
    expectNear(walker.transform().position(), Vec3{0, 3, 4} * 0.02f, kNear);
    frames(1, 0.04);  // two more steps
    expectNear(walker.transform().position(), Vec3{0, 3, 4} * 0.06f, kNear);

    NPCMovement& close = figure({0, 0, 0}, {{0, 0, 0.05f}, {0, 0, 9}}, 5);
    frames(1, 0.02);
    expectNear(close.transform().position(), {0, 0, 0.05f}, 0);
}

TEST_F(WalkTest, APointCountsAsReachedOnlyWhenStrictlyNearerThanATenth) {
    struct Case {
        float distance;
        bool arrives;
    };
    for (const Case& c : {Case{0.1f, false}, Case{0.0999f, true}, Case{0.05f, true},
                          Case{0.0f, true}, Case{0.2f, false}}) {
        SCOPED_TRACE("distance " + std::to_string(c.distance));
        // At speed 0 the figure stays where it stands, so the distance is exactly the case's.
        NPCMovement& walker = figure({1, 0, 1}, {{1, 0, 1 + c.distance}}, 0);
        frames(3, 0.02);
        EXPECT_EQ(walker.gameObject().activeSelf(), !c.arrives);
        EXPECT_EQ(reached(walker), c.arrives);
        EXPECT_EQ(index(walker), c.arrives ? 1 : 0);
    }
}

TEST_F(WalkTest, OnePointIsFacedOnceWalkedToAndTheFigureSwitchesOff) {
    NPCMovement& walker = figure({0, 0, 0}, {{-3, 0, 0}});
    frames(1, 0.02);
    expectNear(walker.transform().forward(), {-1, 0, 0}, kNear);
    // Turning the figure by hand is not undone: it faced its point once, at start.
    walker.transform().setRotation(engine::fromEuler({0, 30, 0}));
    const int steps = walkToTheEnd(walker);
    EXPECT_EQ(steps, 72);  // 2.96 m at 0.04 m a step comes within 0.1 of the point
    EXPECT_FALSE(walker.gameObject().activeSelf());
    EXPECT_TRUE(reached(walker));
    expectNear(walker.transform().eulerAngles(), {0, 30, 0}, 1e-3f);
    expectNear(walker.transform().position(), {-2.92f, 0, 0}, kNear);
}

TEST_F(WalkTest, FacingLeavesTheHeightOutAndAPointUnderfootGivesTheIdentity) {
    NPCMovement& climber = figure({0, 0, 0}, {{0, 5, 5}});
    frames(1, 0.02);
    expectNear(climber.transform().forward(), {0, 0, 1}, kNear);
    expectNear(climber.transform().up(), {0, 1, 0}, kNear);

    NPCMovement& standing = figure({2, 0, 2}, {{2, 0.000005f, 2}, {9, 0, 2}}, 0);
    standing.transform().setRotation(engine::fromEuler({0, 90, 0}));
    frames(1, 0.02);
    // It turned to the identity at start, and then to the next point when it "arrived".
    EXPECT_EQ(index(standing), 1);
    expectNear(standing.transform().forward(), {1, 0, 0}, kNear);
}

TEST_F(WalkTest, ReEnablingWalksThePathAgainWithTheLastFacingUntilTheFirstPoint) {
    NPCMovement& walker = figure({0, 0, 0}, {{0, 0, 1}, {1, 0, 1}});
    walkToTheEnd(walker);
    ASSERT_TRUE(reached(walker));

    walker.animator->setBool("IsWalking", false);
    walker.transform().setPosition({0, 0, -2});
    walker.gameObject().setActive(true);
    EXPECT_EQ(index(walker), 0);
    EXPECT_FALSE(reached(walker));
    frames(10, 0.02);
    // No second start: still facing the way it last turned, walking backwards to the first point.
    expectNear(walker.transform().forward(), {1, 0, 0}, 0.1f);
    EXPECT_FALSE(walking(walker));
    EXPECT_LT(walker.transform().position().z, -1.5f);

    while (index(walker) == 0)
        runtime.frame(0.02);
    expectNear(walker.transform().forward(), {1, 0, 0}, 0.1f);
    EXPECT_TRUE(walking(walker));
    walkToTheEnd(walker);
    EXPECT_TRUE(reached(walker));
    expectNear(walker.transform().position(), {1, 0, 1}, 0.1f);
}

TEST_F(WalkTest, WithoutPointsItStandsAndSaysSo) {
    NPCMovement& walker = figure({1, 2, 3}, {});
    frames(5, 0.02);
    EXPECT_TRUE(walker.gameObject().activeSelf());
    EXPECT_FALSE(reached(walker));
    EXPECT_FALSE(walking(walker));
    expectNear(walker.transform().position(), {1, 2, 3}, 0);
    EXPECT_TRUE(logged(engine::LogLevel::Warning, "NPCMovement on /Walker: targetPoints is empty"));
}

TEST_F(WalkTest, WithoutAnAnimatorItStillWalksAndSaysSo) {
    NPCMovement& walker = figure({0, 0, 0}, {{0, 0, 1}}, 2, false);
    walkToTheEnd(walker);
    EXPECT_TRUE(reached(walker));
    EXPECT_TRUE(logged(engine::LogLevel::Warning, "NPCMovement on /Walker: animator is not set"));
}

TEST_F(WalkTest, AGonePointStopsTheWalkWhereItIs) {
    NPCMovement& walker = figure({0, 0, 0}, {{0, 0, 5}});
    frames(5, 0.02);
    const Vec3 there = walker.transform().position();
    runtime.destroy(walker.targetPoints[0]->gameObject());
    frames(5, 0.02);
    expectNear(walker.transform().position(), there, 0.05f);
    EXPECT_TRUE(walker.gameObject().activeSelf());
}

}  // namespace
}  // namespace game
