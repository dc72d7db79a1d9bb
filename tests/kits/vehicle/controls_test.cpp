// The on-screen control schemes: each feeds the car only while it is the selected scheme;
// buttons held by touches or by operations; tilt; the steering wheel's drag and return; the
// keyboard and gamepad joining the schemes in the one player input.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/reflect/registry.h"
#include "engine/ui/widgets.h"
#include "kits/vehicle/control_scheme.h"
#include "kits/vehicle/hold_button.h"
#include "kits/vehicle/mobile_controls.h"
#include "kits/vehicle/player_input.h"
#include "kits/vehicle/steering_wheel_controls.h"
#include "vehicle_fixture.h"

namespace kits {
namespace {

using engine::Touch;
using engine::TouchPhase;

// All three schemes sit on one object and stay enabled together, so which one drives the car
// depends on the selection alone. The VehicleWorld base is constructed first, so the runtime and
// the bus exist before the constructor below adds to them.
class ControlsTest : public ::testing::Test, public test::VehicleWorld {
  protected:
    ControlsTest() {
        engine::GameObject& ui = runtime.createObject("Controls");
        arrows = &ui.addComponent<ArrowControls>();
        tilt = &ui.addComponent<TiltControls>();
        wheel = &ui.addComponent<SteeringWheelControls>();
        wheel->centerX = 200;
        wheel->centerY = 150;
        wheel->radius = 100;
        // With sides of 100, Left covers x and y from 20 to 120, and Right covers x from 140 to
        // 240. The touch positions in the tests are chosen against these squares.
        left = &button("Left", 20, 20);
        right = &button("Right", 140, 20);
        arrows->leftButton = engine::Ref<HoldButton>(left);
        arrows->rightButton = engine::Ref<HoldButton>(right);
        // Each scheme gets a Gas button of its own, all three on the same square from (1100, 20)
        // to (1200, 120). Pressing one scheme's accelerator by operation therefore leaves the
        // other two up. Only Gas is wired for every scheme; no screen button is assigned for the
        // brake.
        for (MobileControls* scheme : std::initializer_list<MobileControls*>{arrows, tilt, wheel})
            scheme->accelerateButton = engine::Ref<HoldButton>(button("Gas", 1100, 20));
    }

    // The Button widget goes on the same object as the HoldButton, because the hold test switches
    // the button off through that widget's interactable flag.
    HoldButton& button(const std::string& name, float x, float y) {
        engine::GameObject& object = runtime.createObject(name);
        object.addComponent<engine::Button>();
        auto& b = object.addComponent<HoldButton>();
        b.x = x;
        b.y = y;
        b.width = b.height = 100;
        return b;
    }
    // Reports a finger for the coming frame only. A test that keeps a finger down has to call this
    // again before each further frame.
    void touch(int finger, TouchPhase phase, float x, float y) {
        input().addTouch(Touch{finger, phase, {x, y}, {}});
    }

