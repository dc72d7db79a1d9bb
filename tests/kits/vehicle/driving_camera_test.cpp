// The driving camera: the singleton, the goal behind and above the car, easing in game time,
// looking at the car, and standing still once detached.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/math/quat.h"
#include "kits/vehicle/driving_camera.h"
#include "support/near.h"
#include "vehicle_fixture.h"

namespace kits {
namespace {

using engine::Vec3;

// Adds a camera on an object of its own to the bus world. The camera begins without a car, so each
// test that needs one calls follow() itself.
class DrivingCameraTest : public ::testing::Test, public test::VehicleWorld {
  protected:
    DrivingCameraTest() {
        // A kinematic bus moves only where the test puts it.
        body->isKinematic = true;
        camera = &runtime.createObject("Rig").addComponent<DrivingCamera>();
    }

    [[nodiscard]] Vec3 rig() const { return camera->transform().position(); }
    // A dot product above 0.9999 between unit vectors allows the view to be off by about 0.8
    // degrees.
    void expectLooksAtTheCar() {
        const Vec3 toCar = engine::normalized(position() - rig());
        EXPECT_GT(engine::dot(camera->transform().forward(), toCar), 0.9999f);
    }

    DrivingCamera* camera = nullptr;
};

TEST_F(DrivingCameraTest, TheLastEnabledCameraIsTheInstance) {
    EXPECT_EQ(DrivingCamera::instance.get(), camera);
    auto& other = runtime.createObject("Other").addComponent<DrivingCamera>();
    EXPECT_EQ(DrivingCamera::instance.get(), &other);
    other.setEnabled(false);
    // The first camera was enabled all along, so it is switched off and on to make it the latest
    // one enabled.
    camera->setEnabled(false);
    camera->setEnabled(true);
    EXPECT_EQ(DrivingCamera::instance.get(), camera);
}

TEST_F(DrivingCameraTest, TakesUpItsPlaceBehindAndAboveTheCarAtOnceAndLooksAtIt) {
    const engine::Quat facingRight = engine::angleAxis(90, Vec3::up());
    bus().transform().setPosition({10, 2, -4});
    bus().transform().setRotation(facingRight);
    camera->setThirdPerson(8, 3);
    camera->follow(*car);
    runtime.frame();
    // Turned 90 degrees about the up axis, the bus faces +x, so behind is (-8, 0, 0) and the rig
    // belongs at (10 - 8, 2 + 3, -4) = (2, 5, -4). A single frame must get it there, without
    // easing.
    const Vec3 behind = -(facingRight * Vec3::forward()) * 8;
    support::expectWithin(rig(), Vec3{10, 2, -4} + behind + Vec3{0, 3, 0}, 1e-4f);
    support::expectWithin(camera->goal(), rig(), 1e-4f);
    expectLooksAtTheCar();
}

TEST_F(DrivingCameraTest, EasesTowardTheMovedCarByItsSharpness) {
    camera->follow(*car);
    camera->followSharpness = 5;
    // This frame puts the rig at its goal at once. Easing can be measured only from the second
    // frame on.
    runtime.frame();
    const Vec3 start = rig();
    bus().transform().translate({0, 0, 20});
    runtime.frame();
    // The part of the remaining way covered in one 0.02 s frame: 1 - e^-0.1, about 0.095. After
    // three seconds only e^-15 of the gap is left, far below the tolerance further down.
    const float share = 1 - std::exp(-5 * 0.02f);
    support::expectWithin(rig(), start + (camera->goal() - start) * share, 1e-4f);
    expectLooksAtTheCar();
    seconds(3);
    support::expectWithin(rig(), camera->goal(), 1e-3f);
}

// The offset follows the car's heading but not its pitch. With the nose tilted by 25 degrees the
// rig still sits exactly 10 back and 4 up in level terms.
TEST_F(DrivingCameraTest, FollowsTheLevelHeadingOfAPitchedCar) {
    camera->follow(*car);
    camera->setThirdPerson(10, 4);
    bus().transform().setRotation(engine::fromEuler({-25, 0, 0}));
    runtime.frame();
    support::expectWithin(rig(), position() + Vec3{0, 4, -10}, 1e-4f);
}

TEST_F(DrivingCameraTest, HoldsStillWhileTheGameIsPaused) {
    camera->follow(*car);
    runtime.frame();
    const Vec3 before = rig();
    // Frames keep running at time scale 0, but no game time passes, so easing has nothing to
    // advance by even though the bus has moved.
    engine::Time::setTimeScale(0);
    bus().transform().translate({5, 0, 5});
    seconds(1);
    support::expectWithin(rig(), before, 1e-6f);
    engine::Time::setTimeScale(1);
    seconds(0.1f);
    EXPECT_GT(engine::distance(rig(), before), 0.5f);
}

TEST_F(DrivingCameraTest, StaysWhereItIsOnceDetached) {
    camera->follow(*car);
    seconds(0.5f);
    camera->detach();
    const Vec3 parked = rig();
    // Kept so that the facing can be checked as well: a detached camera must not go on turning
    // after the bus either.
    const engine::Quat facing = camera->transform().rotation();
    bus().transform().translate({0, 0, 30});
    seconds(1);
    support::expectWithin(rig(), parked, 1e-6f);
    EXPECT_TRUE(engine::approximatelyEqual(camera->transform().rotation(), facing));
}

TEST_F(DrivingCameraTest, ANewCarIsTakenUpAtOnce) {
    camera->follow(*car);
    runtime.frame();
    engine::GameObject& other = runtime.createObject("Other");
    other.transform().setPosition({100, 0, 100});
    // Kinematic so that this car stays at (100, 0, 100) and does not fall during the frame.
    other.addComponent<engine::Rigidbody>().isKinematic = true;
    auto& second = other.addComponent<CarController>();
    camera->follow(second);
    runtime.frame();
    // Default offsets of 8 behind and 3 above give (100, 0 + 3, 100 - 8). Easing over from the
    // first car would leave the rig far short of this after one frame.
    support::expectWithin(rig(), Vec3{100, 3, 92}, 1e-4f);
}

}  // namespace
}  // namespace kits
