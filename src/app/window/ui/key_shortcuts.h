#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

namespace engine {
class Button;
class Runtime;
}  // namespace engine

namespace app {

// Taps the topmost live button whose shortcut is `keyName` (any case), as a finger on it
// would; tells whether one took the key. An interactable button only: a disabled one on top
// still takes the key, and nothing happens, as with a tap.
bool pressShortcut(engine::Runtime& runtime, std::string_view keyName);
// The button that key taps: the topmost live one with that shortcut, or null.
[[nodiscard]] engine::Button* shortcutButton(const engine::Runtime& runtime,
                                             std::string_view keyName);

// The shortcut name of a pressed key: SDL's name of the key, except that a phone's back gesture
// (which SDL reports as the application-control back key) is Escape, the way out of a panel.
[[nodiscard]] std::string shortcutName(SDL_Scancode scancode, SDL_Keycode key);

}  // namespace app
