/*
 * Reads a colour from a JSON list, changing the target only once every channel has been accepted.
 */
#include "engine/render/color.h"

namespace engine {

std::string Codec<Color>::fromJson(Color& out, const Json& j, const RefResolver& resolver) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return expected(kind(), j);
    // Starting at 1 makes a three-channel colour opaque: [0, 0.5, 0] gives an alpha of 1.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (std::string error = Codec<float>::fromJson(channels[i], j[i], resolver); !error.empty())
            return "[" + std::to_string(i) + "]: " + error;
        if (channels[i] < 0) return "[" + std::to_string(i) + "]: a channel can't be negative";
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return {};
}

}  // namespace engine
