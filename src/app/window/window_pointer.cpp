/*
 * Turns a scenario's taps, drags and touches into queued SDL events, so that they take the same
 * way through the window's layers as a player's input. A tap or drag steps the run frame by frame
 * and then reads the widget's own state to learn whether the input arrived. This counts on the run
 * calling the hooks from frameHooks around each frame, since they pump the events and draw. An
 * empty string means success, other text the reason for a refusal.
 */
#include "app/window/window_pointer.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/window/window_session.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/widgets.h"

namespace app {

scenario::ScenarioRun::FrameHooks WindowPointer::frameHooks() {
    scenario::ScenarioRun::FrameHooks hooks;
    // A local reference lets the hooks capture the session instead of this pointer, which they may
    // outlive; the session itself must outlive the hooks.
    WindowSession& session = session_;
    hooks.before = [&session, watch = watch_](engine::Runtime& runtime) {
        session.pumpEvents(runtime);
        // Read in the frame's UI events phase, after the taps these events posted.
        runtime.uiEvents().post([watch] {
            // Once the button is gone its last count stays in place, and tap compares that.
            if (engine::Button* button = watch->button.get()) watch->taps = button->tapsTaken();
        });
    };
    hooks.after = [&session](engine::Runtime& runtime) {
        session.draw(runtime);
        session.window().swap();
    };
    return hooks;
}

PointerSpace WindowPointer::space() const {
    return PointerSpace::ofWindow(session_.window().sdlWindow(), session_.viewport());
}

WindowPointer::Point WindowPointer::windowPoint(engine::Vec2 canvasPoint) const {
    const engine::Vec2 point = space().pointOfCanvas(canvasPoint);
    return {int(std::lround(point.x)), int(std::lround(point.y))};
}

void WindowPointer::pushMotion(Point at, bool held) const {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.timestamp = SDL_GetTicks();
    event.motion.windowID = SDL_GetWindowID(session_.window().sdlWindow());
    event.motion.state = held ? SDL_BUTTON_LMASK : 0;
    event.motion.x = at.x;
    event.motion.y = at.y;
    // SDL copies the event into its queue, so the local one may end here.
    SDL_PushEvent(&event);
}

void WindowPointer::pushButton(Point at, bool down) const {
    SDL_Event event{};
    event.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.timestamp = SDL_GetTicks();
    event.button.windowID = SDL_GetWindowID(session_.window().sdlWindow());
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = at.x;
    event.button.y = at.y;
    SDL_PushEvent(&event);
}

// The answer is text and not a pointer to the widget, so it stays usable after frames that may
// destroy that widget.
std::string WindowPointer::whatIsAt(engine::Runtime& runtime, engine::Vec2 canvasPoint) const {
    const std::vector<engine::UiItem> items = engine::collectUi(runtime);
    const engine::UiItem* top = engine::itemAt(items, canvasPoint);
    return top ? top->object->path() : std::string("nothing that takes a pointer");
}

std::string WindowPointer::tap(scenario::ScenarioRun& run, engine::Button& button) {
    // Laid out on this window's canvas even before the first frame of a fresh run.
    run.runtime()->platform().setScreen(session_.viewport().screen());
    const engine::Vec2 centre = engine::canvasBox(button.gameObject()).center();
    const Point at = windowPoint(centre);
    // Read before the tap's frames: once they ran, the button may be gone with its scene.
    const std::string onTop = whatIsAt(*run.runtime(), centre);
    watch_->button = &button;
    // Seeded with the present count, so a button that vanishes before the hook reads it counts as
    // not tapped.
    watch_->taps = button.tapsTaken();
    const uint64_t before = watch_->taps;
    pushMotion(at, false);
    // Press and release go into separate frames, so each is taken by its own pump and the button
    // is held down for a frame in between.
    pushButton(at, true);
    run.frame();
    pushButton(at, false);
    run.frame();
    watch_->button.reset();
    if (watch_->taps > before) return {};
    return fmt::format("the button did not take the tap (at window point {},{}: {} is on top)",
                       at.x, at.y, onTop);
}

std::string WindowPointer::drag(scenario::ScenarioRun& run, engine::Slider& slider, float value) {
    run.runtime()->platform().setScreen(session_.viewport().screen());
    const engine::UiBox box = engine::canvasBox(slider.gameObject());
    const float lo = std::min(slider.minValue, slider.maxValue);
    const float hi = std::max(slider.minValue, slider.maxValue);
    const float range = slider.maxValue - slider.minValue;
    // Maps a value to a point at the slider's mid-height. Dividing by the signed range keeps
    // reversed limits right: with minValue 10 and maxValue 0, the value 3 gives (3 - 10) / -10 =
    // 0.7 of the width. Equal limits give the left edge instead of a division by zero.
    auto along = [&](float v) {
        const float t = range == 0 ? 0.0f : (std::clamp(v, lo, hi) - slider.minValue) / range;
        return engine::Vec2{box.x + t * box.width, box.y + box.height / 2};
    };
    const engine::Vec2 handle = along(slider.value());
    const std::string onTop = whatIsAt(*run.runtime(), handle);
    // The frames below may destroy the slider; this handle tells, and a slider that is gone counts
    // as a drag done.
    engine::Ref<engine::Slider> ref(slider);
    const Point from = windowPoint(handle);
    const Point to = windowPoint(along(value));
    pushMotion(from, false);
    pushButton(from, true);
    run.frame();
    pushMotion(to, true);
    run.frame();
    pushButton(to, false);
    run.frame();
    engine::Slider* live = ref.get();
    if (!live) return {};
    // A pointer lands on whole window points: a value within one point of the asked one is it.
    const float scale = session_.viewport().scale;
    const float onePoint = box.width > 0 && scale > 0 ? std::fabs(range) / (box.width * scale) : 0;
    const float asked = std::clamp(value, lo, hi);
    // A whole-number slider may settle up to half a step away. For others, a range of 1 over a box
    // 200 wide at scale 2 gives 1 / 400 = 0.0025 a point, so 1.5 * 0.0025 + 0.0001 = 0.00385 is
    // let pass.
    const float tolerance = slider.wholeNumbers ? 0.5f : 1.5f * onePoint + 1e-4f;
    if (std::fabs(live->value() - asked) <= tolerance) return {};
    return fmt::format(
        "the slider did not take the drag: its value is {} (the handle at window point {},{}: {} "
        "is on top)",
        live->value(), from.x, from.y, onTop);
}

// Runs no frame itself: the event waits in SDL's queue until the next pump.
void WindowPointer::touch(scenario::ScenarioRun&, const engine::Touch& touch) {
    Uint32 type = 0;
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            type = SDL_FINGERDOWN;
            break;
        case engine::TouchPhase::Moved:
            type = SDL_FINGERMOTION;
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            type = SDL_FINGERUP;
            break;
        case engine::TouchPhase::Stationary:
            return;
    }
    const PointerSpace fingers = space();
    const engine::Vec2 at = fingers.fingerOfCanvas(touch.position);
    // SDL wants the movement in finger units too, so the earlier position is converted in the same
    // space and subtracted.
    const engine::Vec2 before = fingers.fingerOfCanvas(touch.position - touch.deltaPosition);
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.timestamp = SDL_GetTicks();
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = touch.fingerId;
    event.tfinger.x = at.x;
    event.tfinger.y = at.y;
    event.tfinger.dx = at.x - before.x;
    event.tfinger.dy = at.y - before.y;
    event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    event.tfinger.windowID = SDL_GetWindowID(session_.window().sdlWindow());
    SDL_PushEvent(&event);
}

}  // namespace app
