// The ray-cast vehicle on flat ground.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Drives a four-wheeled box over a flat slab whose top is at y = 0 and checks where it ends up: at
// rest, under engine force, brake and steering, while kinematic, and once its chassis or world is
// gone. SetUp builds ground, chassis and vehicle; drive() sets the wheel inputs, which stay until
// changed, and run() lets frames pass. A frame is 0.02 s, so 50 make one second, and the expected
// speeds and distances count on that. Wheels 0 and 1 are the steered front pair, 2 and 3 the
// driven rear pair.
constexpr int kSecond = 50;  // physics steps, one per frame

class PhysicsVehicleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log().setEcho(false);
        log().clearCapture();
        runtime.setFrameLength(0.02f);
        GameObject& ground = runtime.createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().setSize({400, 1, 400});

        // The mounts start at 1.2 - 0.2 = 1.0 and spring plus wheel reach down 0.5 + 0.4 = 0.9, so
        // the bus drops about 0.1 before its wheels touch.
        bus.transform().setPosition({0, 1.2f, 0});
        bus.addComponent<BoxCollider>().setSize({2, 0.6f, 4});
        auto& rb = bus.addComponent<Rigidbody>();
        rb.mass = 1200;
        rb.centerOfMass = {0, -0.3f, 0};
        std::vector<WheelSettings> wheels;
        for (Vec3 mount : {Vec3{-1, -0.2f, 1.5f}, Vec3{1, -0.2f, 1.5f}, Vec3{-1, -0.2f, -1.5f},
                           Vec3{1, -0.2f, -1.5f}}) {
            WheelSettings w;
            w.connectionPoint = mount;
            w.radius = 0.4f;
            w.suspensionRestLength = 0.5f;
            w.isFrontWheel = mount.z > 0;
            wheels.push_back(w);
        }
        vehicle = runtime.physics().createRaycastVehicle(rb, wheels);
    }
    void TearDown() override { log().setEcho(true); }

    void run(int steps) {
        for (int i = 0; i < steps; ++i)
            runtime.frame();
    }
    void drive(float engine, float brake, float steering = 0) {
        for (int i = 0; i < 4; ++i) {
            vehicle->setEngineForce(i, i >= 2 ? engine : 0);
            vehicle->setBrake(i, brake);
            vehicle->setSteering(i, i < 2 ? steering : 0);
        }
    }
    Rigidbody& body() { return *bus.getComponent<Rigidbody>(); }

    Runtime runtime;
    // Declared after runtime, which creates it. The vehicle comes last so that it is destroyed
    // first, while its world still exists.
    GameObject& bus = runtime.createObject("Bus");
    std::unique_ptr<RaycastVehicle> vehicle;
};

TEST_F(PhysicsVehicleTest, SettlesOnItsSuspension) {
    run(2 * kSecond);
    EXPECT_TRUE(vehicle->isDriving());
    // Each spring carries a quarter of the weight: it is g / (4 x stiffness) short of rest.
    const float compressed = 0.5f - 9.81f / (4 * 20);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const WheelState& w = vehicle->wheel(i);
        EXPECT_TRUE(w.grounded);
        EXPECT_NEAR(w.suspensionLength, compressed, 0.01f);
        EXPECT_NEAR(w.position.y, 0.4f, 0.01f);
        EXPECT_NEAR(w.contactPoint.y, 0, 1e-3f);
        EXPECT_NEAR(w.contactNormal.y, 1, 1e-4f);
        const Vec3 mount = bus.transform().transformPoint(vehicle->settings(i).connectionPoint);
        EXPECT_NEAR(w.position.x, mount.x, 1e-3f);
        EXPECT_NEAR(w.position.z, mount.z, 1e-3f);
    }
    // The mounts sit 0.2 below the bus origin, so it rests at 0.2 + wheel radius 0.4 + spring
    // 0.377, about 0.977.
    EXPECT_NEAR(bus.transform().position().y, 0.2f + 0.4f + compressed, 0.01f);
    EXPECT_LT(length(body().velocity), 0.01f);
}

