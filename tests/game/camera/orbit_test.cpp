// The orbit camera: set-up from the scene placement, the zoom, orbit and idle-turn steps, the
// three ways onto the orbit point, the mouse orbit and flick, and the target switch.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "camera_fixture.h"
#include "engine/core/time.h"
#include "engine/math/scalar.h"
#include "engine/render/guides.h"
#include "engine/ui/widgets.h"
#include "support/near.h"

namespace game {
namespace {

using support::expectNear;
// How near the positions and directions these tests compute come to the expected ones.
constexpr float kNear = 1e-4f;

using test::EnvScope;
using test::OrbitTest;
using Mouse = OrbitalCamera::CameraMouseInputType;
using Movement = OrbitalCamera::CameraMovementType;
using AutoTurn = OrbitalCamera::CameraAutoRotationType;

// The length in seconds of the step that frames takes when no other is given. The expected values
// below are worked out from it.
constexpr float kFrame = 1.0f / 60.0f;

// The enumerations are read and written as plain numbers through the registered fields, so
// renumbering one would change what stored data means, while renaming an enumerator would not.
TEST(OrbitEnumerations, HoldTheirNumbers) {
    EXPECT_EQ(int(Mouse::LeftMouse), 0);
    EXPECT_EQ(int(Mouse::RightMouse), 1);
    EXPECT_EQ(int(Mouse::LeftAndRight), 2);
    EXPECT_EQ(int(Mouse::MouseScroll), 3);
    EXPECT_EQ(int(Mouse::MobileTouch), 4);
    EXPECT_EQ(int(Mouse::All), 5);
    EXPECT_EQ(int(Movement::Normal), 0);
    EXPECT_EQ(int(Movement::Dynamic), 1);
    EXPECT_EQ(int(Movement::Towars), 2);
    EXPECT_EQ(int(AutoTurn::Dinamicaly), 0);
    EXPECT_EQ(int(AutoTurn::Left), 1);
    EXPECT_EQ(int(AutoTurn::Right), 2);
}

// A registered field and its expected value as JSON text, parsed before the comparison so that
// numbers, lists and null can share one table.
struct Initial {
    const char* field;
    const char* json;
};

TEST_F(OrbitTest, ANewCameraHoldsItsInitialValues) {
    engine::GameObject& object = runtime.createObject("Fresh");
    // The object is made inactive before the component is added, so that start-up cannot change
    // the values before they are read.
    object.setActive(false);
    const OrbitalCamera& fresh = object.addComponent<OrbitalCamera>();
    const Initial cases[] = {
        {"m_Interact", "true"},
        {"Target", "null"},
        {"isForMobile", "true"},
        {"AutoTakeInfo", "true"},
        {"Distance", "15.0"},
        {"SwichtSpeed", "2.0"},
        {"DistanceClamp", "[1.5, 5.0]"},
        {"YLimitClamp", "[-20.0, 80.0]"},
        {"XLimitClamp", "[360.0, 360.0]"},
        {"SpeedAxis", "[100.0, 100.0]"},
        {"RotateInputKey", "2"},
        {"InputMultiplier", "0.019999999552965164"},
        {"InputLerp", "7.0"},
        {"MovementType", "0"},
        {"LerpSpeed", "7.0"},
        {"OutInputSpeed", "20.0"},
        {"ScrollSensitivity", "5.0"},
        {"ZoomSpeed", "7.0"},
        {"AutoRotate", "true"},
        {"AutoRotationType", "0"},
        {"AutoRotSpeed", "5.0"},
        {"y", "0.0"},
        {"x", "0.0"},
        {"z", "0.0"},
        {"LastHaveInput", "false"},
        {"distance", "0.0"},
        {"horizontal", "0.0"},
        {"vertical", "0.0"},
        {"defaultAutoSpeed", "0.0"},
        {"lastHorizontal", "0.0"},
        {"m_CanRotate", "true"},
        {"ZoomVector", "[0.0, 0.0, 0.0]"},
        {"CurrentRotation", "[0.0, 0.0, 0.0, 0.0]"},
        {"CurrentPosition", "[0.0, 0.0, 0.0]"},
        {"FadeAlpha", "1.0"},
        {"isSwitchingTarget", "false"},
        {"initXRotation", "0.0"},
        {"m_Transform", "null"},
        {"m_Camera", "null"},
    };
    // The comparison is exact. InputMultiplier is therefore written as 0.019999999552965164, which
    // is the float nearest to 0.02 widened to a double.
    for (const Initial& c : cases)
        EXPECT_EQ(read(fresh, c.field), engine::Json::parse(c.json)) << c.field;
}

struct AngleCase {
    float angle, min, max, expected;
};

// One turn at most is taken off or added, and just beyond 360 either way: 800 becomes 440, not 80,
// and 360 itself stays. The wrap comes before the clamp, so 370 within -360 to 360 gives 10, where
// clamping first would give 360.
TEST(OrbitClampAngle, WrapsOnceEachWayThenClamps) {
    const AngleCase cases[] = {
        {370, -360, 360, 10},      {-400, -90, 90, -40},    {800, -1000, 1000, 440},
        {-800, -1000, 1000, -440}, {360, -1000, 1000, 360}, {-360, -1000, 1000, -360},
        {45, -20, 80, 45},         {100, -20, 80, 80},      {-30, -20, 80, -20},
        {361, 0, 90, 1},
    };
    for (const AngleCase& c : cases)
        EXPECT_FLOAT_EQ(OrbitalCamera::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in [" << c.min << ", " << c.max << "]";
}

// The camera stands 10 units from the target, so the radius is 10. The pitch of 10 goes into y and
// the yaw of 90 into x, the goals start equal to them, and the idle speed of 8 is kept as the
// resting speed. The default clamp of 1.5 to 5 is not applied at this stage, or the radius would
// read 5.
TEST_F(OrbitTest, SetUpTakesRadiusAndAnglesFromThePlacement) {
    target->setPosition({1, 0, 0});
    rig({1, 0, -10}, {10, 90, 0}, [](OrbitalCamera& c) { c.AutoRotSpeed = 8; });
    // Called by hand with no frame run, so the values are those of the set-up alone, before the
    // zoom and turn steps touch them.
    orbit->SetUp();
    EXPECT_FLOAT_EQ(number(*orbit, "distance"), 10);
    EXPECT_FLOAT_EQ(orbit->Distance, 10);
    EXPECT_NEAR(number(*orbit, "y"), 10, 1e-4);
    EXPECT_NEAR(number(*orbit, "x"), 90, 1e-4);
    EXPECT_NEAR(number(*orbit, "initXRotation"), 90, 1e-4);
    EXPECT_NEAR(orbit->Horizontal(), 90, 1e-4);
    EXPECT_NEAR(orbit->Vertical(), 10, 1e-4);
    EXPECT_FLOAT_EQ(orbit->AutoRotationSpeed(), 8);
}

// The placement would give a radius of 10 and a yaw of 90. Getting 4 and 0 instead shows that
// neither is read from it when AutoTakeInfo is off. The resting speed is still taken, here the
// default of 5.
TEST_F(OrbitTest, SetUpWithoutTakingInfoStartsFromTheSceneRadius) {
    rig({0, 0, -10}, {10, 90, 0}, [](OrbitalCamera& c) {
        c.AutoTakeInfo = false;
        c.Distance = 4;
    });
    orbit->SetUp();
    EXPECT_FLOAT_EQ(number(*orbit, "distance"), 4);
    EXPECT_FLOAT_EQ(number(*orbit, "x"), 0);
    EXPECT_FLOAT_EQ(orbit->Horizontal(), 0);
    EXPECT_FLOAT_EQ(orbit->AutoRotationSpeed(), 5);
}

// AutoTakeInfo and the idle turn are both on by default here. The yaw goal still stays at 0 and
// the radius at 6, above the default clamp, so a frame without a target does not reach the turn or
// zoom steps.
TEST_F(OrbitTest, SetUpWithoutATargetWarnsAndStartsFromTheSceneRadius) {
    rig({0, 0, -10}, {10, 90, 0}, [](OrbitalCamera& c) {
        c.Target = nullptr;
        c.Distance = 6;
    });
    frames(1);
    EXPECT_FLOAT_EQ(number(*orbit, "distance"), 6);
    EXPECT_FLOAT_EQ(orbit->Horizontal(), 0);
    EXPECT_EQ(logCount("OrbitalCamera on /Cam: no target at set-up; the orbit starts at radius 6"),
              1);
}

TEST_F(OrbitTest, WithoutATargetEachFrameWarnsAndTheCameraStays) {
    rig({3, 4, 5}, {0, 0, 0}, [](OrbitalCamera& c) {
        c.Target = nullptr;
        c.AutoTakeInfo = false;
    });
    frames(3);
    // The warning is not limited to the first time: three frames give three lines. The position is
    // compared exactly, since nothing may write it.
    EXPECT_EQ(logCount("Target is not assigned to orbit camera!"), 3);
    EXPECT_EQ(cam().position(), (engine::Vec3{3, 4, 5}));
}

// One value of the setting and the state expected after start-up. Apart from exactly 1, each value
// in the table leads to the touch orbit, and one that is neither empty, 0 nor 1 also warns.
struct PlatformCase {
    const char* value;  // OFFROAD_MOUSE_ORBIT, or null for unset
    bool touchEnabled;
    bool isForMobile;
    const char* warning;  // empty for none
};

TEST_F(OrbitTest, StartUpPicksTouchOrMouseByTheSetting) {
    const PlatformCase cases[] = {
        {nullptr, true, true, ""},
        {"", true, true, ""},
        {"0", true, true, ""},
        {"1", false, false, ""},
        {"yes", true, true,
         "OFFROAD_MOUSE_ORBIT is \"yes\", which is neither 0 nor 1; the touch orbit is used"},
    };
    for (const PlatformCase& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        // This scope lies inside the fixture's own, which holds the variable unset, so the end of
        // each pass puts back unset and no case leaks into the next.
        EnvScope setting("OFFROAD_MOUSE_ORBIT", c.value);
        engine::log().clearCapture();
        // Both flags start out false, as the rig also disables the touch control. Finding them
        // true later shows that start-up wrote them.
        rig({0, 0, -10}, {0, 0, 0}, [](OrbitalCamera& o) { o.isForMobile = false; });
        frames(1);
        EXPECT_EQ(touch->enabled(), c.touchEnabled);
        EXPECT_EQ(orbit->isForMobile, c.isForMobile);
        if (*c.warning) {
            EXPECT_EQ(logCount(c.warning), 1);
        }
        // The old rig must be gone before the next pass builds another object named Cam, because
        // the touch control is wired by the path /Cam.
        runtime.destroy(orbit->gameObject());
        frames(1);
    }
}

TEST_F(OrbitTest, StartUpWithoutATouchControlWarnsAndStillOrbits) {
    rig(
        {0, 0, -10}, {0, 0, 0},
        [](OrbitalCamera& o) {
            // The wide clamp keeps the placement's radius of 10. The default upper limit of 5
            // would pull the goal down in the first frame and fail the last check.
            o.DistanceClamp = {1, 100};
        },
        false);
    frames(1);
    EXPECT_TRUE(orbit->isForMobile);
    EXPECT_EQ(logCount("OrbitalCamera on /Cam: no TouchOrbitCam on this object; touches do not "
                       "orbit"),
              1);
    EXPECT_FLOAT_EQ(number(*orbit, "distance"), 10);
}

TEST_F(OrbitTest, KapatilsinMiWritesBothInteractFlags) {
    still();
    frames(1);
    // The setter has to reach the touch control as well as the camera, or touches would go on with
    // the orbit switched off. It is tried as a call and then through the registered field.
    orbit->setKapatilsinMi(false);
    EXPECT_FALSE(orbit->m_Interact);
    EXPECT_FALSE(touch->Interact);
    write(*orbit, "KapatilsinMi", true);
    EXPECT_TRUE(orbit->Interact());
    EXPECT_TRUE(touch->Interact);
}

// The setters take an amount to add, not a new value: 30 and then -5 give 25, and 12 and then 3
// give 15. lastHorizontal keeps the sum of 25 rather than the last argument. Writing the
// registered field goes the same way, so 5 more gives 30.
TEST_F(OrbitTest, HorizontalAndVerticalWritesAddAndTheYawWriteIsRemembered) {
    still();
    frames(1);
    orbit->setHorizontal(30);
    orbit->setHorizontal(-5);
    orbit->setVertical(12);
    orbit->setVertical(3);
    EXPECT_FLOAT_EQ(orbit->Horizontal(), 25);
    EXPECT_FLOAT_EQ(number(*orbit, "lastHorizontal"), 25);
    EXPECT_FLOAT_EQ(orbit->Vertical(), 15);
    write(*orbit, "Horizontal", 5);
    EXPECT_FLOAT_EQ(orbit->Horizontal(), 30);
    // AutoRotationSpeed stands for the resting speed, so the write lands in defaultAutoSpeed.
    write(*orbit, "AutoRotationSpeed", 9);
    EXPECT_FLOAT_EQ(number(*orbit, "defaultAutoSpeed"), 9);
}

// The goal yaw stays within the limits around the start yaw, and is free at 360.
struct YawCase {
    // The first number is the room above the start yaw and the second the room below. From a start
    // of 90, limits of 30 and 20 hold the goal between 70 and 120.
    engine::Vec2 limits;
    float push;
    float expected;
};

TEST_F(OrbitTest, YawLimitsHoldTheGoalAroundTheStartYaw) {
    const YawCase cases[] = {
        {{30, 20}, 100, 120},    {{30, 20}, -100, 70},     {{30, 20}, 10, 100},
        {{360, 20}, 1000, 1090}, {{30, 360}, -1000, -910}, {{360, 360}, 1000, 1090},
    };
    for (const YawCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.push));
        rig({-10, 0, 0}, {0, 90, 0}, [&](OrbitalCamera& o) {
            o.AutoRotate = false;
            o.XLimitClamp = c.limits;
        });
        frames(1);
        // The push waits for the first frame, in which set-up makes the placement's yaw of 90 the
        // centre of the limits. The clamp is applied in the next frame, not in the setter.
        orbit->setHorizontal(c.push);
        frames(1);
        EXPECT_NEAR(orbit->Horizontal(), c.expected, 1e-3);
        runtime.destroy(orbit->gameObject());
        frames(1);
    }
}

// The goal is not wrapped at 360, so the eased angle can follow it without a jump. At a steady 20
// degrees a second for 1800 frames it reaches 600.
TEST_F(OrbitTest, UnlimitedYawGrowsWithoutBoundUnderTheIdleTurn) {
    rig({0, 0, -10}, {0, 0, 0}, [](OrbitalCamera& o) {
        o.AutoRotationType = AutoTurn::Left;
        o.AutoRotSpeed = 20;
        o.InputLerp = 15;
    });
    for (int i = 0; i < 60 * 30; ++i)
        frames(1);
    // 30 s at 20 degrees a second.
    EXPECT_NEAR(orbit->Horizontal(), 600, 1);
    // The yaw in use eases after a moving goal and so trails it a little, which is why it gets a
    // wider tolerance than the goal.
    EXPECT_NEAR(number(*orbit, "x"), 600, 3);
}

struct RadiusCase {
    engine::Vec2 clamp;
    float push;
    float expected;
};

// The clamp comes first and the floor of 1 after it: limits of 0.2 to 0.8 still give 1. In the
// last row the first frame has already brought the goal from 10 to 5, so a push of -2.5 ends at
// 2.5; from 10 it would have ended at 5.
TEST_F(OrbitTest, TheGoalRadiusKeepsToItsClampAndNeverFallsBelowOne) {
    const RadiusCase cases[] = {
        {{0.5f, 5}, -100, 1}, {{1.5f, 5}, -100, 1.5f},  {{0.2f, 0.8f}, 0, 1},
        {{1.5f, 5}, 100, 5},  {{1.5f, 5}, -2.5f, 2.5f},
    };
    for (const RadiusCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.clamp.x) + " " + std::to_string(c.push));
        rig({0, 0, -10}, {0, 0, 0}, [&](OrbitalCamera& o) {
            o.AutoRotate = false;
            o.AutoTakeInfo = false;
            o.Distance = 10;
            o.DistanceClamp = c.clamp;
        });
        frames(1);
        orbit->SetStaticZoom(c.push);
        frames(1);
        EXPECT_FLOAT_EQ(number(*orbit, "distance"), c.expected);
        runtime.destroy(orbit->gameObject());
        frames(1);
    }
}

