// The window's input layer: SDL's events as the runtime's input, in canvas coordinates, with
// synthetic events (no display needed).

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "app/window/input/input_layer.h"
#include "app/window/viewport.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "support/sdl_events.h"

namespace app {
namespace {

using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

namespace sdl = ::support::sdl;

// SDL keeps a desktop-bus connection from its first start until it is quit, as a process
// quits it at its end.
class SdlQuitEnvironment final : public ::testing::Environment {
  public:
    // Runs once, after the last test of the program, and not after each test. googletest owns the
    // registered environment and deletes it, so nothing here may.
    void TearDown() override { SDL_Quit(); }
};

::testing::Environment* const kSdlQuit =
    ::testing::AddGlobalTestEnvironment(new SdlQuitEnvironment);

class InputLayerTest : public ::testing::Test {
  protected:
    // A 1000 x 1000 window, narrower than 4:3: the canvas is 960 x 960, scaled to fill it.
    Viewport view = Viewport::fit(1000, 1000);
    // googletest builds a new fixture for each test, so no held key, finger or pad axis carries
    // over from one test to another.
    engine::Runtime runtime;
    InputLayer layer;

    engine::Input& input() { return runtime.input(); }
    bool send(const SDL_Event& e) { return layer.handleEvent(e, runtime, view); }
    // One frame of the window's loop: events, the runtime's frame, drawing.
    void frame() {
        // Events sent before this call are what the runtime's frame sees. The layer's draw
        // follows, once the game has had its turn with the input, and the tests then read the
        // input of the frame just run.
        runtime.frame();
        layer.draw(runtime, view);
    }
};

TEST_F(InputLayerTest, KeysDriveBrakeAndPause) {
    struct Case {
        SDL_Scancode code;
        Key key;
    };
    // Several codes share one Key, such as Escape and the back key. Each case therefore releases
    // its code before the next begins; otherwise the next press would find the Key already down
    // and keyDown would not fire.
    for (const Case& c : {
             Case{SDL_SCANCODE_LEFT, Key::LeftArrow},
             Case{SDL_SCANCODE_RIGHT, Key::RightArrow},
             Case{SDL_SCANCODE_UP, Key::UpArrow},
             Case{SDL_SCANCODE_DOWN, Key::DownArrow},
             Case{SDL_SCANCODE_A, Key::A},
             Case{SDL_SCANCODE_D, Key::D},
             Case{SDL_SCANCODE_S, Key::S},
             Case{SDL_SCANCODE_W, Key::W},
             Case{SDL_SCANCODE_SPACE, Key::Space},
             Case{SDL_SCANCODE_ESCAPE, Key::Escape},
             Case{SDL_SCANCODE_AC_BACK, Key::Escape},
             Case{SDL_SCANCODE_RETURN, Key::Return},
             Case{SDL_SCANCODE_KP_ENTER, Key::Return},
         }) {
        SCOPED_TRACE(SDL_GetScancodeName(c.code));
        EXPECT_TRUE(send(sdl::key(c.code, true)));
        frame();
        EXPECT_TRUE(input().key(c.key));
        // keyDown marks only the frame of the press, while key stays true for as long as it is
        // held.
        EXPECT_TRUE(input().keyDown(c.key));
        EXPECT_TRUE(send(sdl::key(c.code, true, true))) << "a repeat is taken and changes nothing";
        frame();
        EXPECT_TRUE(input().key(c.key));
        EXPECT_FALSE(input().keyDown(c.key));
        send(sdl::key(c.code, false));
        frame();
        EXPECT_FALSE(input().key(c.key));
        EXPECT_TRUE(input().keyUp(c.key));
    }
    // The return value says whether the layer took the event; an unmapped key is not taken.
    EXPECT_FALSE(send(sdl::key(SDL_SCANCODE_Q, true))) << "a key the game does not read";
}

TEST_F(InputLayerTest, TheArrowsAndWasdMakeTheDrivingAxes) {
    send(sdl::key(SDL_SCANCODE_W, true));
    send(sdl::key(SDL_SCANCODE_LEFT, true));
    frame();
    // One frame is enough for the full value: the keys do not ramp the axis up.
    EXPECT_EQ(input().axis(engine::kVerticalAxis), 1.0f);
    EXPECT_EQ(input().axis(engine::kHorizontalAxis), -1.0f);
}

TEST_F(InputLayerTest, AKeyHeldTwiceStaysDownUntilBothAreUp) {
    send(sdl::key(SDL_SCANCODE_RETURN, true));
    send(sdl::key(SDL_SCANCODE_KP_ENTER, true));
    // Both codes stand for Key::Return. Letting go of one must not release the Key while the other
    // is down, so a single flag for each Key would not do.
    send(sdl::key(SDL_SCANCODE_RETURN, false));
    frame();
    EXPECT_TRUE(input().key(Key::Return));
    send(sdl::key(SDL_SCANCODE_KP_ENTER, false));
    frame();
    EXPECT_FALSE(input().key(Key::Return));
}

TEST_F(InputLayerTest, TheMouseIsInCanvasCoordinatesInASquareWindow) {
    struct Case {
        int x, y;
        Vec2 canvas;
    };
    // A window pixel is 960 / 1000 = 0.96 canvas pixels, and the canvas counts y from the bottom
    // while SDL counts it from the top: y = 781 gives (1000 - 781) * 0.96 = 210.24.
    for (const Case& c : {
             Case{0, 0, {0.0f, 960.0f}},  // the top-left corner
             Case{500, 500, {480.0f, 480.0f}},
             Case{1000, 781, {960.0f, 210.24f}},
         }) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        send(sdl::mouseButton(SDL_BUTTON_LEFT, true, c.x, c.y));
        frame();
        EXPECT_NEAR(input().mousePosition().x, c.canvas.x, 0.01f);
        EXPECT_NEAR(input().mousePosition().y, c.canvas.y, 0.01f);
        EXPECT_TRUE(input().mouseButton(0));
        send(sdl::mouseButton(SDL_BUTTON_LEFT, false, c.x, c.y));
        frame();
        EXPECT_FALSE(input().mouseButton(0));
    }
}

TEST_F(InputLayerTest, MouseButtonsMotionAndWheel) {
    send(sdl::mouseButton(SDL_BUTTON_RIGHT, true, 500, 500));
    send(sdl::mouseButton(SDL_BUTTON_MIDDLE, true, 500, 500));
    frame();
    // The runtime's numbers are not in SDL's order: 0 is left, 1 right and 2 middle, whereas SDL
    // puts the middle button before the right one.
    EXPECT_TRUE(input().mouseButton(1));
    EXPECT_TRUE(input().mouseButton(2));
    EXPECT_FALSE(input().mouseButton(0));

    // Two movements within one frame must add up; keeping only the last would give 9.6 instead of
    // 19.2.
    send(sdl::mouseMotion(510, 490, 10, -10));
    send(sdl::mouseMotion(520, 480, 10, -10));
    send(sdl::mouseWheel(2));
    send(sdl::mouseWheel(1, true));
    frame();
    // 20 window pixels up and right at 1000 / 960 window pixels a canvas pixel.
    EXPECT_NEAR(input().mouseDelta().x, 19.2f, 1e-3f);
    EXPECT_NEAR(input().mouseDelta().y, 19.2f, 1e-3f);
    // The flag on the second wheel event reverses its direction, so the turns add up to 2 - 1 = 1
    // rather than 3.
    EXPECT_EQ(input().mouseScroll(), 1.0f);
    frame();
    EXPECT_EQ(input().mouseDelta().x, 0.0f) << "movement belongs to one frame";
}

TEST_F(InputLayerTest, MouseEventsMadeFromTouchesAreLeftToTheTouches) {
    // SDL can make mouse events out of touches, marked with this id. Taking them as well would
    // report one finger twice, as a touch and as a left button.
    EXPECT_FALSE(send(sdl::mouseButton(SDL_BUTTON_LEFT, true, 500, 500, SDL_TOUCH_MOUSEID)));
    frame();
    EXPECT_FALSE(input().mouseButton(0));
}

TEST_F(InputLayerTest, AFingerBeginsStaysMovesAndEnds) {
    // SDL gives finger positions as fractions of the window, so 0.5 is 480 on the 960 canvas. Its
    // own finger id, 77, becomes the small id 0.
    send(sdl::finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    frame();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touches()[0].fingerId, 0);
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Began);
    EXPECT_NEAR(input().touches()[0].position.x, 480.0f, 1e-3f);
    EXPECT_NEAR(input().touches()[0].position.y, 480.0f, 1e-3f);

