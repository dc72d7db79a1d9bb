// Pointer routing of the window's UI: SDL's mouse and finger events reach the widgets of a
// small scene (clicks, drags, blocking panels, the driving controls below them) and the ads'
// overlays, or go on down to the input.

#include <gtest/gtest.h>

#include <SDL.h>

#include "app/window/ui/ads_overlay.h"
#include "app/window/ui/pointer_event.h"
#include "app/window/ui/pointer_router.h"
#include "app/window/viewport.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/reflect/type.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "kits/ads/ad_simulation.h"
#include "kits/ads/consent.h"
#include "kits/ads/mobile_ads.h"
#include "kits/register_kits.h"
#include "kits/vehicle/hold_button.h"
#include "support/sdl_events.h"

namespace app {
namespace {

// Counts the clicks it is wired to, and notes the frame and the up arrow's state at the last.
class Clicks final : public engine::Component {
  public:
    int count = 0;
    // The value -1 means no click has come yet, since Hit writes the runtime's frame count here.
    int64_t frame = -1;
    bool upArrow = false;
    void Hit() {
        ++count;
        frame = engine::Runtime::current().clock().frameCount;
        upArrow = engine::Runtime::current().input().key(engine::Key::UpArrow);
    }
};

// Gives Hit the name that button() puts in its listeners, so the string in both places has to stay
// the same.
void describe(engine::Type<Clicks>& t) {
    t.operation("Hit", &Clicks::Hit);
}

// Notes in its update how many clicks there were by then.
class ClicksInUpdate final : public engine::Component {
  public:
    engine::Ref<Clicks> clicks;
    // Stays at -1 until the first update, which keeps "never updated" apart from "updated with no
    // clicks".
    int seen = -1;
    // The updates come after the UI events phase of the same frame, so a tap that acts in that
    // phase is already in the count read here.
    void update() override { seen = clicks->count; }
};

void describe(engine::Type<ClicksInUpdate>&) {}

// A window twice the reference canvas's height and wider than 16:9, so that every test also
// checks the mapping from window pixels to a canvas of the window's shape.
const Viewport kView = Viewport::fit(2 * 1280 + 200, 2 * 720);

// Takes a canvas point and gives SDL the window pixel for it. The view is twice the canvas's
// height, so one canvas unit is two pixels and cutting to whole pixels moves a point by less than
// half a unit. Any type but SDL_MOUSEBUTTONDOWN makes a lift.
SDL_Event mouseButton(Uint32 type, engine::Vec2 canvas) {
    const engine::Vec2 w = kView.toWindow(canvas);
    return support::sdl::mouseButton(SDL_BUTTON_LEFT, type == SDL_MOUSEBUTTONDOWN, int(w.x),
                                     int(w.y));
}
SDL_Event mouseMotion(engine::Vec2 canvas) {
    const engine::Vec2 w = kView.toWindow(canvas);
    return support::sdl::mouseMotion(int(w.x), int(w.y));
}
// SDL gives finger positions as fractions of the window, not pixels, so the mapped point is
// divided by the window's size: canvas x 150 is pixel 300 of 2760, about 0.109.
SDL_Event finger(Uint32 type, SDL_FingerID id, engine::Vec2 canvas) {
    const engine::Vec2 w = kView.toWindow(canvas);
    return support::sdl::finger(type, id, w.x / float(kView.width), w.y / float(kView.height));
}

// Holds a runtime with a click counter, and the two pointer layers over it. Tests build widgets
// with widget() and button(), then feed events through route(), send() or click() and look at the
// counter and at whether the event was taken.
class UiPointer : public ::testing::Test {
  protected:
    UiPointer() {
        engine::log().setEcho(false);
        // The runtime's screen comes from the same viewport that maps the events, so a canvas
        // point means the same place to the layout and to the pointer.
        runtime.platform().setScreen(kView.screen());
        // Types are registered before the first object gets a component, and the test's own two go
        // under names prefixed with the fixture's to keep clear of the kits' types.
        kits::registerTypes();
        engine::registerType<Clicks>("UiPointerClicks");
        engine::registerType<ClicksInUpdate>("UiPointerClicksInUpdate");
        clicks = &runtime.createObject("Counter").addComponent<Clicks>();
    }
    // The log outlives the fixture, so its echo is turned back on for the tests that follow.
    ~UiPointer() override { engine::log().setEcho(true); }

