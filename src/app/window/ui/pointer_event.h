#pragma once

#include <limits>
#include <optional>

#include "engine/math/vec.h"

union SDL_Event;

namespace app {

struct Viewport;

// A mouse's left button or a finger, as the UI routes them: pressed, moved or lifted at a
// canvas point.
struct PointerEvent {
    enum class Phase { Down, Move, Up };
    Phase phase = Phase::Down;
    // kMouse for the mouse, otherwise the finger's id.
    long long pointer = kMouse;
    engine::Vec2 canvas;
    // Mouse events that SDL makes from touches: the finger's own events do the work.
    bool fromTouch = false;

    static constexpr long long kMouse = std::numeric_limits<long long>::min();
};

// The event as a pointer event, or none for anything else (keys, other mouse buttons, wheel).
[[nodiscard]] std::optional<PointerEvent> pointerEvent(const SDL_Event& event,
                                                       const Viewport& viewport);

}  // namespace app
