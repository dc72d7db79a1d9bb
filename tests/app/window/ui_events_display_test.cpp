// The window's UI acts inside the runtime's frame: a shortcut key and a click that the window's
// layers take between frames tap their button in the next frame's UI events phase.

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/window/input/pointer_space.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/reflect/type.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "kits/register_kits.h"
#include "support/sdl_events.h"
#include "window_fixture.h"

namespace app::test {
namespace {

// Sends real SDL events through the queue of a hidden window and counts how often they tap one
// button. The fixture builds the button, with its box and shortcut, in a runtime shown on the
// window's viewport; push() queues events, pumpEvents() hands them to the window's layers, and
// runtime_.frame() lets the taps act. The test reads the count after the pump and again after the
// frame, which shows in which of the two a tap takes effect.
class Taps final : public engine::Component {
  public:
    int count = 0;
    void Tap() { ++count; }
};

// The button's listener finds Tap by this name, so the two strings must match.
void describe(engine::Type<Taps>& t) {
    t.operation("Tap", &Taps::Tap);
}

class WindowUiEvents : public ::testing::Test {
  protected:
    // Skipping in SetUp also keeps the test's body from running, so the body can use session_
    // without a check.
    void SetUp() override {
        if (std::string why = openTestWindow(session_); !why.empty()) GTEST_SKIP() << why;
        kits::registerTypes();
        engine::registerType<Taps>("WindowUiEventsTaps");
        runtime_.platform().setScreen(session_->viewport().screen());
        taps_ = &runtime_.createObject("Taps").addComponent<Taps>();
        engine::GameObject& o = runtime_.createObject("Horn");
        engine::UIRect& r = o.addComponent<engine::UIRect>();
        // With anchors and pivot at the lower left, the button covers x 100 to 300 and y 100 to
        // 180 of the canvas. Its centre, 200, 140, is where the test clicks.
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.anchoredPosition = {100, 100};
        r.sizeDelta = {200, 80};
        o.addComponent<engine::Image>();
        engine::Button& b = o.addComponent<engine::Button>();
        b.shortcut = "H";
        b.onClick.listeners.emplace_back(engine::Ref<engine::Component>(taps_), "Tap");
        // One frame and one pump before the test begins, so that the scene has run once and events
        // left from opening the window are out of the queue.
        runtime_.frame();
        session_->pumpEvents(runtime_);
    }

    // Gives key and mouse button events the id of the test's window, as real ones would have. The
    // event is passed by value and SDL copies it into its queue, so the caller's stays as it was.
    void push(SDL_Event event) {
        const Uint32 window = SDL_GetWindowID(session_->window().sdlWindow());
        if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) event.key.windowID = window;
        if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
            event.button.windowID = window;
        SDL_PushEvent(&event);
    }

    // Declared before the runtime, so the window is destroyed after it.
    std::unique_ptr<WindowSession> session_;
    engine::Runtime runtime_;
    Taps* taps_ = nullptr;
};

TEST_F(WindowUiEvents, AShortcutKeyAndAClickTapInTheNextFrame) {
    push(support::sdl::keyOf(SDLK_h, true));
    push(support::sdl::keyOf(SDLK_h, false));
    session_->pumpEvents(runtime_);
    EXPECT_EQ(taps_->count, 0) << "the window's loop acts on nothing itself";
    runtime_.frame();
    EXPECT_EQ(taps_->count, 1) << "the key tapped its button in the frame";

    // Mouse events use the window's own coordinates, which on some displays are not the same as
    // drawn pixels, so the canvas point goes through PointerSpace and not straight through the
    // viewport.
    const engine::Vec2 at =
        PointerSpace::ofWindow(session_->window().sdlWindow(), session_->viewport())
            .pointOfCanvas({200, 140});
    push(support::sdl::mouseButton(SDL_BUTTON_LEFT, true, int(at.x), int(at.y)));
    push(support::sdl::mouseButton(SDL_BUTTON_LEFT, false, int(at.x), int(at.y)));
    session_->pumpEvents(runtime_);
    EXPECT_EQ(taps_->count, 1);
    runtime_.frame();
    EXPECT_EQ(taps_->count, 2) << "the click tapped it in the frame";
}

}  // namespace
}  // namespace app::test