TEST_F(OrbitTest, TheRadiusEasesByASmoothStepAndTheWheelAndZoomCallsMoveTheGoal) {
    still();
    frames(1);
    input().scrollMouse(1);
    frames(1);
    // One notch moves the goal by the scroll sensitivity of 5 at once, from 10 to 5, while the
    // radius in use follows over later frames.
    EXPECT_FLOAT_EQ(number(*orbit, "distance"), 5);
    // The share of the way covered in one frame is t = 7/60, about 0.117, bent by the smooth step
    // to about 0.038. The radius therefore goes from 10 to about 9.81, not to the 9.42 of a
    // straight lerp.
    const float t = kFrame * 7;
    const float s = 3 * t * t - 2 * t * t * t;
    const float eased = 5 * s + 10 * (1 - s);
    EXPECT_NEAR(orbit->Distance, eased, 1e-4);
    expectNear(vec3(*orbit, "ZoomVector"), {0, 0, -orbit->Distance}, kNear);
    expectNear(cam().position(), {0, 0, -orbit->Distance}, kNear);

    orbit->SetZoom(0.4f);  // -0.5 x 0.4 x 5
    EXPECT_FLOAT_EQ(number(*orbit, "distance"), 4);
    // SetStaticZoom adds its argument as it is, with no scaling by the sensitivity, so 4 becomes
    // 7.
    orbit->SetStaticZoom(3);
    EXPECT_FLOAT_EQ(number(*orbit, "distance"), 7);
}

