#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace game {

// An http or https address with a host and nothing that a browser hand-over could read as a
// second argument or a command: no spaces, no control characters.
[[nodiscard]] bool isWebLink(std::string_view url);

// Hands `url` to the platform's browser hand-over when it is a web link; otherwise writes a
// warning naming the owner, the link's field and the refused text.
void openWebLink(const engine::Component& owner, std::string_view field, std::string_view url);

}  // namespace game
