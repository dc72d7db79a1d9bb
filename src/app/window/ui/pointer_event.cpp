/*
 * Turns SDL's mouse and finger events into one form: a phase, a pointer id and a canvas point.
 * Both kinds are first brought to drawable pixels, the mouse by the ratio of drawable size to
 * window size and fingers by multiplying their fractions, and Viewport::toCanvas then does the
 * rest. Mouse events keep the default id kMouse.
 */
#include "app/window/ui/pointer_event.h"

#include <SDL.h>

#include "app/window/viewport.h"

namespace app {

namespace {

// Mouse positions come in window points; the viewport counts drawable pixels.
engine::Vec2 drawablePixels(Uint32 windowId, int x, int y, const Viewport& viewport) {
    // The ratios stay 1 when the event names no window, or its window is gone or has no size. With
    // a window 800 points wide and 1600 drawable pixels, sx is 2 and x = 100 becomes 200.
    float sx = 1, sy = 1;
    if (SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) {
            sx = float(viewport.width) / float(w);
            sy = float(viewport.height) / float(h);
        }
    }
    return {float(x) * sx, float(y) * sy};
}

}  // namespace

std::optional<PointerEvent> pointerEvent(const SDL_Event& event, const Viewport& viewport) {
    PointerEvent out;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            out.phase = event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Phase::Down
                                                          : PointerEvent::Phase::Up;
            // SDL marks the mouse events it makes from touches with this device id. They still
            // carry the pointer id kMouse, so this flag alone tells them from the real mouse.
            out.fromTouch = event.button.which == SDL_TOUCH_MOUSEID;
            const engine::Vec2 p =
                drawablePixels(event.button.windowID, event.button.x, event.button.y, viewport);
            out.canvas = viewport.toCanvas(p.x, p.y);
            return out;
        }
        // Motion is reported whether or not a button is held, which the router needs for hovering.
        case SDL_MOUSEMOTION: {
            out.phase = PointerEvent::Phase::Move;
            out.fromTouch = event.motion.which == SDL_TOUCH_MOUSEID;
            const engine::Vec2 p =
                drawablePixels(event.motion.windowID, event.motion.x, event.motion.y, viewport);
            out.canvas = viewport.toCanvas(p.x, p.y);
            return out;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            out.phase = event.type == SDL_FINGERDOWN ? PointerEvent::Phase::Down
                        : event.type == SDL_FINGERUP ? PointerEvent::Phase::Up
                                                     : PointerEvent::Phase::Move;
            out.pointer = (long long)(event.tfinger.fingerId);
            // Fingers come as fractions of the window.
            out.canvas = viewport.toCanvas(event.tfinger.x * float(viewport.width),
                                           event.tfinger.y * float(viewport.height));
            return out;
        default:
            return std::nullopt;
    }
}

}  // namespace app