TEST_F(OrbitTest, NormalPlacementPutsTheCameraOnTheOrbitPoint) {
    target->setPosition({2, 1, 3});
    rig({2, 1, -7}, {0, 0, 0}, [](OrbitalCamera& o) {
        o.AutoRotate = false;
        o.DistanceClamp = {1, 100};
        // The quicker easing brings the angles most of the way to their goals of 40 and 20 within
        // the ten frames below, so the checks run on a camera that has really turned.
        o.InputLerp = 15;
        o.z = 5;
    });
    frames(1);
    orbit->setHorizontal(40);
    orbit->setVertical(20);
    frames(10);
    const float x = number(*orbit, "x");
    const float y = number(*orbit, "y");
    EXPECT_GT(x, 30);
    EXPECT_GT(y, 15);
    // The rotation is built from the eased angles, not from the goals, with z as the roll. The
    // position is that rotation applied to a point one radius behind, moved to the target.
    const engine::Quat goal = engine::fromEuler({y, x, 5});
    EXPECT_TRUE(engine::approximatelyEqual(quat(*orbit, "CurrentRotation"), goal));
    EXPECT_TRUE(engine::approximatelyEqual(cam().rotation(), goal));
    expectNear(cam().position(), goal * engine::Vec3{0, 0, -10} + engine::Vec3{2, 1, 3}, kNear);
    expectNear(vec3(*orbit, "CurrentPosition"), cam().position(), kNear);
}

