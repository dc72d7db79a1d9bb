// The input service: what is written between frames becomes the frame's input at the input
// phase; held state stays, per-frame state (touches, mouse movement, scrolling) lasts one frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/reflect/type.h"

namespace engine {
namespace {

// Notes what the frame's input holds when its update and its physics steps run.
class InputProbe final : public Component {
  public:
    // Starts at -1 so that "update never ran" can be told from "ran with no touches".
    int touchesInUpdate = -1;
    int touchesInFixedUpdate = -1;
    bool upInUpdate = false;

    void update() override {
        touchesInUpdate = Input::current().touchCount();
        upInUpdate = Input::current().key(Key::UpArrow);
    }
    // Reads the same current input as update, but earlier in the frame, so the two counts can
    // differ.
    void fixedUpdate() override { touchesInFixedUpdate = Input::current().touchCount(); }
};

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerType<InputProbe>("InputProbe");
        log().setEcho(false);
        // The log is shared by the whole process, so lines from earlier tests have to go before a
        // test counts its own.
        log().clearCapture();
        runtime.setFrameLength(0.02f);  // one physics step per frame
    }
    // Restores the shared log's echo for the tests that follow.
    void TearDown() override { log().setEcho(true); }

    Runtime runtime;
    // Refers into runtime, so it must be declared after it.
    Input& input = runtime.input();
};

TEST_F(InputTest, WritesShowFromTheNextInputPhaseOnward) {
    InputProbe& probe = runtime.createObject("Probe").addComponent<InputProbe>();
    // Writes are only collected here. The two checks below read the old state because no input
    // phase has run since.
    input.setKey(Key::UpArrow, true);
    input.addTouch({1, TouchPhase::Began, {10, 10}, {}});
    EXPECT_FALSE(input.key(Key::UpArrow));
    EXPECT_EQ(input.touchCount(), 0);

    runtime.frame();
    EXPECT_TRUE(probe.upInUpdate);
    EXPECT_EQ(probe.touchesInUpdate, 1);
    // The physics steps ran before this frame's input phase.
    EXPECT_EQ(probe.touchesInFixedUpdate, 0);

    // The second frame's physics steps run before its input phase, so they still see the first
    // frame's touch; the update after that phase no longer does. A touch is thus visible to both
    // callbacks, but across two frames.
    runtime.frame();
    EXPECT_TRUE(probe.upInUpdate);        // held
    EXPECT_EQ(probe.touchesInUpdate, 0);  // gone after its frame
    EXPECT_EQ(probe.touchesInFixedUpdate, 1);
    EXPECT_EQ(&Input::current(), &input);
}

// keyDown and keyUp mark a change against the previous frame, so each is true for one frame, while
// key follows the held state.
TEST_F(InputTest, KeysGoDownAndUpForOneFrameAndStayHeldBetween) {
    input.setKey(Key::Space, true);
    runtime.frame();
    EXPECT_TRUE(input.key(Key::Space));
    EXPECT_TRUE(input.keyDown(Key::Space));
    runtime.frame();
    EXPECT_TRUE(input.key(Key::Space));
    EXPECT_FALSE(input.keyDown(Key::Space));
    input.setKey(Key::Space, false);
    runtime.frame();
    EXPECT_FALSE(input.key(Key::Space));
    EXPECT_TRUE(input.keyUp(Key::Space));
    runtime.frame();
    EXPECT_FALSE(input.keyUp(Key::Space));
}

struct AxisCase {
    const char* name;
    // Keys held for this case.
    std::vector<Key> keys;
    float written;  // value written under the axis' name
    float horizontal;
    float vertical;
};

