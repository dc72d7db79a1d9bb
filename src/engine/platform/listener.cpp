/*
 * NaN is tested first because std::clamp would return it unchanged.
 */
#include "engine/platform/listener.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Listener::setVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