    ArrowControls* arrows = nullptr;
    TiltControls* tilt = nullptr;
    SteeringWheelControls* wheel = nullptr;
    HoldButton* left = nullptr;
    HoldButton* right = nullptr;
};

struct SchemeCase {
    ControlScheme selected;
    float steer;  // each scheme asks for a different amount, below
};

// All three schemes are given something to do at once and left that way, so the only thing that
// changes between cases is the selection. A scheme leaking into the car would show as a wrong sum.
TEST_F(ControlsTest, OnlyTheSelectedSchemeDrivesTheCar) {
    const SchemeCase cases[] = {
        {ControlScheme::Arrows, 1},
        {ControlScheme::Tilt, 0.4f},
        {ControlScheme::SteeringWheel, 0.25f},
    };
    // The three requests differ so that the steering value tells which scheme produced it: the
    // right arrow gives 1, a sideways 0.2 doubled by the tilt gives 0.4, and 45 degrees of a 180
    // degree limit gives 0.25.
    arrows->pressRight();
    input().setAcceleration({0.2f, 0, 0});
    wheel->holdAt(45);
    arrows->pressAccelerate();
    for (const SchemeCase& c : cases) {
        SCOPED_TRACE(schemeName(c.selected));
        VehicleControls::selectScheme(c.selected);
        // The car receives its input during a frame, so a new selection shows in playerInput()
        // only after one has run.
        runtime.frame();
        EXPECT_FLOAT_EQ(car->playerInput().steer, c.steer);
        // Only the arrows' accelerator is down.
        EXPECT_FLOAT_EQ(car->playerInput().throttle, c.selected == ControlScheme::Arrows ? 1 : 0);
        EXPECT_EQ(arrows->selected(), c.selected == ControlScheme::Arrows);
    }
}

TEST_F(ControlsTest, ArrowButtonsHeldByFingersSteerAndAccelerate) {
    VehicleControls::selectScheme(ControlScheme::Arrows);
    settle();
    // The two fingers carry different ids, so they count as separate touches and both buttons are
    // held in the same frame.
    touch(0, TouchPhase::Began, 150, 50);   // on Right
    touch(1, TouchPhase::Began, 1150, 50);  // on Gas
    runtime.frame();
    EXPECT_FLOAT_EQ(car->playerInput().steer, 1);
    EXPECT_FLOAT_EQ(car->playerInput().throttle, 1);
    // Fingers last one frame: not reported again, they are off the screen.
    runtime.frame();
    EXPECT_FLOAT_EQ(car->playerInput().steer, 0);
    EXPECT_FLOAT_EQ(car->playerInput().throttle, 0);
}

// One combination of sources. The screen buttons, the keys and the stick are applied together, and
// expected is what the player input should make of them in one frame.
struct SourcesCase {
    const char* name;
    bool screenRight, screenGas, screenBrake;  // the arrows scheme's buttons
    std::vector<engine::Key> keys;
    float padStick;  // the gamepad's steering, written to the "Horizontal" axis
    // Listed in the cases as accelerate, steer, brake, handbrake.
    PlayerPedals expected;
};

TEST_F(ControlsTest, KeyboardGamepadAndScreenAddUpValueByValueClamped) {
    using K = engine::Key;
    // Each value is summed over its sources and then clamped. Right on the screen with the stick
    // at -0.5 gives 1 - 0.5 = 0.5; with the stick at 0.5 the sum of 1.5 is cut to 1. W and the
    // screen's Gas together likewise stay at 1.
    const SourcesCase cases[] = {
        {"keys alone", false, false, false, {K::UpArrow, K::A}, 0, {1, -1, 0, false}},
        {"screen alone", true, true, false, {}, 0, {1, 1, 0, false}},
        {"opposite steering cancels", true, false, false, {K::LeftArrow}, 0, {0, 0, 0, false}},
        {"two accelerators are one full pedal", false, true, false, {K::W}, 0, {1, 0, 0, false}},
        {"key brakes, screen accelerates", false, true, false, {K::DownArrow}, 0, {1, 0, 1, false}},
        {"two brakes are one full pedal", false, false, true, {K::S}, 0, {0, 0, 1, false}},
        {"space, screen steering", true, false, false, {K::Space}, 0, {0, 1, 0, true}},
        {"a half stick against the arrow", true, false, false, {}, -0.5f, {0, 0.5f, 0, false}},
        {"a half stick with the arrow, clamped", true, false, false, {}, 0.5f, {0, 1, 0, false}},
    };
    VehicleControls::selectScheme(ControlScheme::Arrows);
    for (const SourcesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Buttons pressed by operation stay down across frames, so each case sets or releases all
        // three instead of relying on what the case before left behind.
        c.screenRight ? arrows->pressRight() : arrows->releaseRight();
        c.screenGas ? arrows->pressAccelerate() : arrows->releaseAccelerate();
        c.screenBrake ? arrows->pressBrake() : arrows->releaseBrake();
        // This list has to hold every key used in the cases. One that is missing would stay down
        // from its own case and add to all the later ones.
        for (K key : {K::UpArrow, K::DownArrow, K::LeftArrow, K::W, K::S, K::A, K::Space})
            input().setKey(key, false);
        for (K key : c.keys)
            input().setKey(key, true);
        input().setAxis(engine::kHorizontalAxis, c.padStick);
        runtime.frame();
        // Reads the pedals before the car interprets them. Accelerator and brake are separate
        // values here, which lets a case expect both at 1.
        const PlayerPedals got = PlayerInput::frameInput();
        EXPECT_FLOAT_EQ(got.accelerate, c.expected.accelerate);
        EXPECT_FLOAT_EQ(got.steer, c.expected.steer);
        EXPECT_FLOAT_EQ(got.brake, c.expected.brake);
        EXPECT_EQ(got.handbrake, c.expected.handbrake);
    }
}

// One finger report against the Left button. interactable is the flag of the Button widget, while
// live is whether the HoldButton component itself is enabled; either one being false must prevent
// the hold.
struct HoldCase {
    const char* name;
    TouchPhase phase;
    float x, y;
    bool interactable;
    bool live;
    bool held;
};

// The edges belong to the button: its square runs from 20 to 120, so (20, 120) holds it and x =
// 121 does not. Moved and Stationary hold it as well as Began, while Ended and Cancelled let go
// even inside the square.
TEST_F(ControlsTest, AButtonIsHeldOnlyByAFingerDownOnItWhileUsable) {
    const HoldCase cases[] = {
        {"began inside", TouchPhase::Began, 30, 30, true, true, true},
        {"moved inside", TouchPhase::Moved, 119, 119, true, true, true},
        {"stationary on the edge", TouchPhase::Stationary, 20, 120, true, true, true},
        {"ended inside", TouchPhase::Ended, 30, 30, true, true, false},
        {"cancelled inside", TouchPhase::Cancelled, 30, 30, true, true, false},
        {"outside", TouchPhase::Began, 121, 30, true, true, false},
        {"not interactable", TouchPhase::Began, 30, 30, false, true, false},
        {"disabled", TouchPhase::Began, 30, 30, true, false, false},
    };
    auto& widget = *left->gameObject().getComponent<engine::Button>();
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        widget.interactable = c.interactable;
        left->setEnabled(c.live);
        touch(3, c.phase, c.x, c.y);
        runtime.frame();
        EXPECT_EQ(left->held(), c.held);
        // No touch is reported for this frame, so the button must come up again. That also lets
        // the next case start from a released button.
        runtime.frame();
        EXPECT_FALSE(left->held());
    }
}

// Drives the controls through the type registry, where operations are found by their exact names,
// instead of through the C++ methods.
TEST_F(ControlsTest, PressAndReleaseOperationsHoldButtonsByName) {
    VehicleControls::selectScheme(ControlScheme::Arrows);
    const engine::TypeInfo* type = engine::registry().find("ArrowControls");
    ASSERT_NE(type, nullptr);
    // The calls below use the looked-up operations without checking them, so a missing name has to
    // stop the test here.
    for (const char* name : {"PressLeft", "ReleaseLeft", "PressRight", "ReleaseRight",
                             "PressAccelerate", "ReleaseAccelerate", "PressBrake", "ReleaseBrake"})
        ASSERT_NE(type->operation(name), nullptr) << name;

    type->operation("PressLeft")->call(*arrows, 0);
    type->operation("PressAccelerate")->call(*arrows, 0);
    // No finger touches the screen during this second. A press by operation lasts until it is
    // released, unlike a touch, which has to be reported for each frame.
    seconds(1);
    EXPECT_FLOAT_EQ(car->playerInput().steer, -1);
    EXPECT_FLOAT_EQ(car->playerInput().throttle, 1);
    EXPECT_GT(car->speedKmh(), 2);
    type->operation("ReleaseLeft")->call(*arrows, 0);
    runtime.frame();
    EXPECT_FLOAT_EQ(car->playerInput().steer, 0);

    const engine::TypeInfo* holdType = engine::registry().find("HoldButton");
    // Presses the button itself instead of going through the scheme. Left was released above; were
    // it still held, the two directions would cancel to 0.
    holdType->operation("Press")->call(*right, 0);
    runtime.frame();
    EXPECT_FLOAT_EQ(car->playerInput().steer, 1);
    // A control switched off lets go.
    right->setEnabled(false);
    // Enabling the button again before the frame shows that switching it off dropped the press for
    // good and did not merely hide it while disabled.
    right->setEnabled(true);
    runtime.frame();
    EXPECT_FLOAT_EQ(car->playerInput().steer, 0);
}

// The same pedal has two meanings depending on the car's speed, so the test holds it down through
// the whole change from rolling forward to backing up.
TEST_F(ControlsTest, TheBrakePedalBrakesWhileRollingAndBacksUpFromAStandstill) {
    VehicleControls::selectScheme(ControlScheme::Tilt);
    settle();
    tilt->pressAccelerate();
    seconds(3);
    // The bus has to be rolling clearly forward here, or the pedal would not be read as a brake in
    // the next frame.
    ASSERT_GT(car->speedKmh(), 10);
    tilt->releaseAccelerate();
    tilt->pressBrake();
    runtime.frame();
    EXPECT_FLOAT_EQ(car->playerInput().brake, 1);
    EXPECT_FLOAT_EQ(car->playerInput().throttle, 0);
    // The brake is still held. In this time the bus comes to rest, after which the pedal turns
    // into a throttle of -1 and the speed goes negative.
    seconds(5);
    EXPECT_FLOAT_EQ(car->playerInput().throttle, -1);
    EXPECT_LT(car->speedKmh(), -2);
}

struct TiltCase {
    float x;
    float sensitivity;
    float steer;
};

// Steering is the sideways acceleration times the sensitivity, clamped to the range from -1 to 1:
// 0.1 at sensitivity 2 gives 0.2, 0.8 at 2 would give 1.6 and is cut to 1, and 0.25 at 4 reaches 1
// exactly. The constant y of -1 must not matter.
TEST_F(ControlsTest, TiltSteersByTheSidewaysAccelerationClamped) {
    const TiltCase cases[] = {
        {0.1f, 2, 0.2f}, {-0.3f, 2, -0.6f}, {0.8f, 2, 1}, {-0.8f, 2, -1}, {0.25f, 4, 1}, {0, 2, 0},
    };
    VehicleControls::selectScheme(ControlScheme::Tilt);
    for (const TiltCase& c : cases) {
        SCOPED_TRACE(c.x);
        tilt->sensitivity = c.sensitivity;
        input().setAcceleration({c.x, -1, 0});
        runtime.frame();
        EXPECT_FLOAT_EQ(car->playerInput().steer, c.steer);
    }
}

struct DragCase {
    const char* name;
    std::vector<engine::Vec2> path;  // the finger's positions, one frame each, first one began
    float angle;
};

// The wheel adds up the finger's turn around its centre, clockwise positive, with y growing
// upward. From (250, 150) on the right to (200, 100) below is a quarter turn, so 90. The full
// circle in the third case adds four quarters and stops at 180. In the last case the finger begins
// 150 from the centre, outside the rim, so sliding onto the wheel later does not grab it.
TEST_F(ControlsTest, DraggingTheWheelTurnsItClampedToItsLimit) {
    // The wheel is centred on (200, 150) with a radius of 100.
    const DragCase cases[] = {
        {"quarter turn clockwise", {{250, 150}, {200, 100}}, 90},
        {"quarter turn counter-clockwise", {{250, 150}, {200, 200}}, -90},
        {"clockwise past the limit",
         {{250, 150}, {200, 100}, {150, 150}, {200, 200}, {250, 150}},
         180},
        {"over the top and back", {{200, 220}, {270, 150}, {200, 220}}, 0},
        {"began off the wheel", {{350, 150}, {200, 100}}, 0},
    };
    VehicleControls::selectScheme(ControlScheme::SteeringWheel);
    // The limit is also the divisor for steering, so 90 degrees here means a steer of 0.5.
    wheel->maxAngle = 180;
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < c.path.size(); ++i) {
            // The path is fed one point per frame, because the turn is measured from one frame's
            // position to the next.
            touch(7, i == 0 ? TouchPhase::Began : TouchPhase::Moved, c.path[i].x, c.path[i].y);
            runtime.frame();
        }
        EXPECT_NEAR(wheel->angle(), c.angle, 1e-3f);
        EXPECT_NEAR(car->playerInput().steer, c.angle / 180, 1e-5f);
        touch(7, TouchPhase::Ended, c.path.back().x, c.path.back().y);
        // Gives the wheel time to run back from as much as 180 degrees, so the next case starts
        // from the centre. The exact comparison with 0 holds because the return stops at the
        // centre and does not just approach it.
        seconds(1);
        EXPECT_EQ(wheel->angle(), 0);
        EXPECT_FALSE(wheel->isHeld());
    }
}