TEST_F(PhysicsVehicleTest, DrivesForwardUnderEngineForceAndStopsUnderBrake) {
    run(kSecond);
    // 3000 on each rear wheel is 6000 N in all, 5 m/s^2 for 1200 kg: at most about 15 m/s and 22.5
    // m after three seconds.
    drive(3000, 0);
    run(3 * kSecond);
    const float speed = vehicle->forwardSpeed();
    // Four wheels' worth of 3000 N on the rear pair: about 5 m/s^2 for 1200 kg.
    EXPECT_GT(speed, 10);
    EXPECT_LT(speed, 16);
    EXPECT_GT(bus.transform().position().z, 15);
    EXPECT_NEAR(bus.transform().position().x, 0, 0.05f);
    EXPECT_LT(angle(bus.transform().rotation(), Quat::identity()), 2.0f);
    // The wheels roll forward, the front of each wheel turning down, by the distance
    // travelled over the radius.
    const Quat before = vehicle->wheel(2).rotation;
    runtime.frame();
    const Quat after = vehicle->wheel(2).rotation;
    EXPECT_LT((inverse(before) * after * Vec3::forward()).y, 0);
    // At 15 m/s one frame covers 0.3 m, which is 0.75 rad on a 0.4 m wheel, or 43 degrees. Over
    // many frames the turn could pass 180 degrees and the angle between two rotations would no
    // longer measure it.
    const float rolled = vehicle->forwardSpeed() * 0.02f / 0.4f * 180 / 3.14159265f;
    EXPECT_NEAR(angle(before, after), rolled, 0.1f * rolled);

    // The engine force stays on, so the brakes have to stop the bus against it and then hold it
    // there.
    drive(3000, 8000);
    run(3 * kSecond);
    EXPECT_LT(std::abs(vehicle->forwardSpeed()), 0.05f);
    const float stoppedAt = bus.transform().position().z;
    run(kSecond);
    EXPECT_NEAR(bus.transform().position().z, stoppedAt, 0.02f);
}

struct TurnCase {
    const char* name;
    float engine;
    float steering;
    float expectDx;  // sign of the sideways drift
    float expectDz;  // sign of the travel
};

TEST_F(PhysicsVehicleTest, SteersAndReverses) {
    const TurnCase cases[] = {
        {"forward right", 2000, 15, 1, 1},
        {"forward left", 2000, -15, -1, 1},
        {"reverse", -2000, 0, 0, -1},
    };
    run(kSecond);
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one bus, so pose and both velocities are put back by hand. Height 1 is
        // close to the settled 0.977, and drive() overwrites each input of the case before.
        bus.transform().setPosition({0, 1, 0});
        bus.transform().setRotation(Quat::identity());
        body().velocity = {};
        body().angularVelocity = {};
        drive(c.engine, 0, c.steering);
        run(3 * kSecond);
        const Vec3 p = bus.transform().position();
        if (c.expectDx == 0)
            EXPECT_NEAR(p.x, 0, 0.05f);
        else
            EXPECT_GT(p.x * c.expectDx, 1);
        EXPECT_GT(p.z * c.expectDz, 2);
        EXPECT_EQ(vehicle->forwardSpeed() > 0, c.expectDz > 0);
    }
}

TEST_F(PhysicsVehicleTest, AKinematicChassisHoldsTheWheelsUntilReleased) {
    run(kSecond);
    const Vec3 parked = bus.transform().position();
    drive(3000, 0);
    body().isKinematic = true;
    run(kSecond);
    EXPECT_FALSE(vehicle->isDriving());
    EXPECT_EQ(bus.transform().position(), parked);
    // drive() is not called again: the force set before the hold must still be there to move the
    // bus.
    body().isKinematic = false;
    run(kSecond);
    EXPECT_TRUE(vehicle->isDriving());
    EXPECT_GT(bus.transform().position().z, 0.5f);
}

TEST_F(PhysicsVehicleTest, OutlivesItsChassisAndItsWorld) {
    std::unique_ptr<RaycastVehicle> orphan;
    {
        Runtime other;
        other.setFrameLength(0.02f);
        GameObject& car = other.createObject("Car");
        car.addComponent<BoxCollider>();
        orphan =
            other.physics().createRaycastVehicle(car.addComponent<Rigidbody>(), {WheelSettings{}});
        // This world has no ground, so isDriving() must be true without a wheel touching anything.
        other.frame();
        EXPECT_TRUE(orphan->isDriving());
        other.destroy(car);
        other.frame();
        EXPECT_FALSE(orphan->isDriving());
        EXPECT_EQ(orphan->chassis(), nullptr);
    }
    orphan->setEngineForce(0, 100);
    EXPECT_FALSE(orphan->isDriving());
    EXPECT_EQ(orphan->forwardSpeed(), 0);
    orphan.reset();
}

TEST_F(PhysicsVehicleTest, WheelIndicesOutOfRangeAreReported) {
    vehicle->setEngineForce(4, 100);
    vehicle->setSteering(-1, 10);
    EXPECT_EQ(vehicle->wheel(9).grounded, false);
    // One line for each of the three calls: just past the end, below zero, and a read. The count
    // relies on SetUp having cleared the capture.
    ASSERT_EQ(log().lines().size(), 3u);
    EXPECT_EQ(log().lines()[0].text,
              "RaycastVehicle::setEngineForce: wheel 4 does not exist; the vehicle has 4");
}

}  // namespace
}  // namespace engine