TEST_F(OrbitTest, DynamicPlacementLerpsThePositionByTheFrameTime) {
    still([](OrbitalCamera& o) { o.MovementType = Movement::Dynamic; });
    frames(1);
    // The camera is pushed off its orbit point by hand, so that the next frame has a known gap to
    // close: 7/60 of 30 units is 3.5, which takes it from -40 to -36.5.
    cam().setPosition({0, 0, -40});
    frames(1);
    const float f = 7 * kFrame;
    expectNear(cam().position(), {0, 0, -40 + 30 * f}, kNear);
}

// LerpSpeed is used here as a step for each frame, in units for the position and in degrees for
// the rotation, with no frame time in it. The distance covered in a second therefore depends on
// the frame rate.
TEST_F(OrbitTest, TowarsPlacementStepsAFixedWayPerFrameAtAnyFrameRate) {
    still([](OrbitalCamera& o) { o.MovementType = Movement::Towars; });
    frames(1);
    cam().setPosition({0, 0, -110});
    cam().setEulerAngles({0, 90, 0});
    frames(1);
    expectNear(cam().position(), {0, 0, -103}, kNear);
    EXPECT_NEAR(engine::angle(cam().rotation(), engine::Quat::identity()), 83, 1e-2);
    // A frame of 0.25 seconds moves the camera the same 7 units and 7 degrees as one of a
    // sixtieth.
    frames(1, 0.25);
    expectNear(cam().position(), {0, 0, -96}, kNear);
    EXPECT_NEAR(engine::angle(cam().rotation(), engine::Quat::identity()), 76, 1e-2);
    // Within a step it lands on the goal.
    for (int i = 0; i < 20; ++i)
        frames(1);
    expectNear(cam().position(), {0, 0, -10}, kNear);
    EXPECT_TRUE(engine::approximatelyEqual(cam().rotation(), engine::Quat::identity()));
}

