/*
 * Turns a pressed key into a tap on a button. shortcutName() gives the key's name,
 * shortcutButton() finds the button for it, and pressShortcut() presses that button and reports
 * whether there was one.
 */
#include "app/window/ui/key_shortcuts.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/widgets.h"

namespace app {

namespace {

bool sameKey(std::string_view a, std::string_view b) {
    // The sizes must be compared first, since std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

engine::Button* shortcutButton(const engine::Runtime& runtime, std::string_view keyName) {
    // SDL gives an empty name to keys it cannot name, which would otherwise match buttons with an
    // empty shortcut.
    if (keyName.empty()) return nullptr;
    const std::vector<engine::UiItem> items = engine::collectUi(runtime);
    // Walks backwards so that the item collected last, the topmost, wins a shared shortcut.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* button = it->object->getComponent<engine::Button>();
        if (button && button->isLive() && sameKey(button->shortcut, keyName)) return button;
    }
    return nullptr;
}

bool pressShortcut(engine::Runtime& runtime, std::string_view keyName) {
    engine::Button* button = shortcutButton(runtime, keyName);
    if (button) button->press();
    return button != nullptr;
}

std::string shortcutName(SDL_Scancode scancode, SDL_Keycode key) {
    if (scancode == SDL_SCANCODE_AC_BACK) return "Escape";
    return SDL_GetKeyName(key);
}

}  // namespace app
