// The car controller on flat ground and on a slope: throttle, brake, steering, reverse, the
// speed cap, held input and its precedence against the keyboard.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/quat.h"
#include "engine/physics/raycast_vehicle.h"
#include "vehicle_fixture.h"

namespace kits {
namespace {

using engine::Key;
using test::kStepsPerSecond;

// The fixture is a VehicleWorld itself, so tests use its car, body, keyboard and stepping
// directly. The usual course is to let the car settle on its wheels, hold an input, step some
// seconds and read speed, position or the wheels; +z is ahead and +x is right. Input set by code
// stays held until it is changed, while keys are read as the player's input and laid over it.
// Tests of bad setups build worlds of their own, since they spoil the car before its first step.
class CarControllerTest : public ::testing::Test, public test::VehicleWorld {};

TEST_F(CarControllerTest, SettlesOnFourWheelsAndDrivesForwardThenStopsUnderBrake) {
    settle();
    ASSERT_NE(car->vehicle(), nullptr);
    ASSERT_EQ(car->vehicle()->wheelCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(car->vehicle()->wheel(i).grounded) << "wheel " << i;
    EXPECT_NEAR(car->speedKmh(), 0, 0.1f);

    // The order is throttle, steer, brake.
    car->setInput(1, 0, 0);
    seconds(6);
    EXPECT_GT(car->speedKmh(), 30);
    EXPECT_LE(car->speedKmh(), car->maxSpeedKmh + 0.5f);
    EXPECT_GT(position().z, 25);
    EXPECT_NEAR(position().x, 0, 0.1f);

    car->setInput(0, 0, 1);
    seconds(5);
    EXPECT_NEAR(car->speedKmh(), 0, 0.2f);
    // The brake stays held, so this checks that a stopped car doesn't creep.
    const float stoppedAt = position().z;
    seconds(1);
    EXPECT_NEAR(position().z, stoppedAt, 0.02f);
}

struct SteerCase {
    const char* name;
    float steer;
    float side;  // sign of the sideways travel and of the heading's x; 0 for straight on
};

TEST_F(CarControllerTest, PositiveSteerTurnsRightNegativeLeft) {
    const SteerCase cases[] = {
        {"right", 0.6f, 1},
        {"left", -0.6f, -1},
        {"straight", 0, 0},
    };
    settle();
    for (const SteerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The throttle held from the case before would otherwise drive the car off while it
        // settles.
        car->setInput(0, 0, 0);
        car->placeAt({0, 1.2f, 0}, engine::Quat::identity());
        settle();
        car->setInput(0.6f, c.steer, 0);
        seconds(4);
        const engine::Vec3 heading = bus().transform().forward();
        if (c.side == 0) {
            EXPECT_NEAR(position().x, 0, 0.1f);
            EXPECT_NEAR(heading.x, 0, 0.01f);
        } else {
            // Multiplying by the side lets one check serve both ways: a left turn ending at x = -5
            // gives -5 * -1 = 5, which is above 3.
            EXPECT_GT(position().x * c.side, 3);
            EXPECT_GT(heading.x * c.side, 0.3f);
        }
        EXPECT_GT(car->speedKmh(), 5);
    }
}

TEST_F(CarControllerTest, NegativeThrottleReversesUpToTheReverseLimit) {
    settle();
    car->setInput(-1, 0, 0);
    seconds(8);
    // Speed is signed, so reversing reads below 0. With a limit of 10, say, the result must lie
    // from -10.5 up to just under -8: close to the limit, but hardly past it.
    EXPECT_LT(car->speedKmh(), -car->reverseSpeedKmh + 2);
    EXPECT_GE(car->speedKmh(), -car->reverseSpeedKmh - 0.5f);
    EXPECT_LT(position().z, -10);
    EXPECT_NEAR(position().x, 0, 0.1f);
}

TEST_F(CarControllerTest, FullThrottleHoldsAtTheSpeedCap) {
    for (float cap : {20.0f, 45.0f}) {
        SCOPED_TRACE(cap);
        // Starting far back leaves room for the run: 45 km/h is 12.5 m/s, so 12 s cover at most
        // about 150 m and end near z = 0.
        car->placeAt({0, 1.2f, -150}, engine::Quat::identity());
        car->setInput(0, 0, 0);
        settle();
        car->maxSpeedKmh = cap;
        car->setInput(1, 0, 0);
        // The top speed is followed frame by frame, because a short overshoot would be missed by a
        // reading at the end.
        float fastest = 0;
        for (int i = 0; i < 12 * kStepsPerSecond; ++i) {
            runtime.frame();
            fastest = std::max(fastest, car->speedKmh());
        }
        EXPECT_LE(fastest, cap + 0.5f);
        EXPECT_GT(car->speedKmh(), cap - 2);
    }
}

TEST_F(CarControllerTest, HeldInputDrivesEveryStepUntilChanged) {
    settle();
    car->setInput(0.5f, -0.25f, 0);
    seconds(2);
    EXPECT_FLOAT_EQ(car->throttle(), 0.5f);
    EXPECT_FLOAT_EQ(car->steer(), -0.25f);
    // Wheels 0 and 1 are the front pair, 2 and 3 the rear pair.
    const engine::RaycastVehicle& wheels = *car->vehicle();
    EXPECT_GT(wheels.engineForce(2), 0);
    EXPECT_EQ(wheels.engineForce(0), 0);  // front wheels are not driven
    EXPECT_LT(wheels.steering(0), 0);
    EXPECT_EQ(wheels.steering(2), 0);  // rear wheels do not steer
    // Still gaining speed after 2 s, so a later rise shows that the throttle set once is still
    // applied.
    const float speedAt2 = car->speedKmh();
    seconds(1);
    EXPECT_GT(car->speedKmh(), speedAt2);

    // Half the brake gives half of brakeForce on each wheel, front and rear alike.
    car->setInput(0, 0, 0.5f);
    runtime.frame();
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(car->vehicle()->brake(i), 0.5f * car->brakeForce);
}

TEST_F(CarControllerTest, InputIsClampedToItsRange) {
    // Clamping shows at once, with no frame between: 3 becomes 1, -2 becomes -1, and a brake of -1
    // becomes 0.
    car->setInput(3, -2, -1);
    EXPECT_FLOAT_EQ(car->throttle(), 1);
    EXPECT_FLOAT_EQ(car->steer(), -1);
    EXPECT_FLOAT_EQ(car->brake(), 0);
    // Values that aren't finite turn into 0. Infinity isn't clamped to 1, so a broken steer value
    // can't lock the wheels hard over.
    car->setInput(NAN, INFINITY, 0.5f);
    EXPECT_FLOAT_EQ(car->throttle(), 0);
    EXPECT_FLOAT_EQ(car->steer(), 0);
    EXPECT_FLOAT_EQ(car->brake(), 0.5f);
}

TEST_F(CarControllerTest, ClimbsAGentleSlope) {
    // A 6 degree ramp rising along +z from z = 10.
    engine::GameObject& ramp = runtime.createObject("Ramp");
    // A positive angle about the right axis tips forward downwards, so the angle is negative; the
    // assertion below guards that sign.
    const engine::Quat tilt = engine::angleAxis(-6, engine::Vec3::right());
    ASSERT_GT((tilt * engine::Vec3::forward()).y, 0);
    ramp.transform().setRotation(tilt);
    // The shift of half the thickness along the ramp's own up puts its top face, not its centre,
    // through {0, 0, 60}. The far end lies 50 m along from there, 50 * sin 6° = 5.2 higher.
    ramp.transform().setPosition(engine::Vec3{0, 0, 60} + tilt * engine::Vec3{0, -0.5f, 0});
    ramp.addComponent<engine::BoxCollider>().setSize({20, 1, 100});
    settle();
    car->setInput(1, 0, 0);
    seconds(10);
    EXPECT_GT(position().y, 5);
    EXPECT_GT(car->speedKmh(), 20);
    // Parked on the slope under the brake.
    car->setInput(0, 0, 1);
    seconds(6);
    const engine::Vec3 parked = position();
    seconds(2);
    EXPECT_LT(engine::distance(position(), parked), 0.05f);
}

// The keyboard, through the named axes: up/W accelerate, down/S brake and then back up,
// left/A and right/D steer, space is the handbrake.
TEST_F(CarControllerTest, KeyboardDrivesBrakesAndReversesEvenWithoutASchemeWidget) {
    settle();
    input().setKey(Key::UpArrow, true);
    input().setKey(Key::D, true);
    seconds(3);
    EXPECT_FLOAT_EQ(car->playerInput().throttle, 1);
    EXPECT_FLOAT_EQ(car->playerInput().steer, 1);
    EXPECT_GT(car->speedKmh(), 10);
    EXPECT_GT(position().x, 0.5f);

    input().setKey(Key::UpArrow, false);
    input().setKey(Key::D, false);
    input().setKey(Key::S, true);
    // Long enough for the key to be read, but short enough that the car still rolls forward, so S
    // means brake here. Once the car has stopped, the same key is read as a throttle of -1.
    seconds(0.1f);
    EXPECT_FLOAT_EQ(car->playerInput().brake, 1);
    EXPECT_FLOAT_EQ(car->playerInput().throttle, 0);
    seconds(6);
    EXPECT_LT(car->speedKmh(), -2);  // stopped, then backing up on the same key
    EXPECT_FLOAT_EQ(car->playerInput().throttle, -1);

    // S is let go first, so the handbrake alone has to stop the reversing car.
    input().setKey(Key::S, false);
    input().setKey(Key::Space, true);
    seconds(3);
    EXPECT_NEAR(car->speedKmh(), 0, 0.2f);
}

TEST_F(CarControllerTest, PlayerInputOverridesHeldInputValueByValue) {
    settle();
    car->setInput(1, 0.5f, 0);
    input().setKey(Key::LeftArrow, true);
    seconds(0.1f);
    // A copy of what was applied, so it has to be fetched again after the keys change. A player
    // value of 0 counts as no input and lets the held one through, while steering of -1 replaces
    // the held 0.5.
    DriveInput applied = car->appliedInput();
    EXPECT_FLOAT_EQ(applied.throttle, 1);  // held: the player gives no throttle
    EXPECT_FLOAT_EQ(applied.steer, -1);    // the player's steering wins

    input().setKey(Key::LeftArrow, false);
    seconds(0.1f);
    applied = car->appliedInput();
    EXPECT_FLOAT_EQ(applied.steer, 0.5f);  // back to the held value
}

TEST_F(CarControllerTest, ACarThatCannotBeControlledIgnoresThePlayer) {
    // Cuts off only the player: input set by code still drives the car, as the second half shows.
    car->canControl = false;
    settle();
    input().setKey(Key::UpArrow, true);
    seconds(1);
    EXPECT_FLOAT_EQ(car->appliedInput().throttle, 0);
    EXPECT_NEAR(car->speedKmh(), 0, 0.1f);
    car->setInput(1, 0, 0);
    seconds(1);
    EXPECT_GT(car->speedKmh(), 3);
}

TEST_F(CarControllerTest, DisablingReleasesTheWheelsAndEnablingRebuildsThem) {
    settle();
    car->setEnabled(false);
    // Both changes take effect inside setEnabled, before any frame runs.
    EXPECT_EQ(car->vehicle(), nullptr);
    car->setEnabled(true);
    ASSERT_NE(car->vehicle(), nullptr);
    car->setInput(1, 0, 0);
    seconds(1);
    EXPECT_GT(car->speedKmh(), 3);
}

TEST_F(CarControllerTest, TuningWrittenLaterRebuildsTheWheels) {
    settle();
    car->wheelRadius = 0.6f;
    car->trackWidth = 2.0f;
    // The new values are noticed in the next frame. A track of 2 puts wheel 1 at x = 2 / 2 = 1,
    // and rear wheel 3 sits half the wheelbase behind the centre.
    runtime.frame();
    ASSERT_NE(car->vehicle(), nullptr);
    EXPECT_FLOAT_EQ(car->vehicle()->settings(0).radius, 0.6f);
    EXPECT_FLOAT_EQ(car->vehicle()->settings(1).connectionPoint.x, 1.0f);
    EXPECT_FLOAT_EQ(car->vehicle()->settings(3).connectionPoint.z, -car->wheelBase / 2);
}

TEST_F(CarControllerTest, PlaceAtPutsTheCarAtRest) {
    settle();
    car->setInput(1, 0, 0);
    seconds(3);
    const engine::Quat facingLeft = engine::angleAxis(-90, engine::Vec3::up());
    car->placeAt({10, 1.2f, 10}, facingLeft);
    // Read before any step, so placeAt itself has to clear the velocity gained in 3 s of full
    // throttle.
    EXPECT_EQ(body->velocity, engine::Vec3{});
    // Replaces the full throttle set earlier, which could otherwise drive the car off its new
    // place.
    car->setInput(0, 0, 1);
    seconds(1);
    EXPECT_NEAR(position().x, 10, 0.3f);
    EXPECT_NEAR(position().z, 10, 0.3f);
    EXPECT_LT(engine::angle(bus().transform().rotation(), facingLeft), 2);
}

TEST_F(CarControllerTest, SteeringNarrowsWithSpeed) {
    settle();
    car->setInput(0, 1, 0);
    // Nearly at rest, so the full angle is available, and it is reached within one frame.
    runtime.frame();
    EXPECT_NEAR(car->vehicle()->steering(0), car->maxSteerAngle, 0.01f);
    car->setInput(1, 0, 0);
    seconds(10);
    const float share = car->speedKmh() / car->maxSpeedKmh;
    ASSERT_GT(share, 0.9f);
    car->setInput(1, -1, 0);
    runtime.frame();
    // The angle shrinks in a straight line with speed: all of maxSteerAngle at a share of 0, and
    // maxSteerAngle * steerAtMaxSpeed at a share of 1. With 30 degrees and 0.4, for example, 12
    // degrees are left at full speed.
    const float expected = -car->maxSteerAngle * (1 - share * (1 - car->steerAtMaxSpeed));
    EXPECT_NEAR(car->vehicle()->steering(1), expected, 0.2f);
}

// The spoiler is a plain function pointer, so the lambdas in the table can't capture anything.
struct BadSetup {
    const char* name;
    void (*spoil)(CarController&);
    const char* message;
};

TEST(CarControllerSetup, BadSetupsAreReportedOnceAndLeaveNoWheels) {
    const BadSetup cases[] = {
        {"radius", [](CarController& c) { c.wheelRadius = 0; },
         "CarController on /Bus: wheelRadius must be above 0 (it is 0); the car has no wheels"},
        {"track", [](CarController& c) { c.trackWidth = -1; },
         "CarController on /Bus: trackWidth must be above 0 (it is -1); the car has no wheels"},
    };
    for (const BadSetup& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case: the check expects exactly one line, so each world has to
        // start with an empty log.
        test::VehicleWorld world;
        c.spoil(*world.car);
        // Many steps run in this second, yet one line is logged: the report isn't repeated for
        // every step.
        world.seconds(1);
        EXPECT_EQ(world.car->vehicle(), nullptr);
        ASSERT_EQ(engine::log().lines().size(), 1u);
        EXPECT_EQ(engine::log().lines()[0].text, c.message);
    }

    // The bus of this world is left as it is, so the one line expected comes from the bare object.
    test::VehicleWorld world;
    engine::GameObject& bare = world.runtime.createObject("Bare");
    CarController& lonely = bare.addComponent<CarController>();
    world.seconds(1);
    EXPECT_EQ(lonely.vehicle(), nullptr);
    ASSERT_EQ(engine::log().lines().size(), 1u);
    EXPECT_EQ(engine::log().lines()[0].text,
              "CarController on /Bare: the object has no Rigidbody to drive");
}

}  // namespace
}  // namespace kits
