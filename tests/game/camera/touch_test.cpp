// The touch orbit control: the tracked finger's drag steps, the two-finger pinch and its hold on
// the drag, and what it does without an orbit camera.

#include <gtest/gtest.h>

#include <string>

#include "camera_fixture.h"

namespace game {
namespace {

using engine::TouchPhase;
using test::OrbitTest;

constexpr float kPi = 3.1415927f;

// Touches are queued with finger() and take effect when the next frame runs, so a step of a
// gesture is one or more finger() calls followed by frames(1). The tests queue a finger again for
// each frame in which it should count as down.
class TouchOrbitTest : public OrbitTest {
  protected:
    // A started camera at 10 units with a wide radius clamp and no idle turn; the touch
    // control is on after the first frame.
    void ready(const std::function<void(OrbitalCamera&)>& setUp = {}) {
        still(setUp);
        frames(1);
        // A failed ASSERT leaves only this helper, not the test that called it, so the later
        // checks of that test still run.
        ASSERT_TRUE(touch->enabled());
    }
    // The turn is computed from moved alone: a drag case may keep the same position and still
    // turn. The pinch needs both values, since a finger's earlier position is at minus moved.
    void finger(int id, TouchPhase phase, engine::Vec2 at, engine::Vec2 moved = {}) {
        input().addTouch({id, phase, at, moved});
    }
    float yaw() const { return orbit->Horizontal(); }
    float pitch() const { return orbit->Vertical(); }
};

// The object is switched off before the component is added and no frame runs, so the values read
// are those the control is built with. After ready() m_CameraOrbit would no longer be null.
TEST_F(TouchOrbitTest, ANewControlHoldsItsInitialValues) {
    engine::GameObject& object = runtime.createObject("Fresh");
    object.setActive(false);
    const TouchOrbitCam& fresh = object.addComponent<TouchOrbitCam>();
    const std::pair<const char*, const char*> cases[] = {
        {"m_CameraOrbit", "null"},
        {"MovementMultiplier", "[1.0, 1.0]"},
        {"CancelRotateOnPinch", "true"},
        {"m_PinchZoomSpeed", "0.5"},
        {"direction", "[0.0, 0.0]"},
        {"touched", "false"},
        {"pointerID", "0"},
        {"Pinched", "false"},
        {"Interact", "true"},
    };
    for (const auto& [field, json] : cases)
        EXPECT_EQ(read(fresh, field), engine::Json::parse(json)) << field;
}

// The yaw and pitch here are changes expected from one frame, not absolute angles.
struct DragCase {
    engine::Vec2 moved;
    float yaw, pitch;
};

TEST_F(TouchOrbitTest, EachMovingFrameTurnsAFixedStepWhateverTheSpeed) {
    // A step is the movement scaled to length 1, with the vertical part subtracted from the pitch.
    // For {3, 4} the length is 5, giving a yaw of 0.6 and a pitch of -0.8; 0.5 and 500 both give
    // 1. A movement too short to scale gives no turn at all: 0.00001 is below that limit, while
    // 0.00002 already turns a full step.
    const DragCase cases[] = {
        {{0.5f, 0}, 1, 0}, {{500, 0}, 1, 0},      {{-3, 0}, -1, 0}, {{3, 4}, 0.6f, -0.8f},
        {{0, -20}, 0, 1},  {{0.00001f, 0}, 0, 0}, {{0, 0}, 0, 0},   {{0.00002f, 0}, 1, 0},
    };
    ready();
    finger(0, TouchPhase::Began, {100, 100});
    frames(1);
    for (const DragCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.moved.x) + ", " + std::to_string(c.moved.y));
        // The turns add up from case to case, so each one is measured against the angles just
        // before it.
        const float yaw0 = yaw(), pitch0 = pitch();
        finger(0, TouchPhase::Moved, {100, 100}, c.moved);
        frames(1);
        EXPECT_NEAR(yaw() - yaw0, c.yaw, 1e-5);
        EXPECT_NEAR(pitch() - pitch0, c.pitch, 1e-5);
    }
}

TEST_F(TouchOrbitTest, TheStepIsScaledByTheMultiplierAndTheYawIsRemembered) {
    ready();
    write(*touch, "MovementMultiplier", engine::Json::array({3, 2}));
    finger(4, TouchPhase::Began, {10, 10});
    frames(1);
    // The movement has length 10 and becomes (0.6, 0.8). The multiplier then gives a yaw of 0.6 x
    // 3 = 1.8 and a pitch of -0.8 x 2 = -1.6.
    finger(4, TouchPhase::Moved, {10, 10}, {6, 8});
    frames(1);
    EXPECT_NEAR(yaw(), 1.8f, 1e-5);
    EXPECT_NEAR(pitch(), -1.6f, 1e-5);
    EXPECT_FLOAT_EQ(number(*orbit, "lastHorizontal"), yaw());
    // The direction is kept before the multiplier and the pitch's change of sign are applied. The
    // long decimals are the floats 0.6 and 0.8 widened to double, which an exact comparison needs.
    EXPECT_EQ(read(*touch, "direction"),
              engine::Json::parse("[0.6000000238418579, 0.800000011920929]"));
}