    // Places a widget by its box in canvas coordinates, even under a parent. With anchors and
    // pivot all at the lower left corner, anchoredPosition is the distance from the parent's
    // corner, so the parent's own corner is taken off: a box at 110, 110 in a parent at 100, 100
    // gets the position 10, 10.
    engine::GameObject& widget(const char* name, engine::UiBox box,
                               engine::Transform* parent = nullptr) {
        engine::GameObject& o = runtime.createObject(name, parent);
        engine::UIRect& r = o.addComponent<engine::UIRect>();
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        const engine::UiBox origin =
            parent ? engine::canvasBox(parent->gameObject()) : engine::UiBox{0, 0, 1280, 720};
        r.anchoredPosition = {box.x - origin.x, box.y - origin.y};
        r.sizeDelta = {box.width, box.height};
        return o;
    }
    // The Image gives the button something to be hit on, and its click calls Hit on the fixture's
    // one counter. All buttons made here share that counter, so a test with several of them checks
    // the total.
    engine::Button& button(const char* name, engine::UiBox box,
                           engine::Transform* parent = nullptr) {
        engine::GameObject& o = widget(name, box, parent);
        o.addComponent<engine::Image>();
        engine::Button& b = o.addComponent<engine::Button>();
        b.onClick.listeners.emplace_back(engine::Ref<engine::Component>(clicks), "Hit");
        return b;
    }

    // Offers the event to the ads' overlay first and then to the UI, as the window stacks
    // them; true when one of them took it.
    bool route(const SDL_Event& event) {
        // Events that are not a pointer's, such as keys, give nothing here and are reported as not
        // taken.
        const std::optional<PointerEvent> p = pointerEvent(event, kView);
        if (!p) return false;
        // What the overlay takes never reaches the router, which is how an ad on show covers the
        // scene's widgets.
        if (overlay.handle(*p, runtime, kView.canvas)) return true;
        return router.handle(*p, runtime);
    }
    // The event routed, then a frame, in whose UI events phase what it did acts.
    bool send(const SDL_Event& event) {
        const bool taken = route(event);
        runtime.frame();
        return taken;
    }
    // Press and lift each get a frame of their own, so a click's effect is in place when this
    // returns. The result says whether the press was taken, and the lift is expected to match it.
    bool click(engine::Vec2 at) {
        const bool down = send(mouseButton(SDL_MOUSEBUTTONDOWN, at));
        const bool up = send(mouseButton(SDL_MOUSEBUTTONUP, at));
        EXPECT_EQ(down, up) << "a pointer's press and lift go the same way";
        return down;
    }

