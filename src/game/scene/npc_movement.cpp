/*
 * Moves a figure along a list of points, with the work split between two callbacks: fixedUpdate
 * slides the position towards the current point, and update tests for arrival and advances the
 * index. Both ask currentPoint where to go and do nothing when it returns nullptr. Facing and the
 * walking flag are set only when a point is taken up, not during the walk.
 */
#include "game/scene/npc_movement.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace game {

namespace {

constexpr float kArrivalDistance = 0.1f;
constexpr float kShortestDirection = 0.00001f;

}  // namespace

// Both have to be reset: with reached left true, update would return at once, and with the index
// left past the end there would be no point to walk to.
void NPCMovement::onEnable() {
    currentTargetIndex = 0;
    reached = false;
}

void NPCMovement::start() {
    if (targetPoints.empty()) {
        engine::log().warning("NPCMovement on " + gameObject().path() +
                              ": targetPoints is empty, there is nowhere to walk");
        return;
    }
    faceCurrentPoint();
}

engine::Transform* NPCMovement::currentPoint() const {
    // The negative test comes first, so the cast to size_t only sees values from zero up.
    if (currentTargetIndex < 0 || size_t(currentTargetIndex) >= targetPoints.size()) return nullptr;
    return targetPoints[size_t(currentTargetIndex)].get();
}

void NPCMovement::faceCurrentPoint() {
    const engine::Transform* point = currentPoint();
    if (!point) return;
    const engine::Vec3 v = point->position() - transform().position();
    const float length = engine::length(v);
    // Dividing by a length near zero would give a meaningless direction, so a figure already
    // standing on its point gets a zero vector.
    const engine::Vec3 n = length > kShortestDirection ? v / length : engine::Vec3{};
    // The height difference is left out, so the figure stays upright on a slope.
    transform().setRotation(engine::lookRotation({n.x, 0, n.z}, engine::Vec3::up()));
    if (engine::Animator* a = animator.get())
        a->setBool("IsWalking", true);
    else
        engine::log().warning("NPCMovement on " + gameObject().path() + ": animator is not set");
}

void NPCMovement::update() {
    if (reached) return;
    const engine::Transform* point = currentPoint();
    if (!point) return;
    // Height counts towards this distance, although it is left out of the facing.
    if (engine::distance(transform().position(), point->position()) >= kArrivalDistance) return;
    // With three points, arriving at the last takes the index from 2 to 3, which equals the size,
    // so the object is switched off instead of turning to another point.
    ++currentTargetIndex;
    if (size_t(currentTargetIndex) < targetPoints.size()) {
        faceCurrentPoint();
    } else {
        gameObject().setActive(false);
        reached = true;
    }
}

void NPCMovement::fixedUpdate() {
    const engine::Transform* point = currentPoint();
    if (!point) return;
    transform().setPosition(engine::moveTowards(transform().position(), point->position(),
                                                speed * engine::Time::deltaTime()));
}

void describe(engine::Type<NPCMovement>& t) {
    t.field("targetPoints", &NPCMovement::targetPoints)
        .field("speed", &NPCMovement::speed)
        .field("animator", &NPCMovement::animator)
        .field("reached", &NPCMovement::reached)
        .field("currentTargetIndex", &NPCMovement::currentTargetIndex);
}

}  // namespace game