    // SDL sends nothing for a finger at rest, so the layer has to keep the touch going by itself.
    // The second turn checks that Stationary also follows Stationary, not only Began.
    for (int still = 0; still < 2; ++still) {
        frame();
        ASSERT_EQ(input().touchCount(), 1) << "a finger that did not move is still down";
        EXPECT_EQ(input().touches()[0].phase, TouchPhase::Stationary);
        EXPECT_NEAR(input().touches()[0].position.x, 480.0f, 1e-3f);
    }

    send(sdl::finger(SDL_FINGERMOTION, 77, 0.6f, 0.5f));
    // The position is the last one, 0.7 * 960 = 672. The delta is counted from the previous
    // frame's 480, which makes 192, and not from the event before, which would make 96.
    send(sdl::finger(SDL_FINGERMOTION, 77, 0.7f, 0.5f));
    frame();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Moved);
    EXPECT_NEAR(input().touches()[0].position.x, 672.0f, 1e-3f);
    EXPECT_NEAR(input().touches()[0].deltaPosition.x, 192.0f, 1e-3f);

    send(sdl::finger(SDL_FINGERUP, 77, 0.7f, 0.5f));
    frame();
    ASSERT_EQ(input().touchCount(), 1);
    // The ended touch is still listed for one frame, so that the game can see the release, and is
    // gone in the next.
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(InputLayerTest, FingersGetTheLowestFreeIdOnceTheFrameIsOver) {
    send(sdl::finger(SDL_FINGERDOWN, 1000, 0.2f, 0.5f));
    send(sdl::finger(SDL_FINGERDOWN, 2000, 0.8f, 0.5f));
    frame();
    ASSERT_EQ(input().touchCount(), 2);
    EXPECT_NEAR(input().findTouch(0)->position.x, 192.0f, 1e-3f);
    EXPECT_NEAR(input().findTouch(1)->position.x, 768.0f, 1e-3f);

    // The first finger lifts and a new one lands in the same frame: the ended record keeps
    // its id.
    send(sdl::finger(SDL_FINGERUP, 1000, 0.2f, 0.5f));
    // Id 0 still belongs to the ended record and id 1 to the finger held down, so the new finger
    // gets 2. Reusing 0 here would put two touches with the same id into one frame.
    send(sdl::finger(SDL_FINGERDOWN, 3000, 0.5f, 0.5f));
    frame();
    ASSERT_EQ(input().touchCount(), 3);
    EXPECT_EQ(input().findTouch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(input().findTouch(1)->phase, TouchPhase::Stationary);
    EXPECT_EQ(input().findTouch(2)->phase, TouchPhase::Began);

    send(sdl::finger(SDL_FINGERDOWN, 4000, 0.1f, 0.1f));
    frame();
    // Ids 1 and 2 are still held, so 0 is the lowest free one.
    ASSERT_NE(input().findTouch(0), nullptr);
    EXPECT_EQ(input().findTouch(0)->phase, TouchPhase::Began) << "id 0 was free again";
}

TEST_F(InputLayerTest, LosingTheFocusLetsGoOfEverything) {
    send(sdl::key(SDL_SCANCODE_UP, true));
    send(sdl::mouseButton(SDL_BUTTON_LEFT, true, 500, 500));
    send(sdl::finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    frame();
    // The layer acts on the event and still returns false, unlike for a key it has used.
    EXPECT_FALSE(send(sdl::windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)))
        << "the layers above see it too";
    frame();
    EXPECT_FALSE(input().key(Key::UpArrow));
    EXPECT_FALSE(input().mouseButton(0));
    ASSERT_EQ(input().touchCount(), 1);
    // Cancelled and not Ended, so that a lost focus can be told from a finger that was lifted.
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Cancelled);
    frame();
    EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(InputLayerTest, TheGamepadSteersAndPedals) {
    send(sdl::padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    send(sdl::padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    frame();
    EXPECT_EQ(input().axis(engine::kHorizontalAxis), 1.0f);
    EXPECT_EQ(input().axis(engine::kVerticalAxis), 1.0f);
    EXPECT_FLOAT_EQ(input().acceleration().x, 0.5f) << "the stick tilts, too";

    // About 0.09 of the full 32767. The axis must read exactly 0, not merely something small.
    send(sdl::padAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000));  // inside the dead zone
    send(sdl::padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0));
    send(sdl::padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767));
    frame();
    EXPECT_EQ(input().axis(engine::kHorizontalAxis), 0.0f);
    EXPECT_EQ(input().axis(engine::kVerticalAxis), -1.0f);

    send(sdl::padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0));
    // SDL counts the stick's y downwards, so pushing it away is negative. The range reaches one
    // further on this side: -32768 / 32767 is slightly beyond -1, yet the axis must read exactly
    // 1.
    send(sdl::padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768));
    frame();
    EXPECT_EQ(input().axis(engine::kVerticalAxis), 1.0f) << "the stick pushed away drives on";

    struct Case {
        SDL_GameControllerButton button;
        Key key;
    };
    // The left stick is still pushed away during these cases. That UpArrow reads false after the
    // pad's button is released shows that the stick moves the axis without holding the key.
    for (const Case& c :
         {Case{SDL_CONTROLLER_BUTTON_A, Key::Space}, Case{SDL_CONTROLLER_BUTTON_B, Key::Escape},
          Case{SDL_CONTROLLER_BUTTON_START, Key::Escape},
          Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::LeftArrow},
          Case{SDL_CONTROLLER_BUTTON_DPAD_UP, Key::UpArrow}}) {
        SCOPED_TRACE(int(c.button));
        send(sdl::padButton(c.button, true));
        frame();
        EXPECT_TRUE(input().key(c.key));
        send(sdl::padButton(c.button, false));
        frame();
        EXPECT_FALSE(input().key(c.key));
    }
}

TEST_F(InputLayerTest, TheMouseAcrossTheWindowTiltsTheDevice) {
    struct Case {
        int x;
        float tilt;
    };
    for (const Case& c : {Case{0, -0.5f}, Case{250, -0.25f}, Case{500, 0.0f}, Case{1000, 0.5f}}) {
        SCOPED_TRACE(c.x);
        // The movement is zero on purpose: the tilt follows from where the mouse is, x / 1000 -
        // 0.5 in this window, so x = 250 gives -0.25.
        send(sdl::mouseMotion(c.x, 500, 0, 0));
        frame();
        const engine::Vec3 a = input().acceleration();
        EXPECT_NEAR(a.x, c.tilt, 1e-5f);
        // The other two components have to shrink as x grows: at a tilt of 0.5 their squares must
        // add up to 0.75.
        EXPECT_NEAR(a.x * a.x + a.y * a.y + a.z * a.z, 1.0f, 1e-5f) << "gravity, one g";
    }
}

}  // namespace
}  // namespace app