    // Declared first and so destroyed last, after the router and the overlay that were handed its
    // objects. The counter that clicks points to belongs to it too.
    engine::Runtime runtime;
    Clicks* clicks = nullptr;
    PointerRouter router;
    AdsOverlay overlay;
};

// The button covers x 100 to 300 and y 100 to 180, so 150, 140 is on it and 500, 500 is off it.
// The drag is still taken out there, and so is its lift, because the press began on the button; a
// press that began outside is never taken, wherever it is lifted.
TEST_F(UiPointer, AClickOnAButtonPressesItOnceAndAPressDraggedOffDoesNot) {
    engine::Button& b = button("Play", {100, 100, 200, 80});
    runtime.frame();
    EXPECT_TRUE(click({150, 140}));
    EXPECT_EQ(clicks->count, 1);

    EXPECT_TRUE(send(mouseButton(SDL_MOUSEBUTTONDOWN, {150, 140})));
    EXPECT_TRUE(router.pressing(b));
    EXPECT_TRUE(send(mouseMotion({500, 500})));
    EXPECT_FALSE(router.pressing(b)) << "drawn pressed only while over it";
    EXPECT_TRUE(send(mouseButton(SDL_MOUSEBUTTONUP, {500, 500})));
    EXPECT_EQ(clicks->count, 1);

    // Pressed off the button and lifted over it is no click either.
    EXPECT_FALSE(send(mouseButton(SDL_MOUSEBUTTONDOWN, {500, 500})));
    EXPECT_FALSE(send(mouseButton(SDL_MOUSEBUTTONUP, {150, 140})));
    EXPECT_EQ(clicks->count, 1);
}

// Uses route() and not send(), so that press, lift and key all arrive between two frames and one
// frame has to deal with them together.
TEST_F(UiPointer, ATapActsInTheFramesUiEventsPhaseOnItsInputBeforeItsUpdates) {
    button("Play", {100, 100, 200, 80});
    ClicksInUpdate& watch = runtime.createObject("Watch").addComponent<ClicksInUpdate>();
    watch.clicks = clicks;
    runtime.frame();
    EXPECT_TRUE(route(mouseButton(SDL_MOUSEBUTTONDOWN, {150, 140})));
    EXPECT_TRUE(route(mouseButton(SDL_MOUSEBUTTONUP, {150, 140})));
    // Set after the tap was routed but before the frame runs. Hit sees the key down only if the
    // click waits for the frame.
    runtime.input().setKey(engine::Key::UpArrow, true);
    EXPECT_EQ(clicks->count, 0) << "routed between frames, the tap waits for the next";
    // The coming frame raises the count by one, and the click must carry that number, not the
    // number of the frame before it.
    const int64_t next = runtime.clock().frameCount + 1;
    runtime.frame();
    EXPECT_EQ(clicks->count, 1);
    EXPECT_EQ(clicks->frame, next);
    EXPECT_TRUE(clicks->upArrow) << "the frame's input was in place";
    EXPECT_EQ(watch.seen, 1) << "the updates of that frame saw the tap";
    runtime.frame();
    EXPECT_EQ(clicks->count, 1) << "once";
}

// SDL can send a mouse event for each touch as well, marked with SDL_TOUCH_MOUSEID. The copies
// come here between the finger's press and lift; were they handled as a second pointer, the count
// would end at 2.
TEST_F(UiPointer, AFingerTapClicksAndTheMouseCopiesOfTouchesDoNothing) {
    button("Play", {100, 100, 200, 80});
    runtime.frame();
    EXPECT_TRUE(send(finger(SDL_FINGERDOWN, 7, {150, 140})));
    SDL_Event copy = mouseButton(SDL_MOUSEBUTTONDOWN, {150, 140});
    copy.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(send(copy)) << "taken, so the input does not see a mouse press either";
    copy.type = SDL_MOUSEBUTTONUP;
    EXPECT_TRUE(send(copy));
    EXPECT_TRUE(send(finger(SDL_FINGERUP, 7, {150, 140})));
    EXPECT_EQ(clicks->count, 1);
}

// The panel covers x 0 to 640 and so the whole first button, while the disabled button starts at x
// 700, clear of it. Both clicks are taken, which keeps them from the input below, yet neither is
// counted.
TEST_F(UiPointer, APanelAboveTakesTheClickAndADisabledButtonTakesItButDoesNothing) {
    button("Below", {100, 100, 200, 80});
    engine::GameObject& panel = widget("Panel", {0, 0, 640, 720});
    panel.addComponent<engine::Image>();
    engine::Button& disabled = button("Disabled", {700, 100, 200, 80});
    disabled.interactable = false;
    runtime.frame();
    EXPECT_TRUE(click({150, 140}));
    EXPECT_TRUE(click({750, 140}));
    EXPECT_EQ(clicks->count, 0);
}

TEST_F(UiPointer, APressOnAButtonsLabelOrImageIsTheButtons) {
    engine::Button& b = button("Play", {100, 100, 200, 80});
    // The icon is a child of the button and covers the point clicked. Its Image would stop the
    // press as a panel's does, were the press not passed up to the button that holds it.
    engine::GameObject& icon = widget("Icon", {110, 110, 40, 40}, &b.gameObject().transform());
    icon.addComponent<engine::Image>();
    runtime.frame();
    EXPECT_TRUE(click({120, 120}));
    EXPECT_EQ(clicks->count, 1);
}

TEST_F(UiPointer, ASliderFollowsTheDragAlongItsBox) {
    engine::GameObject& o = widget("Volume", {200, 300, 400, 40});
    engine::Slider& slider = o.addComponent<engine::Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    runtime.frame();
    EXPECT_TRUE(send(mouseButton(SDL_MOUSEBUTTONDOWN, {300, 320})));
    EXPECT_NEAR(slider.value(), 2.5f, 0.05f);
    EXPECT_TRUE(send(mouseMotion({500, 600})));
    EXPECT_NEAR(slider.value(), 7.5f, 0.05f)
        << "follows across, wherever the pointer is up and down";
    EXPECT_TRUE(send(mouseMotion({900, 320})));
    EXPECT_FLOAT_EQ(slider.value(), 10);
    EXPECT_TRUE(send(mouseButton(SDL_MOUSEBUTTONUP, {900, 320})));
    EXPECT_FALSE(send(mouseMotion({200, 320})));
    EXPECT_FLOAT_EQ(slider.value(), 10) << "lifted, the slider stays";

    // A press at the left end would set 0 on a working slider. Here it is taken, but the value
    // stays at 10.
    slider.interactable = false;
    EXPECT_TRUE(send(mouseButton(SDL_MOUSEBUTTONDOWN, {200, 320})));
    EXPECT_FLOAT_EQ(slider.value(), 10);
}

// The pedal has an Image like the panel that blocks clicks, but its HoldButton makes the router
// leave the press alone, so that the input can read it. Move and lift are left alone too, and the
// mouse is treated as the finger is.
TEST_F(UiPointer, APressOnTheDrivingControlsOrOnNothingGoesDownToTheInput) {
    engine::GameObject& pedal = widget("Accelerate", {1000, 60, 160, 160});
    pedal.addComponent<engine::Image>();
    pedal.addComponent<kits::HoldButton>();
    runtime.frame();
    EXPECT_FALSE(send(finger(SDL_FINGERDOWN, 1, {1050, 100})));
    EXPECT_FALSE(send(finger(SDL_FINGERMOTION, 1, {1060, 110})));
    EXPECT_FALSE(send(finger(SDL_FINGERUP, 1, {1060, 110})));
    EXPECT_FALSE(click({1050, 100}));
    EXPECT_FALSE(click({500, 500}));
    EXPECT_FALSE(send(mouseMotion({500, 500})));
}

class AdsPointer : public UiPointer {
  protected:
    // With no latency an ad comes within a frame or two of its request. The unit's id has to be
    // listed with its format here before a test asks for it.
    AdsPointer() {
        ads().settings().units["unit-interstitial"] = kits::ads::AdFormat::Interstitial;
        ads().settings().latencySeconds = 0;
        ads().settings().viewSeconds = 5;
    }
    kits::ads::AdNetworkSimulation& ads() { return kits::ads::AdNetworkSimulation::of(runtime); }
};

// The button below is clicked at the same point before and after the ad closes. The final count of
// 1 shows both that the ad held back the first click and that it was not kept for later.
TEST_F(AdsPointer, AFullScreenAdBlocksTheButtonBelowUntilItsCloseButtonClosesIt) {
    button("Below", {100, 100, 200, 80});
    std::unique_ptr<kits::ads::InterstitialAd> ad;
    kits::ads::InterstitialAd::load(
        "unit-interstitial", {},
        [&ad](std::unique_ptr<kits::ads::InterstitialAd> loaded,
              std::optional<kits::ads::AdError>) { ad = std::move(loaded); });
    // The ad arrives through the load callback while frames run, so it can only be used after
    // them.
    runtime.frame();
    runtime.frame();
    ASSERT_TRUE(ad);
    bool closed = false;
    ad->events.onAdFullScreenContentClosed = [&closed] { closed = true; };
    ad->show();
    runtime.frame();
    ASSERT_TRUE(ads().showing());

    EXPECT_TRUE(click({150, 140}));
    EXPECT_FALSE(send(SDL_Event{SDL_KEYDOWN})) << "keys are the input's";
    EXPECT_EQ(clicks->count, 0);
    // The place is worked out from the overlay's own button table and the view's canvas, so the
    // test follows the layout when that changes.
    const engine::Vec2 close =
        AdsOverlay::placed(AdsOverlay::kCloseButton, kView.canvas).box.center();
    // The press only marks the close button as held. The lift is what closes the ad, and a further
    // frame lets its close event run.
    EXPECT_TRUE(send(mouseButton(SDL_MOUSEBUTTONDOWN, close)));
    EXPECT_EQ(overlay.pressing(), AdsOverlay::Action::CloseAd);
    EXPECT_TRUE(send(mouseButton(SDL_MOUSEBUTTONUP, close)));
    runtime.frame();
    EXPECT_TRUE(closed) << "the ad's own close event ran";
    EXPECT_FALSE(ads().showing());
    EXPECT_TRUE(click({150, 140}));
    EXPECT_EQ(clicks->count, 1);
}

// Declining leaves the status at Required, the value it started with, so in that case only the
// dismissed flag proves that the button did its work.
TEST_F(AdsPointer, TheConsentDialogsButtonsAnswerTheForm) {
    const struct {
        AdsOverlay::Action action;
        kits::ads::ConsentStatus after;
    } cases[] = {{AdsOverlay::Action::Consent, kits::ads::ConsentStatus::Obtained},
                 {AdsOverlay::Action::Decline, kits::ads::ConsentStatus::Required}};
    for (const auto& c : cases) {
        // Set anew for each case, as the one before may have left the status at Obtained.
        ads().settings().consentState = kits::ads::ConsentStatus::Required;
        ads().settings().latencySeconds = 5;
        kits::ads::ConsentInformation::update({}, nullptr);
        std::unique_ptr<kits::ads::ConsentForm> form;
        kits::ads::ConsentForm::load(
            [&form](std::unique_ptr<kits::ads::ConsentForm> loaded,
                    std::optional<kits::ads::FormError>) { form = std::move(loaded); });
        // Runs until the form arrives. The limit of 400 frames turns a form that never comes into
        // a failed assertion and not an endless loop.
        for (int i = 0; i < 400 && !form; ++i)
            runtime.frame();
        ASSERT_TRUE(form);
        bool dismissed = false;
        // True only if the form closed without an error.
        form->show([&dismissed](std::optional<kits::ads::FormError> e) { dismissed = !e; });
        for (const auto& b : AdsOverlay::kConsentButtons) {
            if (b.action != c.action) continue;
            EXPECT_TRUE(click(AdsOverlay::placed(b, kView.canvas).box.center()));
        }
        runtime.frame();
        EXPECT_TRUE(dismissed);
        EXPECT_EQ(kits::ads::ConsentInformation::consentStatus(), c.after);
        EXPECT_FALSE(click({20, 20})) << "the dialog is gone";
    }
}

// Boxes count from the canvas's lower left corner. A 320 wide banner at the bottom centre starts
// at (1280 - 320) / 2 = 480, and the 300 by 250 one at the top right starts at 1280 - 300 = 980
// and 720 - 250 = 470.
TEST_F(AdsPointer, AShownBannerTakesThePressesOnItAndSitsAtItsAnchor) {
    const engine::UiBox reference{0, 0, 1280, 720};
    EXPECT_EQ(AdsOverlay::bannerBox(kits::ads::AdSize::banner(), kits::ads::AdPosition::Bottom,
                                    reference),
              (engine::UiBox{480, 0, 320, 50}));
    EXPECT_EQ(AdsOverlay::bannerBox(kits::ads::AdSize::mediumRectangle(),
                                    kits::ads::AdPosition::TopRight, reference),
              (engine::UiBox{980, 470, 300, 250}));
    // The window is 2760 by 1440 pixels. Scaled to a height of 720, its width becomes 1380, and
    // the right edge moves out with it.
    EXPECT_EQ(kView.canvas, (engine::UiBox{0, 0, 1380, 720})) << "the window's shape";
    EXPECT_EQ(AdsOverlay::bannerBox(kits::ads::AdSize::banner(), kits::ads::AdPosition::TopRight,
                                    kView.canvas),
              (engine::UiBox{1060, 670, 320, 50}))
        << "anchored to the wider canvas's corner";
    ads().settings().units["unit-banner"] = kits::ads::AdFormat::BannerLeft;
    // At the top left this banner covers x 0 to 320 and y 670 to 720, so y 700 is on it and y 600
    // is below it. It takes presses only between its load and hide().
    kits::ads::BannerView view("unit-banner", kits::ads::AdSize::banner(),
                               kits::ads::AdPosition::TopLeft);
    EXPECT_FALSE(click({100, 700})) << "an empty view shows nothing";
    view.loadAd({});
    runtime.frame();
    EXPECT_TRUE(click({100, 700}));
    EXPECT_FALSE(click({100, 600}));
    view.hide();
    EXPECT_FALSE(click({100, 700}));
}

}  // namespace
}  // namespace app
