#pragma once

#include <optional>
#include <string_view>

#include "engine/math/vec.h"

namespace engine {

// The keys the game reads. The window layer maps its key codes onto these.
enum class Key {
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    D,
    S,
    W,
    Space,
    Escape,
    Return,
    // The mouse's left, right and middle buttons, read as keys: one state with the buttons.
    Mouse0,
    Mouse1,
    Mouse2,
};
inline constexpr int kKeyCount = int(Key::Mouse2) + 1;

[[nodiscard]] std::string_view keyName(Key key);
// "left", "right", "up", "down", "a", "d", "s", "w", "space", "escape", "return", "mouse0",
// "mouse1", "mouse2".
[[nodiscard]] std::optional<Key> keyFromName(std::string_view name);

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

[[nodiscard]] std::string_view touchPhaseName(TouchPhase phase);
// "began", "moved", "stationary", "ended", "cancelled".
[[nodiscard]] std::optional<TouchPhase> touchPhaseFromName(std::string_view name);

// One finger in one frame. Positions are screen pixels, origin at the bottom left, y up.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the finger's previous record

    // Began, moved or stationary: the finger is on the screen in this frame.
    [[nodiscard]] bool isDown() const {
        return phase == TouchPhase::Began || phase == TouchPhase::Moved ||
               phase == TouchPhase::Stationary;
    }
};

inline constexpr int kMouseButtonCount = 3;  // 0 left, 1 right, 2 middle

// The mouse button a mouse key stands for, or -1 for a keyboard key.
[[nodiscard]] constexpr int mouseButtonOf(Key key) {
    return key >= Key::Mouse0 && key <= Key::Mouse2 ? int(key) - int(Key::Mouse0) : -1;
}

// The named axes the runtime knows without being told.
inline constexpr std::string_view kHorizontalAxis = "Horizontal";
inline constexpr std::string_view kVerticalAxis = "Vertical";
inline constexpr std::string_view kMouseXAxis = "Mouse X";
inline constexpr std::string_view kMouseYAxis = "Mouse Y";
inline constexpr std::string_view kMouseScrollAxis = "Mouse ScrollWheel";

}  // namespace engine
