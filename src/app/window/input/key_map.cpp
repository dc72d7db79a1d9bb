/*
 * Translates SDL's keyboard, gamepad and mouse button numbers into the engine's through plain
 * switches that keep no state. An empty result, or -1 for the mouse, lets the input layer leave
 * the event untaken. Several inputs may give the same key, so the caller has to track which of
 * them are still held.
 */
#include "app/window/input/key_map.h"

namespace app {

using engine::Key;

std::optional<Key> keyForScancode(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_ESCAPE:
        // Android's back button arrives as this scancode, so it acts as Escape.
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;
        case SDL_SCANCODE_RETURN:
        // Both Return codes and the keypad's Enter give one key.
        case SDL_SCANCODE_RETURN2:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        default:
            return std::nullopt;
    }
}

std::optional<Key> keyForPadButton(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::RightArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::DownArrow;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Space;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Escape;
        default:
            return std::nullopt;
    }
}

// SDL numbers the middle button 2 and the right one 3, while the engine puts right before middle,
// so subtracting 1 would swap them.
int mouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace app
