/*
 * Each physics step compares the position of the controller's current bus with the limits and,
 * when it lies outside, has the controller respawn it, stills its bodies, counts the event and
 * shows a notice. The notice hides itself through a delayed call by name, so HideNotice has to
 * stay registered in describe.
 */
#include "game/gameplay/boundary_watch.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/main_game_controller.h"
#include "game/gameplay/scene_switches.h"

namespace game {

namespace {

// Zero speed on the bus's bodies, so that a bus put back does not go on falling or rolling.
void stop(engine::GameObject& bus) {
    for (engine::Rigidbody* body : bus.getComponentsInChildren<engine::Rigidbody>(true)) {
        body->velocity = {};
        body->angularVelocity = {};
        body->wakeUp();
    }
}

}  // namespace

// The comparisons are strict, so a bus exactly on an edge is still inside; with maxX at 100, x =
// 100 passes and 100.1 does not. Height has no upper limit.
bool BoundaryWatch::outside(engine::Vec3 p) const {
    return p.x < minX || p.x > maxX || p.z < minZ || p.z > maxZ || p.y < lowestY;
}

void BoundaryWatch::fixedUpdate() {
    MainGameController* controller = MainGameController::instance.get();
    if (!controller) return;
    engine::GameObject* bus = controller->currentBus();
    if (!bus || !bus->activeInHierarchy()) return;
    // A stop that holds the bus kinematic places it itself.
    if (auto* body = findOn<engine::Rigidbody>(*bus); body && body->isKinematic) return;
    // Copied before Respawn moves the bus, because the notice below still needs the height at
    // which it left.
    const engine::Vec3 at = bus->transform().position();
    if (!outside(at)) return;
    controller->Respawn();
    stop(*bus);
    ++respawns;
    tellWhy(at.y < lowestY, controller->RespawnBtn && controller->RespawnBtn->activeSelf());
}

void BoundaryWatch::tellWhy(bool fell, bool atCheckpoint) {
    engine::Text* label = notice.get();
    if (!label) return;
    label->text = std::string(fell ? "THE BUS FELL OFF THE EDGE" : "THE BUS LEFT THE AREA") +
                  (atCheckpoint ? ": BACK AT THE LAST CHECKPOINT" : ": BACK AT THE START");
    label->gameObject().setActive(true);
    // Drops the hide still pending from an earlier notice. With noticeSeconds at 4, a second
    // respawn 3 seconds after the first would otherwise lose its text after 1 second.
    cancelInvoke("HideNotice");
    invoke("HideNotice", noticeSeconds);
}

void BoundaryWatch::HideNotice() {
    if (engine::Text* label = notice.get()) label->gameObject().setActive(false);
}

void BoundaryWatch::onDisable() {
    HideNotice();
}

void describe(engine::Type<BoundaryWatch>& t) {
    t.field("minX", &BoundaryWatch::minX)
        .field("maxX", &BoundaryWatch::maxX)
        .field("minZ", &BoundaryWatch::minZ)
        .field("maxZ", &BoundaryWatch::maxZ)
        .field("lowestY", &BoundaryWatch::lowestY)
        .field("notice", &BoundaryWatch::notice)
        .field("noticeSeconds", &BoundaryWatch::noticeSeconds)
        .field("respawns", &BoundaryWatch::respawns)
        .operation("HideNotice", &BoundaryWatch::HideNotice);
}

}  // namespace game