TEST_F(OrbitTest, AnUnknownMovementTypeLeavesTheCameraWhereItIs) {
    // No enumerator has the value 7, so none of the placements applies. The later push of 90
    // degrees confirms that the position is not written even when the orbit point moves away.
    still([](OrbitalCamera& o) { o.MovementType = Movement(7); });
    frames(1);
    EXPECT_EQ(cam().position(), (engine::Vec3{0, 0, -10}));
    orbit->setHorizontal(90);
    frames(5);
    EXPECT_EQ(cam().position(), (engine::Vec3{0, 0, -10}));
}

// The idle turn is switched on so that a yaw goal standing still means it was stopped too, not
// merely absent.
TEST_F(OrbitTest, WithoutRotationTheAnglesFreezeButZoomStillPlacesTheCamera) {
    still([](OrbitalCamera& o) { o.AutoRotate = true; });
    frames(1);
    orbit->setHorizontal(90);
    // A single frame leaves the yaw part of the way to its goal, so the freeze is tested in the
    // middle of an ease, where a step that still ran would show.
    frames(1);
    const float x = number(*orbit, "x");
    const float goalYaw = orbit->Horizontal();
    const engine::Quat turned = quat(*orbit, "CurrentRotation");
    orbit->setCanRotate(false);
    orbit->SetStaticZoom(-5);
    frames(5);
    EXPECT_FLOAT_EQ(number(*orbit, "x"), x);
    EXPECT_FLOAT_EQ(orbit->Horizontal(), goalYaw);
    EXPECT_LT(orbit->Distance, 10);
    // The target is at the origin, so the position is just the last rotation applied to the new
    // radius.
    expectNear(cam().position(), turned * engine::Vec3{0, 0, -orbit->Distance}, kNear);
}

// The offset from the target is worked out in the zoom step, which does not run without
// interaction. It keeps its initial zero, and the camera lands on the target itself, at 1, 2, 3,
// while the rotation is still applied.
TEST_F(OrbitTest, WithoutInteractionFromTheStartTheCameraSitsOnTheTarget) {
    target->setPosition({1, 2, 3});
    still([](OrbitalCamera& o) {
        o.m_Interact = false;
        o.AutoRotate = true;
    });
    frames(3);
    EXPECT_EQ(vec3(*orbit, "ZoomVector"), engine::Vec3::zero());
    expectNear(cam().position(), {1, 2, 3}, kNear);
    EXPECT_TRUE(engine::approximatelyEqual(cam().rotation(), quat(*orbit, "CurrentRotation")));
    EXPECT_GT(orbit->Horizontal(), 0);  // the idle turn goes on
}

TEST_F(OrbitTest, ZoomCallsWithoutInteractionMoveOnlyTheGoalUntilItReturns) {
    still([](OrbitalCamera& o) { o.DistanceClamp = {1.5f, 5}; });
    orbit->m_Interact = false;
    frames(1);
    orbit->SetZoom(-2);  // +5
    orbit->SetStaticZoom(1);
    frames(2);
    // Set-up gave 10, and the calls add 5 and 1. The 16 lies above the limit of 5, because the
    // clamp belongs to the zoom step and that is paused. The first frame with interaction brings
    // the goal to 5, and the radius in use starts to ease down from 10.
    EXPECT_FLOAT_EQ(number(*orbit, "distance"), 16);
    EXPECT_FLOAT_EQ(orbit->Distance, 10);
    orbit->setInteract(true);
    frames(1);
    EXPECT_FLOAT_EQ(number(*orbit, "distance"), 5);
    EXPECT_LT(orbit->Distance, 10);
    EXPECT_GT(orbit->Distance, 5);
}

// Desktop mode: the mouse orbits while the rotate input is held and a release flicks.
class MouseOrbitTest : public OrbitTest {
  protected:
    // Start-up sets isForMobile itself, and to true here since the fixture leaves the setting
    // unset. So a frame has to run before the flag is cleared, or the change would be overwritten.
    void desktop(const std::function<void(OrbitalCamera&)>& setUp = {}) {
        still(setUp);
        frames(1);
        orbit->isForMobile = false;
    }
    void hold(int button, bool down) { input().setMouseButton(button, down); }
};

TEST_F(MouseOrbitTest, AHeldButtonTurnsByTheMouseAxes) {
    desktop();
    hold(0, true);
    input().moveMouse({2, 1});
    frames(1);
    // One unit of mouse movement counts for 100 x 0.02 = 2 degrees. Moving by 2 and 1 gives 4 of
    // yaw and -2 of pitch, the vertical axis being reversed.
    EXPECT_FLOAT_EQ(orbit->Horizontal(), 4);
    EXPECT_FLOAT_EQ(orbit->Vertical(), -2);
    // The raw axis value is remembered here, not the scaled 4, unlike a call to setHorizontal,
    // which stores the resulting goal.
    EXPECT_FLOAT_EQ(number(*orbit, "lastHorizontal"), 2);
    // Not held: the axes do nothing.
    hold(0, false);
    input().moveMouse({2, 1});
    frames(1);
    EXPECT_FLOAT_EQ(orbit->Horizontal(), 4);
}