// Repeats the quarter turn of the drag test, which turns the wheel by 90 degrees when its scheme
// is selected. Here the same finger must leave it alone.
TEST_F(ControlsTest, AWheelOfAnotherSchemeCannotBeTakenHoldOf) {
    VehicleControls::selectScheme(ControlScheme::Arrows);
    touch(2, TouchPhase::Began, 250, 150);
    runtime.frame();
    touch(2, TouchPhase::Moved, 200, 100);
    runtime.frame();
    EXPECT_FALSE(wheel->isHeld());
    EXPECT_EQ(wheel->angle(), 0);
}

TEST_F(ControlsTest, AReleasedWheelTurnsBackAtItsReturnSpeed) {
    VehicleControls::selectScheme(ControlScheme::SteeringWheel);
    wheel->returnSpeed = 100;
    // holdAt clamps at once, without waiting for a frame: -500 becomes the negative limit, which
    // steers fully left.
    wheel->holdAt(-500);
    EXPECT_FLOAT_EQ(wheel->angle(), -wheel->maxAngle);
    runtime.frame();
    EXPECT_FLOAT_EQ(car->playerInput().steer, -1);
    wheel->holdAt(60);
    // A held wheel does not return, however long the hold lasts; the way back starts only at the
    // release.
    seconds(1);
    EXPECT_FLOAT_EQ(wheel->angle(), 60);
    wheel->releaseWheel();
    seconds(0.2f);  // 10 frames of 0.02 s at 100 degrees a second
    // Ten frames take off 10 * 0.02 * 100 = 20 degrees, leaving 40 of the 60. The remaining 40
    // need another 0.4 s, well within the second that follows.
    EXPECT_NEAR(wheel->angle(), 40, 1e-3f);
    seconds(1);
    EXPECT_EQ(wheel->angle(), 0);
}

