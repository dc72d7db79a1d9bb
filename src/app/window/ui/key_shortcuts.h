#pragma once

#include <string_view>

namespace engine {
class Runtime;
}

namespace app {

// Taps the topmost live button whose shortcut is `keyName` (any case), as a finger on it
// would; tells whether one took the key. An interactable button only: a disabled one on top
// still takes the key, and nothing happens, as with a tap.
bool pressShortcut(engine::Runtime& runtime, std::string_view keyName);

}  // namespace app