TEST_F(MouseOrbitTest, TouchModeIgnoresTheMouse) {
    desktop();
    orbit->isForMobile = true;
    hold(0, true);
    input().moveMouse({2, 1});
    frames(1);
    EXPECT_FLOAT_EQ(orbit->Horizontal(), 0);
    // The mouse input is not even noted in touch mode, so letting go of the button later cannot
    // count as a release.
    EXPECT_FALSE(flag(*orbit, "LastHaveInput"));
}

struct RotateKeyCase {
    int type;
    int button;
    bool held;
};

// A value outside the enumeration acts as the left button: 9 answers to button 0 but not to button
// 1. Button 2 is the wheel's button, which counts for type 3 and type 5.
TEST_F(MouseOrbitTest, TheRotateInputFollowsItsKeyTable) {
    const RotateKeyCase cases[] = {
        {0, 0, true},  {0, 1, false}, {0, 2, false}, {1, 0, false}, {1, 1, true},
        {1, 2, false}, {2, 0, true},  {2, 1, true},  {2, 2, false}, {3, 0, false},
        {3, 2, true},  {4, 0, true},  {4, 1, true},  {4, 2, false}, {5, 0, true},
        {5, 1, true},  {5, 2, true},  {9, 0, true},  {9, 1, false}, {-1, 2, false},
    };
    desktop();
    for (const RotateKeyCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " with button " + std::to_string(c.button));
        orbit->RotateInputKey = Mouse(c.type);
        // The goal builds up from case to case, so the difference is checked: one unit of movement
        // adds 2 degrees when held.
        const float before = orbit->Horizontal();
        hold(c.button, true);
        input().moveMouse({1, 0});
        frames(1);
        EXPECT_FLOAT_EQ(orbit->Horizontal() - before, c.held ? 2.0f : 0.0f);
        EXPECT_EQ(flag(*orbit, "LastHaveInput"), c.held);
        // The button is let go and a frame run, so that the next case starts without held input
        // and its result comes from its own button.
        hold(c.button, false);
        frames(1);
        EXPECT_FALSE(flag(*orbit, "LastHaveInput"));
    }
}

struct FlickCase {
    float lastAxis;
    float speed;
};

// In the release frame the idle speed is set to OutInputSpeed, 20 by default, with the sign of the
// last axis value. It reads exactly 20 because the easing back starts a frame later.
TEST_F(MouseOrbitTest, ReleaseFlicksTheWayOfTheLastAxisValueZeroCountingAsPositive) {
    const FlickCase cases[] = {{3, 20}, {-3, -20}, {0, 20}};
    for (const FlickCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.lastAxis));
        desktop([](OrbitalCamera& o) { o.AutoRotate = true; });
        hold(0, true);
        input().moveMouse({c.lastAxis, 0});
        frames(1);
        EXPECT_TRUE(flag(*orbit, "LastHaveInput"));
        hold(0, false);
        frames(1);
        EXPECT_FLOAT_EQ(orbit->AutoRotSpeed, c.speed);
        EXPECT_FALSE(flag(*orbit, "LastHaveInput"));
        runtime.destroy(orbit->gameObject());
        frames(1);
    }
}

// Zero is read in two ways. The flick takes it as positive and gives 20, while the dynamic turn
// takes it as negative and aims at -5, so the turn slows, stops and reverses.
TEST_F(MouseOrbitTest, AfterAFlickAtZeroTheDynamicTurnEasesTowardTheNegativeRestingSpeed) {
    desktop([](OrbitalCamera& o) { o.AutoRotate = true; });
    hold(0, true);
    frames(1);
    hold(0, false);
    frames(1);
    EXPECT_FLOAT_EQ(orbit->AutoRotSpeed, 20);
    frames(1);
    // Half the frame time is the share covered: 25 x 1/120 takes the speed from 20 to about 19.79.
    EXPECT_FLOAT_EQ(orbit->AutoRotSpeed, 20 + (-5 - 20) * (kFrame * 0.5f));
    for (int i = 0; i < 60 * 20; ++i)
        frames(1);
    // After 20 seconds the gap of 25 has shrunk to about a thousandth, well inside the tolerance.
    EXPECT_NEAR(orbit->AutoRotSpeed, -5, 0.01);
}

struct IdleCase {
    int type;
    float lastHorizontal;
    float goal;
};

// Type 0 follows the sign of lastHorizontal, with zero on the negative side. Types 1 and 2 hold to
// plus and minus the resting speed, even against that sign. Type 7 matches no rule, so the speed
// stays at 1 and the goal in its row is not used.
TEST_F(OrbitTest, TheIdleTurnEasesTowardItsRuleSpeed) {
    const IdleCase cases[] = {
        {0, 1, 5}, {0, 0, -5}, {0, -1, -5}, {1, -1, 5}, {2, 1, -5}, {7, 1, 0},
    };
    for (const IdleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.lastHorizontal));
        still([&](OrbitalCamera& o) {
            o.AutoRotate = true;
            o.AutoRotationType = AutoTurn(c.type);
            o.AutoRotSpeed = 5;
        });
        frames(1);
        write(*orbit, "lastHorizontal", c.lastHorizontal);
        // This changes the current speed alone; the resting speed of 5 was taken in the first
        // frame. With a goal of 5, one frame gives 1 + 4/120, about 1.033.
        orbit->AutoRotSpeed = 1;
        const float before = orbit->Horizontal();
        frames(1);
        const float speed = c.type == 7 ? 1 : 1 + (c.goal - 1) * (kFrame * 0.5f);
        EXPECT_FLOAT_EQ(orbit->AutoRotSpeed, speed);
        // The turn uses the speed after this frame's easing, so the order of the two steps matters
        // to the result.
        EXPECT_FLOAT_EQ(orbit->Horizontal() - before, kFrame * speed);
        runtime.destroy(orbit->gameObject());
        frames(1);
    }
}

