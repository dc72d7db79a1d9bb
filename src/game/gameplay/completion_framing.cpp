/*
 * Recomputes the rig's whole pose from the bus's current one, once on enabling and again in every
 * late update, and keeps no state between calls.
 */
#include "game/gameplay/completion_framing.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/math/scalar.h"
#include "game/gameplay/main_game_controller.h"

namespace game {

void CompletionFraming::onEnable() {
    frame();
}

void CompletionFraming::lateUpdate() {
    frame();
}

void CompletionFraming::frame() {
    const MainGameController* controller = MainGameController::instance.get();
    const engine::GameObject* bus = controller ? controller->currentBus() : nullptr;
    if (!bus) return;
    const engine::Transform& pose = bus->transform();
    engine::Vec3 forward = pose.forward();
    forward.y = 0;
    // A bus pointing almost straight up or down has no usable heading, so the rig keeps its last
    // pose.
    if (engine::length(forward) < 1e-3f) return;
    forward = engine::normalized(forward);
    const engine::Vec3 right = engine::cross(engine::Vec3::up(), forward);
    const float turn = ahead * engine::kDeg2Rad;
    // Both axes are unit length and perpendicular, so the rig stays `distance` away horizontally
    // at any angle: 0 gives the right side, 90 straight ahead.
    const engine::Vec3 side = right * std::cos(turn) + forward * std::sin(turn);
    const engine::Vec3 origin = pose.position();
    engine::Transform& rig = transform();
    rig.setPosition(origin + side * distance + engine::Vec3::up() * height);
    // Needs the position set just above, since the view direction starts from it.
    rig.setRotation(
        engine::lookRotation(origin + engine::Vec3::up() * lookHeight - rig.position()));
}

void describe(engine::Type<CompletionFraming>& t) {
    t.field("distance", &CompletionFraming::distance)
        .field("height", &CompletionFraming::height)
        .field("lookHeight", &CompletionFraming::lookHeight)
        .field("ahead", &CompletionFraming::ahead);
}

}  // namespace game
