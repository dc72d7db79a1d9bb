// The autopilot on flat courses: it passes every waypoint in order, close by, and stops at
// the last one; the same course gives the same run.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kits/vehicle/autopilot.h"
#include "vehicle_fixture.h"

namespace kits {
namespace {

using engine::Vec3;

// Most of the work is in drive(), which runs one course in a fresh world: it lets the bus settle,
// adds an Autopilot, steps frame by frame until arrival or the time limit, and returns what it
// measured as a Drive. The tests then judge that record against the pilot's own arrival radius, or
// compare two records with each other. Speed holding and letting go of the car are checked on
// worlds of their own, because they look at the bus before it arrives.
struct Course {
    const char* name;
    std::vector<Vec3> waypoints;
};

// Outlives the world it was measured in, so the radius is copied from the pilot too. The seconds
// run up to arrival only; the end position and speed are taken after the stopping time that
// follows.
struct Drive {
    bool arrived = false;
    float seconds = 0;
    std::vector<float> closest;  // ground distance to each waypoint while it was the goal
    Vec3 end;
    float endSpeedKmh = 0;
    float radius = 0;
};

// Height is left out: the waypoints lie at y 0, while the bus's own position needn't.
float groundDistance(Vec3 a, Vec3 b) {
    return engine::length(Vec3{a.x - b.x, 0, a.z - b.z});
}

Drive drive(const std::vector<Vec3>& waypoints, float limitSeconds = 90) {
    test::VehicleWorld world;
    world.settle();
    auto& pilot = world.bus().addComponent<Autopilot>();
    pilot.setWaypoints(waypoints);
    Drive result;
    result.radius = pilot.arriveRadius;
    // Larger than any distance on these courses, so the first measurement replaces it. A waypoint
    // that never becomes the goal keeps it and fails the distance check.
    result.closest.assign(waypoints.size(), 1e9f);
    const int limit = int(limitSeconds * test::kStepsPerSecond);
    int step = 0;
    for (; step < limit && !pilot.arrived(); ++step) {
        // Read before the frame, since the frame may move on to the next waypoint while the
        // distance reached still belongs to this one. Until arrival it is a valid index;
        // afterwards it equals the number of waypoints.
        const size_t goal = pilot.currentWaypoint();
        world.runtime.frame();
        float& closest = result.closest[goal];
        closest = std::min(closest, groundDistance(world.position(), waypoints[goal]));
        EXPECT_GE(pilot.currentWaypoint(), goal);  // never goes back
    }
    result.arrived = pilot.arrived();
    result.seconds = float(step) / test::kStepsPerSecond;
    // Arrival is reported once the bus is close enough, perhaps still rolling, so it gets time to
    // stop.
    world.seconds(3);
    result.end = world.position();
    result.endSpeedKmh = world.car->speedKmh();
    EXPECT_EQ(pilot.currentWaypoint(), waypoints.size());
    return result;
}

TEST(AutopilotTest, DrivesEachCourseThroughItsWaypointsAndStopsAtTheLast) {
    // The bus starts near the origin facing +z with +x on its right, so {0, 0, -40} can be reached
    // only by turning round.
    const Course courses[] = {
        {"straight", {{0, 0, 40}, {0, 0, 90}}},
        {"right turn", {{0, 0, 30}, {30, 0, 45}, {70, 0, 45}}},
        {"left turn", {{0, 0, 30}, {-30, 0, 45}, {-70, 0, 45}}},
        {"s-bend", {{0, 0, 30}, {20, 0, 60}, {0, 0, 90}, {0, 0, 120}}},
        {"behind the start", {{0, 0, -40}}},
        {"loop", {{0, 0, 40}, {40, 0, 40}, {40, 0, -10}, {0, 0, -10}, {0, 0, 20}}},
    };
    for (const Course& c : courses) {
        SCOPED_TRACE(c.name);
        const Drive d = drive(c.waypoints);
        ASSERT_TRUE(d.arrived);
        for (size_t i = 0; i < d.closest.size(); ++i)
            EXPECT_LT(d.closest[i], 2 * d.radius) << "waypoint " << i;
        EXPECT_LT(groundDistance(d.end, c.waypoints.back()), d.radius + 2);
        EXPECT_NEAR(d.endSpeedKmh, 0, 0.5f);
    }
}

TEST(AutopilotTest, HoldsItsTargetSpeedOnALongStraight) {
    test::VehicleWorld world;
    world.settle();
    auto& pilot = world.bus().addComponent<Autopilot>();
    pilot.targetSpeedKmh = 35;
    // 35 km/h is about 9.7 m/s, so 12 s cover less than 117 m and the bus is still under way when
    // its speed is read.
    pilot.setWaypoints({{0, 0, 190}});
    world.seconds(12);
    ASSERT_FALSE(pilot.arrived());
    EXPECT_NEAR(world.car->speedKmh(), 35, 3);
}

TEST(AutopilotTest, TheSameCourseGivesTheSameRun) {
    const std::vector<Vec3> course = {{0, 0, 30}, {25, 0, 50}, {25, 0, 80}};
    const Drive a = drive(course);
    const Drive b = drive(course);
    // Compared exactly, without a tolerance: two separate worlds must give the same floats step
    // for step.
    EXPECT_EQ(a.seconds, b.seconds);
    EXPECT_EQ(a.end, b.end);
}

TEST(AutopilotTest, LetsGoOfTheCarWhenDisabled) {
    test::VehicleWorld world;
    world.settle();
    auto& pilot = world.bus().addComponent<Autopilot>();
    pilot.setWaypoints({{0, 0, 100}});
    world.seconds(2);
    EXPECT_GT(world.car->throttle(), 0);
    pilot.setEnabled(false);
    // No frame runs in between, so disabling itself has to clear the throttle.
    EXPECT_EQ(world.car->throttle(), 0);
    EXPECT_EQ(world.car->brake(), 0);
}

}  // namespace
}  // namespace kits