TEST_F(OrbitTest, HoldingTheRotateInputPausesTheIdleTurn) {
    still([](OrbitalCamera& o) { o.AutoRotate = true; });
    frames(1);
    const float before = orbit->Horizontal();
    // This is touch mode, where the mouse does not orbit, yet the held button still stops the idle
    // turn. The default rotate key takes the left or the right button.
    input().setMouseButton(1, true);
    frames(3);
    EXPECT_FLOAT_EQ(orbit->Horizontal(), before);
}

TEST_F(OrbitTest, TheFirstTargetSwitchIsImmediate) {
    still();
    frames(2);
    engine::Transform& other = runtime.createObject("Other").transform();
    other.setPosition({50, 0, 0});
    // The smoothed frame time is read before the call, because SetTarget runs the first step of
    // the fade at once and the check below needs the value that step used.
    const float smooth = engine::Time::smoothDeltaTime();
    orbit->SetTarget(engine::Ref<engine::Transform>(&other));
    EXPECT_EQ(orbit->Target.get(), &other);
    EXPECT_FALSE(flag(*orbit, "isSwitchingTarget"));
    EXPECT_FLOAT_EQ(number(*orbit, "FadeAlpha"), 1 - smooth * 2);
    frames(1);
    expectNear(cam().position(), {50, 0, -10}, kNear);
    // The count starts at 1 for the frame already run above. The fade falls by 2 a second, or 1/30
    // a frame, so it takes about 30 frames; the bound of 100 ends the loop if it never gets there.
    int framesToZero = 1;
    while (number(*orbit, "FadeAlpha") > 0 && framesToZero < 100) {
        frames(1);
        ++framesToZero;
    }
    EXPECT_NEAR(framesToZero, 30, 1);
}

TEST_F(OrbitTest, ALaterSwitchDriftsTheCameraAwayFirst) {
    still();
    frames(2);
    engine::Transform& first = runtime.createObject("First").transform();
    engine::Transform& second = runtime.createObject("Second").transform();
    second.setPosition({0, 0, 50});
    orbit->SetTarget(engine::Ref<engine::Transform>(&first));
    // The first switch's fade needs about 30 frames. It has to be over before the next call, so
    // that this one starts from a finished switch, which the two assertions make sure of.
    frames(40);
    ASSERT_LE(number(*orbit, "FadeAlpha"), 0);
    ASSERT_FALSE(orbit->isRunningSequence("TranslateTarget"));

    const engine::Vec3 start = cam().position();
    orbit->SetTarget(engine::Ref<engine::Transform>(&second));
    EXPECT_TRUE(flag(*orbit, "isSwitchingTarget"));
    // Until the fade has risen again the old target stays in place, and the camera drifts free of
    // it.
    EXPECT_EQ(orbit->Target.get(), &first);
    // The first step moved the camera by the drift times the frame time.
    expectNear(cam().position(), start + engine::Vec3{0, 2, -2} * kFrame, kNear);
    frames(10);
    EXPECT_TRUE(flag(*orbit, "isSwitchingTarget"));
    EXPECT_EQ(orbit->Target.get(), &first);
    // The ten frames above are counted in. The drift climbs 2 units a second for about half a
    // second, so the camera should end up about 1 unit higher.
    int frame = 10;
    float highest = cam().position().y;
    while (flag(*orbit, "isSwitchingTarget") && frame < 100) {
        // The height is taken before each step, because the frame that changes the target also
        // puts the camera back on the orbit and would lose the peak.
        highest = cam().position().y;
        frames(1);
        ++frame;
    }
    EXPECT_NEAR(frame, 30, 2);  // about 0.5 s
    EXPECT_GT(highest, start.y + 0.9f);
    EXPECT_EQ(orbit->Target.get(), &second);
    // The orbit resumed around the new target in the frame of the change.
    expectNear(cam().position(), {0, 0, 40}, kNear);
}

TEST_F(OrbitTest, ASecondSwitchRestartsAndKeepsTheFadeValue) {
    still();
    frames(2);
    engine::Transform& first = runtime.createObject("First").transform();
    engine::Transform& second = runtime.createObject("Second").transform();
    engine::Transform& third = runtime.createObject("Third").transform();
    orbit->SetTarget(engine::Ref<engine::Transform>(&first));
    frames(40);
    orbit->SetTarget(engine::Ref<engine::Transform>(&second));
    frames(10);
    const float fade = number(*orbit, "FadeAlpha");
    EXPECT_GT(fade, 0.2f);
    orbit->SetTarget(engine::Ref<engine::Transform>(&third));
    // The new switch goes on from the fade already reached and adds one step of about 1/30. A
    // restart from zero would fall below the earlier value.
    EXPECT_GT(number(*orbit, "FadeAlpha"), fade);
    EXPECT_LT(number(*orbit, "FadeAlpha"), fade + 0.1f);
    while (flag(*orbit, "isSwitchingTarget"))
        frames(1);
    EXPECT_EQ(orbit->Target.get(), &third);
}