TEST_F(TouchOrbitTest, OnlyTheFingerTrackedFirstTurnsAndASecondOneNeverTakesOver) {
    ready();
    finger(0, TouchPhase::Began, {100, 100});
    // Both fingers begin in the same frame, and the one queued first is tracked.
    finger(1, TouchPhase::Began, {300, 100});
    frames(1);
    EXPECT_TRUE(touch->touched);
    EXPECT_EQ(touch->pointerID, 0);
    finger(0, TouchPhase::Ended, {100, 100});
    finger(1, TouchPhase::Stationary, {300, 100});
    frames(1);
    EXPECT_FALSE(touch->touched);
    // The end of a touch clears touched but leaves the old id, so pointerID means something only
    // while touched is true.
    EXPECT_EQ(touch->pointerID, 0);
    // Finger 1 has been down all along, but its Began was passed over while finger 0 was tracked.
    // A movement alone does not start tracking.
    finger(1, TouchPhase::Moved, {310, 100}, {10, 0});
    frames(1);
    EXPECT_EQ(yaw(), 0);
    // Its end is not the tracked finger's: nothing changes.
    finger(1, TouchPhase::Ended, {310, 100});
    frames(1);
    EXPECT_EQ(touch->pointerID, 0);
    // A touch that begins while none is tracked is tracked.
    finger(1, TouchPhase::Began, {310, 100});
    frames(1);
    EXPECT_EQ(touch->pointerID, 1);
    finger(1, TouchPhase::Moved, {320, 100}, {10, 0});
    frames(1);
    EXPECT_NEAR(yaw(), 1, 1e-5);
}

TEST_F(TouchOrbitTest, ACancelledTouchDoesNotEndTheTrackingAndAnEndClearsTheDirection) {
    ready();
    finger(2, TouchPhase::Began, {0, 0});
    frames(1);
    finger(2, TouchPhase::Moved, {5, 0}, {5, 0});
    frames(1);
    finger(2, TouchPhase::Cancelled, {5, 0});
    frames(1);
    EXPECT_TRUE(touch->touched);
    // The direction of the last movement outlives the cancel; only the Ended touch below resets
    // it.
    EXPECT_EQ(touch->direction, (engine::Vec2{1, 0}));
    finger(2, TouchPhase::Ended, {5, 0});
    frames(1);
    EXPECT_FALSE(touch->touched);
    EXPECT_EQ(touch->direction, engine::Vec2::zero());
    EXPECT_EQ(touch->pointerID, 2);
}

// Fingers 100 px apart spread to 110 px: the goal radius moves by -10 x 0.5 / pi per pass.
void spread(TouchOrbitTest& t, engine::Input& input) {
    (void)t;
    // Taking moved away from the positions gives 95 + 5 = 100 and 205 - 5 = 200, so the gap was
    // 100 before this frame and is 110 now.
    input.addTouch({0, TouchPhase::Moved, {95, 100}, {-5, 0}});
    input.addTouch({1, TouchPhase::Moved, {205, 100}, {5, 0}});
}

TEST_F(TouchOrbitTest, BothPinchFingersMovingZoomTwiceInOneFrame) {
    ready();
    finger(0, TouchPhase::Began, {100, 100});
    finger(1, TouchPhase::Began, {200, 100});
    frames(1);
    const float before = number(*orbit, "distance");
    spread(*this, input());
    frames(1);
    // The zoom pass runs once for each moving finger, so the change is doubled: 2 x (-10 x 0.5 /
    // pi) is about -3.18.
    EXPECT_NEAR(number(*orbit, "distance"), before + 2 * (-10 * 0.5f / kPi), 1e-4);
    EXPECT_TRUE(touch->Pinched);
    // Finger 0 is tracked and did move, but the pinch holds its turn back in the same frame.
    EXPECT_EQ(yaw(), 0);
}

TEST_F(TouchOrbitTest, PinchingTogetherMovesTheCameraOut) {
    ready();
    frames(1);
    const float before = number(*orbit, "distance");
    // The fingers were at 100 and 200 and are now at 120 and 180, so the gap shrinks by 40 and the
    // radius grows by 2 x (40 x 0.5 / pi), about 12.73. Neither touch began first: a pinch does
    // not depend on a tracked finger.
    finger(0, TouchPhase::Moved, {120, 100}, {20, 0});
    finger(1, TouchPhase::Moved, {180, 100}, {-20, 0});
    frames(1);
    EXPECT_NEAR(number(*orbit, "distance"), before + 2 * (40 * 0.5f / kPi), 1e-4);
}