TEST_F(InputTest, HorizontalAndVerticalComeFromArrowsAndLettersPlusTheWrittenValue) {
    const AxisCase cases[] = {
        {"none", {}, 0, 0, 0},
        {"right arrow", {Key::RightArrow}, 0, 1, 0},
        {"a", {Key::A}, 0, -1, 0},
        {"up and s", {Key::UpArrow, Key::S}, 0, 0, 0},
        {"w and left", {Key::W, Key::LeftArrow}, 0, -1, 1},
        {"both right keys count once", {Key::RightArrow, Key::D}, 0, 1, 0},
        {"down", {Key::DownArrow}, 0, 0, -1},
        {"written alone", {}, 0.25f, 0.25f, 0.25f},
        {"written plus key, clamped", {Key::D, Key::W}, 0.5f, 1, 1},
        {"written against key", {Key::A}, 0.5f, -0.5f, 0.5f},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys stay held across frames, so each case first releases whatever the previous one
        // pressed. The written axis values need no reset because each case overwrites them.
        for (int k = 0; k < kKeyCount; ++k)
            input.setKey(Key(k), false);
        for (Key k : c.keys)
            input.setKey(k, true);
        input.setAxis(kHorizontalAxis, c.written);
        input.setAxis(kVerticalAxis, c.written);
        runtime.frame();
        EXPECT_FLOAT_EQ(input.axis("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(input.axis("Vertical"), c.vertical);
    }
}

TEST_F(InputTest, OtherAxesReadTheirWrittenValueAndUnknownOnesAreReportedOnce) {
    input.setAxis("Throttle", 0.75f);
    // Writing an axis makes its name known at once, although the value arrives with the next input
    // phase.
    EXPECT_EQ(input.axis("Throttle"), 0);  // not current yet, but known: not reported
    runtime.frame();
    EXPECT_EQ(input.axis("Throttle"), 0.75f);
    runtime.frame();
    EXPECT_EQ(input.axis("Throttle"), 0.75f);  // held
    EXPECT_TRUE(log().lines().empty());

    // Asked twice but reported once, so a misspelt name read every frame doesn't flood the log.
    EXPECT_EQ(input.axis("Jump"), 0);
    EXPECT_EQ(input.axis("Jump"), 0);
    // A NaN is refused when written, so the axis goes on reading its last good value.
    input.setAxis("Throttle", NAN);
    runtime.frame();
    EXPECT_EQ(input.axis("Throttle"), 0.75f);
    // Two lines in total: one for both reads of "Jump" and one for the NaN.
    ASSERT_EQ(log().lines().size(), 2u);
    EXPECT_EQ(log().lines()[0].text, "Input: axis \"Jump\" is not set up; it reads 0");
    EXPECT_EQ(log().lines()[1].text,
              "Input::setAxis: axis \"Throttle\" cannot take nan; the value is ignored");
}

struct MergeCase {
    const char* name;
    TouchPhase first;
    TouchPhase second;
    // Phase that the finger's single remaining record must have.
    TouchPhase merged;
};

// Merging must not lose the more telling phase: Began survives a later Moved, Ended and Cancelled
// replace what came before, and Moved wins over Stationary in either order. The position is that
// of the later record, while the movements add up: (1, 2) and (20, 30) give (21, 32).
TEST_F(InputTest, TwoRecordsOfOneFingerInAFrameMergeIntoOne) {
    const MergeCase cases[] = {
        {"began then moved", TouchPhase::Began, TouchPhase::Moved, TouchPhase::Began},
        {"moved then ended", TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Ended},
        {"began then cancelled", TouchPhase::Began, TouchPhase::Cancelled, TouchPhase::Cancelled},
        {"moved then stationary", TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Moved},
        {"stationary then moved", TouchPhase::Stationary, TouchPhase::Moved, TouchPhase::Moved},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        input.addTouch({4, c.first, {10, 10}, {1, 2}});
        input.addTouch({4, c.second, {30, 40}, {20, 30}});
        // A second finger in the same frame keeps its own record, so the merge goes by finger id.
        input.addTouch({5, TouchPhase::Stationary, {0, 0}, {}});
        // Touches last one frame, so this also clears those of the previous case and the loop
        // needs no reset.
        runtime.frame();
        ASSERT_EQ(input.touchCount(), 2);
        const Touch* merged = input.findTouch(4);
        ASSERT_NE(merged, nullptr);
        EXPECT_EQ(merged->phase, c.merged);
        EXPECT_EQ(merged->position, (Vec2{30, 40}));
        EXPECT_EQ(merged->deltaPosition, (Vec2{21, 32}));
        EXPECT_EQ(input.touches()[1].fingerId, 5);
        EXPECT_EQ(input.findTouch(6), nullptr);
    }
}

// The two movements sum to (5, 3) and the scrolling to 0.75; the named mouse axes read the same
// totals. A frame without new writes brings movement and scrolling back to zero, but leaves button
// and position as they were.
TEST_F(InputTest, MouseMovementAndScrollingAddUpForOneFrameButtonsAndPositionAreHeld) {
    input.moveMouse({3, -1});
    input.moveMouse({2, 4});
    input.scrollMouse(0.5f);
    input.scrollMouse(0.25f);
    input.setMouseButton(1, true);
    input.setMousePosition({640, 360});
    runtime.frame();
    EXPECT_EQ(input.mouseDelta(), (Vec2{5, 3}));
    EXPECT_EQ(input.axis("Mouse X"), 5);
    EXPECT_EQ(input.axis("Mouse Y"), 3);
    EXPECT_EQ(input.axis("Mouse ScrollWheel"), 0.75f);
    EXPECT_TRUE(input.mouseButton(1));
    EXPECT_TRUE(input.mouseButtonDown(1));
    EXPECT_FALSE(input.mouseButton(0));

    runtime.frame();
    EXPECT_EQ(input.mouseDelta(), (Vec2{0, 0}));
    EXPECT_EQ(input.mouseScroll(), 0);
    EXPECT_TRUE(input.mouseButton(1));
    EXPECT_FALSE(input.mouseButtonDown(1));
    EXPECT_EQ(input.mousePosition(), (Vec2{640, 360}));

    input.setMouseButton(1, false);
    runtime.frame();
    EXPECT_TRUE(input.mouseButtonUp(1));
    EXPECT_TRUE(log().lines().empty());
}

// Writing and reading both check the range. The bad read yields false as well as a report, and
// each message names the function that was called.
TEST_F(InputTest, MouseButtonsOutOfRangeAreReported) {
    input.setMouseButton(3, true);
    EXPECT_FALSE(input.mouseButton(-1));
    ASSERT_EQ(log().lines().size(), 2u);
    EXPECT_EQ(log().lines()[0].text,
              "Input::setMouseButton: mouse button 3 does not exist; buttons are 0 to 2");
    EXPECT_EQ(log().lines()[1].text,
              "Input::mouseButton: mouse button -1 does not exist; buttons are 0 to 2");
}

// The second frame has no new write, so it shows that the value is kept and not cleared like mouse
// movement.
TEST_F(InputTest, TheDevicesAccelerationIsHeld) {
    input.setAcceleration({0.3f, -0.9f, 0.1f});
    runtime.frame();
    runtime.frame();
    EXPECT_EQ(input.acceleration(), (Vec3{0.3f, -0.9f, 0.1f}));
}

// The state is written through one interface and read through the other, in both directions. Each
// round ends with its button released, so the next begins with none held.
TEST_F(InputTest, MouseKeysAndMouseButtonsAreOneState) {
    const Key keys[] = {Key::Mouse0, Key::Mouse1, Key::Mouse2};
    for (int b = 0; b < kMouseButtonCount; ++b) {
        SCOPED_TRACE(b);
        const Key k = keys[b];
        EXPECT_EQ(mouseButtonOf(k), b);
        input.setMouseButton(b, true);
        runtime.frame();
        EXPECT_TRUE(input.key(k));
        EXPECT_TRUE(input.keyDown(k));
        EXPECT_FALSE(input.keyUp(k));
        // A button must not show up under the key of another one.
        for (const Key other : keys) {
            if (other != k) {
                EXPECT_FALSE(input.key(other));
            }
        }
        runtime.frame();
        EXPECT_TRUE(input.key(k));
        EXPECT_FALSE(input.keyDown(k));
        // Written as a key, read as a button.
        input.setKey(k, false);
        runtime.frame();
        EXPECT_FALSE(input.mouseButton(b));
        EXPECT_TRUE(input.mouseButtonUp(b));
        EXPECT_TRUE(input.keyUp(k));
    }
    // -1 marks a key that is no mouse button.
    EXPECT_EQ(mouseButtonOf(Key::Return), -1);
    // kKeyCount is one past the last key; reading it gives false.
    EXPECT_FALSE(input.key(Key(kKeyCount)));
    EXPECT_EQ(keyFromName("mouse2"), Key::Mouse2);
}

TEST(InputNames, KeysAndTouchPhasesReadBackFromTheirNames) {
    // Going through the name and back would fail if two keys shared a name, so this loop also
    // guards against duplicates when a key is added.
    for (int k = 0; k < kKeyCount; ++k)
        EXPECT_EQ(keyFromName(keyName(Key(k))), Key(k));
    // Names are case-sensitive, and an unknown one gives an empty optional rather than some
    // default key.
    EXPECT_EQ(keyFromName("left"), Key::LeftArrow);
    EXPECT_EQ(keyFromName("Left"), std::nullopt);
    for (TouchPhase p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                         TouchPhase::Ended, TouchPhase::Cancelled})
        EXPECT_EQ(touchPhaseFromName(touchPhaseName(p)), p);
    // Only the spelling with two l's is accepted.
    EXPECT_EQ(touchPhaseFromName("cancelled"), TouchPhase::Cancelled);
    EXPECT_EQ(touchPhaseFromName("canceled"), std::nullopt);
}

}  // namespace
}  // namespace engine