TEST_F(OrbitTest, TheCameraIsFoundOnTheObjectOrAmongItsChildren) {
    still();
    // This is asked before the child exists, so a search that finds nothing must not settle the
    // answer: the next call has to find the lens.
    EXPECT_EQ(orbit->GetCamera(), nullptr);
    engine::GameObject& child = runtime.createObject("Lens", &cam());
    engine::Camera& lens = child.addComponent<engine::Camera>();
    EXPECT_EQ(orbit->GetCamera(), &lens);
    EXPECT_EQ(&orbit->ownTransform(), &cam());
    // The field gives the reference as the path of the camera's object, here the child, not the
    // orbit camera's own object.
    EXPECT_EQ(read(*orbit, "m_Camera"), "/Cam/Lens");
}

// A scene's buttons reach the target switch with the object to orbit, and the interact switch
// with a flag.
TEST_F(OrbitTest, ButtonsSwitchTheTargetByReferenceAndTheInteractFlag) {
    still();
    frames(1);
    engine::Transform& other = runtime.createObject("Other").transform();
    other.setPosition({5, 0, 0});
    auto& button = runtime.createObject("Switch").addComponent<engine::Button>();
    // One press runs both calls in turn. argRef names an object by its path and reaches SetTarget
    // as a reference to its transform, while arg is passed on as a plain value.
    write(button, "onClick", engine::Json::parse(R"([
        {"target": "/Cam", "call": "SetTarget", "argRef": "/Other"},
        {"target": "/Cam", "call": "KapatilsinMi", "arg": false}])"));
    ASSERT_TRUE(button.press());
    EXPECT_EQ(orbit->Target.get(), &other) << "the first switch is immediate";
    EXPECT_FALSE(orbit->m_Interact);
    EXPECT_FALSE(touch->Interact);
}

// Each frame the camera records its guides: a line to the target, the orbit sphere around the
// target under a matrix standing on it, then the two boxes at the camera, in the guide colour.
TEST_F(OrbitTest, EachFrameRecordsTheEditorGuides) {
    using Kind = engine::GuideShape::Kind;
    target->setPosition({1, 0, 2});
    still();
    frames(1);
    // The eye is read after the frame, since the camera has moved: the radius is the 12.04 units
    // between the placement and the target, which puts it at 1, 0, -10.04. The guides have to show
    // that place, not the starting one.
    const engine::Vec3 eye = cam().position();
    const std::vector<engine::GuideShape>& shapes = engine::Guides::of(runtime).shapes();
    ASSERT_EQ(shapes.size(), 4u);
    for (const engine::GuideShape& s : shapes) {
        EXPECT_EQ(s.color.r, 0);
        EXPECT_FLOAT_EQ(s.color.g, 0.8666667f);
        EXPECT_FLOAT_EQ(s.color.b, 0.8666667f);
        EXPECT_EQ(s.color.a, 1);
    }
    EXPECT_EQ(shapes[0].kind, Kind::Line);
    EXPECT_EQ(shapes[0].from, eye);
    EXPECT_EQ(shapes[0].to, target->position());
    EXPECT_EQ(shapes[1].kind, Kind::WireSphere);
    // The sphere's centre is given in the space of its matrix, so it has to be taken through the
    // matrix before it can be compared with the target.
    EXPECT_EQ(shapes[1].matrix.apply(shapes[1].center), target->position()) << "around the target";
    EXPECT_FLOAT_EQ(shapes[1].radius, orbit->Distance);
    EXPECT_EQ(shapes[1].matrix.translation, target->position());
    const engine::Quat turn = shapes[1].matrix.rotation, camTurn = cam().rotation();
    // The parts are compared one by one and exactly, because the guide must carry the camera's own
    // rotation and not one that is merely close to it.
    EXPECT_EQ((std::array{turn.x, turn.y, turn.z, turn.w}),
              (std::array{camTurn.x, camTurn.y, camTurn.z, camTurn.w}));
    EXPECT_EQ(shapes[1].matrix.scale, (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(shapes[2].kind, Kind::Cube);
    EXPECT_EQ(shapes[2].center, eye);
    EXPECT_EQ(shapes[2].size, (engine::Vec3{1, 0.2f, 0.2f}));
    // The box is given in world space, so a matrix left over from the sphere would move it away by
    // the target's position.
    EXPECT_EQ(shapes[2].matrix.translation, (engine::Vec3{0, 0, 0})) << "the matrix is reset";
    EXPECT_EQ(shapes[3].kind, Kind::Cube);
    EXPECT_EQ(shapes[3].size, (engine::Vec3{0.5f, 0.5f, 0.5f}));

    // Without a target only the boxes are drawn.
    orbit->Target = nullptr;
    frames(1);
    // Two shapes rather than six also show that the list holds the latest frame alone and does not
    // grow.
    ASSERT_EQ(engine::Guides::of(runtime).shapes().size(), 2u);
    EXPECT_EQ(engine::Guides::of(runtime).shapes()[0].kind, Kind::Cube);
}

}  // namespace
}  // namespace game