TEST_F(TouchOrbitTest, APinchHoldsTheDragUntilAFifthOfASecondAfterItsLastMovement) {
    ready();
    finger(0, TouchPhase::Began, {100, 100});
    finger(1, TouchPhase::Began, {200, 100});
    frames(1);
    spread(*this, input());
    frames(1);
    EXPECT_TRUE(touch->Pinched);
    EXPECT_TRUE(touch->isInvoking("ReanudeControl"));
    // The tracked finger alone moves: held off until the delay has run.
    int turnedAt = -1;
    for (int frame = 1; frame <= 20 && turnedAt < 0; ++frame) {
        finger(0, TouchPhase::Moved, {80, 100}, {5, 0});
        // With this finger at rest the hold is not renewed, although two fingers are down and one
        // of them moves.
        finger(1, TouchPhase::Stationary, {220, 100});
        frames(1);
        if (yaw() > 0) turnedAt = frame;
    }
    EXPECT_FALSE(touch->Pinched);
    // The delay of 0.2 s falls due after the updates of the 12th frame; the 13th turns.
    EXPECT_EQ(turnedAt, 13);
}

TEST_F(TouchOrbitTest, WithoutTheHoldAPinchZoomsAndTheTrackedFingerTurnsInTheSameFrames) {
    ready();
    touch->CancelRotateOnPinch = false;
    finger(0, TouchPhase::Began, {100, 100});
    finger(1, TouchPhase::Began, {200, 100});
    frames(1);
    const float before = number(*orbit, "distance");
    spread(*this, input());
    frames(1);
    EXPECT_FALSE(touch->Pinched);
    // Finger 0 moved by (-5, 0), which is a full step to the left. Finger 1 moved right but is not
    // tracked, so it does not cancel that step.
    EXPECT_NEAR(yaw(), -1, 1e-5);
    EXPECT_LT(number(*orbit, "distance"), before);
}

TEST_F(TouchOrbitTest, APinchAndTheResumeTurnInteractionAndRotationBackOn) {
    ready();
    frames(1);
    orbit->setInteract(false);
    orbit->setCanRotate(false);
    spread(*this, input());
    frames(1);
    EXPECT_TRUE(orbit->Interact());
    EXPECT_TRUE(orbit->CanRotate());
    // Both are switched off a second time while the resume is still pending, so what turns them on
    // again is the resume and not the pinch.
    orbit->setInteract(false);
    orbit->setCanRotate(false);
    // Fifteen frames outlast the delay, which falls due in the 12th.
    frames(15);
    EXPECT_TRUE(orbit->Interact());
    EXPECT_TRUE(orbit->CanRotate());
    EXPECT_FALSE(touch->Pinched);
}

TEST_F(TouchOrbitTest, WithoutAnOrbitCameraEveryBeganMovedAndEndedTouchWarns) {
    ready();
    // The reference is cleared only after the control has started, and orbit still points to the
    // fixture's camera, so the yaw can be checked at the end.
    write(*touch, "m_CameraOrbit", nullptr);
    finger(0, TouchPhase::Began, {0, 0});
    finger(1, TouchPhase::Stationary, {0, 0});
    frames(1);
    finger(0, TouchPhase::Moved, {1, 0}, {1, 0});
    finger(1, TouchPhase::Moved, {2, 0}, {1, 0});
    frames(1);
    finger(0, TouchPhase::Ended, {1, 0});
    finger(1, TouchPhase::Cancelled, {2, 0});
    frames(1);
    // The four warnings come from finger 0's Began, Moved and Ended and finger 1's Moved. The
    // Stationary and Cancelled touches log nothing.
    EXPECT_EQ(logCount("Please assign a camera orbit target"), 4);
    EXPECT_FALSE(touch->touched);
    EXPECT_FALSE(touch->Pinched);
    EXPECT_EQ(yaw(), 0);
}

TEST_F(TouchOrbitTest, WithInteractionOffTouchesAreNotReadButAPendingResumeStillRuns) {
    ready();
    frames(1);
    spread(*this, input());
    frames(1);
    ASSERT_TRUE(touch->Pinched);
    // Switched off while the resume of the pinch above is pending: the Began touch queued next is
    // not tracked, but the delayed call does not depend on touches being read.
    orbit->setKapatilsinMi(false);
    finger(0, TouchPhase::Began, {0, 0});
    frames(1);
    EXPECT_FALSE(touch->touched);
    frames(15);
    EXPECT_FALSE(touch->Pinched);
    EXPECT_TRUE(orbit->Interact());  // the resume turned it back on
}

}  // namespace
}  // namespace game
