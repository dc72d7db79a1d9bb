/*
 * Gathers the on-screen schemes' input for a frame and merges it with the keyboard's when a car
 * asks. add sums into a store in the runtime's context, stamped with the frame number; frameInput
 * uses the sum only if the stamp is current. Schemes therefore have to add before the frame's
 * input is read.
 */
#include "kits/vehicle/player_input.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/runtime.h"
#include "kits/vehicle/keyboard_driving.h"

namespace kits {

namespace {

// One run's on-screen sum, stamped with the frame it belongs to; a store of the runtime's
// context.
struct PlayerInputChannel {
    explicit PlayerInputChannel(engine::Runtime& /*runtime*/) {}
    PlayerPedals sum;
    int64_t frame = -1;
};

// NaN would pass through std::clamp and spoil a running sum, so a non-finite value counts as 0.
float finite(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

void PlayerInput::declareStore() {
    engine::Runtime::declareStore<PlayerInputChannel>();
}

void PlayerInput::add(const PlayerPedals& pedals) {
    engine::Runtime* runtime = engine::Runtime::currentOrNull();
    if (!runtime) return;
    auto& channel = runtime->context().get<PlayerInputChannel>();
    const int64_t now = runtime->clock().frameCount;
    // The first add of a frame drops the previous frame's sum; later ones accumulate, unclamped
    // until read.
    if (channel.frame != now) {
        channel.sum = {};
        channel.frame = now;
    }
    channel.sum.accelerate += finite(pedals.accelerate);
    channel.sum.steer += finite(pedals.steer);
    channel.sum.brake += finite(pedals.brake);
    channel.sum.handbrake = channel.sum.handbrake || pedals.handbrake;
}

PlayerPedals PlayerInput::combine(const PlayerPedals& a, const PlayerPedals& b) {
    return {std::clamp(finite(a.accelerate) + finite(b.accelerate), 0.0f, 1.0f),
            std::clamp(finite(a.steer) + finite(b.steer), -1.0f, 1.0f),
            std::clamp(finite(a.brake) + finite(b.brake), 0.0f, 1.0f), a.handbrake || b.handbrake};
}

PlayerPedals PlayerInput::frameInput() {
    engine::Runtime* runtime = engine::Runtime::currentOrNull();
    if (!runtime) return {};
    const auto& channel = runtime->context().get<PlayerInputChannel>();
    const bool schemesAdded = channel.frame == runtime->clock().frameCount;
    // Combining with empty pedals clamps the sum before the keyboard joins: on-screen steering of
    // 1.5 becomes 1, so a full opposite key cancels it to 0 instead of leaving 0.5.
    const PlayerPedals onScreen = schemesAdded ? combine(channel.sum, {}) : PlayerPedals{};
    return combine(onScreen, keyboardPedals(runtime->input()));
}

}  // namespace kits
