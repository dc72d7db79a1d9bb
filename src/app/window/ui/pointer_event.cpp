/*
 * Reduces SDL's mouse and finger events to one pointer form in canvas coordinates, so the overlays
 * need not tell the devices apart. Events of other types give an empty result.
 */
#include "app/window/ui/pointer_event.h"

#include <SDL.h>

#include "app/window/input/pointer_space.h"

namespace app {

std::optional<PointerEvent> pointerEvent(const SDL_Event& event, const Viewport& viewport) {
    PointerEvent out;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Other mouse buttons give nothing for press and release alike, so no lone release
            // gets through.
            if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            out.phase = event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Phase::Down
                                                          : PointerEvent::Phase::Up;
            // SDL marks mouse events it makes from touches with this id. They are passed on with
            // the flag set, leaving the receiver to avoid acting twice on one tap.
            out.fromTouch = event.button.which == SDL_TOUCH_MOUSEID;
            out.canvas = PointerSpace::ofWindowId(event.button.windowID, viewport)
                             .canvasOfPoint({float(event.button.x), float(event.button.y)});
            return out;
        }
        // Motion is reported whether or not a button is down.
        case SDL_MOUSEMOTION: {
            out.phase = PointerEvent::Phase::Move;
            out.fromTouch = event.motion.which == SDL_TOUCH_MOUSEID;
            out.canvas = PointerSpace::ofWindowId(event.motion.windowID, viewport)
                             .canvasOfPoint({float(event.motion.x), float(event.motion.y)});
            return out;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            out.phase = event.type == SDL_FINGERDOWN ? PointerEvent::Phase::Down
                        : event.type == SDL_FINGERUP ? PointerEvent::Phase::Up
                                                     : PointerEvent::Phase::Move;
            // Fingers carry their own id, so several can be followed at once; mouse events keep
            // the field's default.
            out.pointer = (long long)(event.tfinger.fingerId);
            // SDL gives finger positions as fractions of the window, not pixels, hence the
            // separate conversion.
            out.canvas = PointerSpace(viewport).canvasOfFinger({event.tfinger.x, event.tfinger.y});
            return out;
        default:
            return std::nullopt;
    }
}

}  // namespace app