// A plain test without the fixture, because the fixture would already have a runtime running. The
// choice belongs to the running runtime: without one, selecting only logs a message and changes
// nothing.
TEST(VehicleControlsSetting, EachRunStartsWithTheSteeringWheelAndKeepsItsChoice) {
    registerTypes();  // declares the runtimes' store of the choice
    engine::log().setEcho(false);
    engine::log().clearCapture();
    VehicleControls::selectScheme(ControlScheme::Arrows);
    // Checked with ASSERT because the next line indexes the first entry. The capture was cleared
    // above so that only this call's message is counted.
    ASSERT_EQ(engine::log().lines().size(), 1u);
    EXPECT_EQ(engine::log().lines()[0].text,
              "VehicleControls::selectScheme: no runtime is running; Arrows is not selected");
    EXPECT_EQ(VehicleControls::scheme(), ControlScheme::SteeringWheel);
    {
        // Lives in its own block so that this run has ended before the next one starts. The Tilt
        // chosen here must not carry over.
        engine::Runtime run;
        EXPECT_EQ(VehicleControls::scheme(), ControlScheme::SteeringWheel);
        VehicleControls::selectScheme(ControlScheme::Tilt);
        run.frame();
        EXPECT_EQ(VehicleControls::scheme(), ControlScheme::Tilt);
    }
    engine::Runtime next;
    EXPECT_EQ(VehicleControls::scheme(), ControlScheme::SteeringWheel);
    engine::log().setEcho(true);
}

// The names have to survive a round trip, and reading them back is case-sensitive: an unknown
// spelling yields nullopt, not a default scheme.
TEST(VehicleControlsSetting, SchemeNamesReadBack) {
    for (ControlScheme s :
         {ControlScheme::Arrows, ControlScheme::Tilt, ControlScheme::SteeringWheel})
        EXPECT_EQ(schemeFromName(schemeName(s)), s);
    EXPECT_EQ(schemeName(ControlScheme::SteeringWheel), "SteeringWheel");
    EXPECT_EQ(schemeFromName("steeringwheel"), std::nullopt);
    EXPECT_EQ(schemeFromName(""), std::nullopt);
}

}  // namespace
}  // namespace kits
