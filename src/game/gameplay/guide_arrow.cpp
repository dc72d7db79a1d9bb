/*
 * Late in each frame this picks the first target that is still present, puts the arrow above the
 * current bus and turns it toward that target. The level controller supplies the bus, the camera
 * state and the completion flag; if one of these rules guidance out, the arrow is hidden.
 */
#include "game/gameplay/guide_arrow.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "game/gameplay/main_game_controller.h"

namespace game {

void GuideArrow::lateUpdate() {
    // The search starts over each frame: with the first two targets gone and the third present it
    // stops at 2.
    current = 0;
    while (size_t(current) < targets.size() && !targets[size_t(current)])
        ++current;
    target = size_t(current) < targets.size() ? targets[size_t(current)]
                                              : engine::Ref<engine::GameObject>();

    const MainGameController* controller = MainGameController::instance.get();
    const engine::GameObject* bus = controller ? controller->currentBus() : nullptr;
    const bool driving = controller && controller->mainCam &&
                         controller->mainCam->activeInHierarchy() && !controller->lvlCmplt;
    if (!target || !bus || !driving) {
        show(false);
        return;
    }
    const engine::Vec3 from = bus->transform().position();
    engine::Vec3 way = target->transform().position() - from;
    // Height is dropped so that only tilt pitches the arrow.
    way.y = 0;
    engine::Transform& arrow = transform();
    arrow.setPosition(from + engine::Vec3::up() * heightOverBus);
    // Right above or below the target no heading is left, so the last rotation stays.
    if (engine::length(way) > 1e-3f)
        arrow.setRotation(engine::lookRotation(way) * engine::angleAxis(-tilt, {1, 0, 0}));
    show(true);
}

void GuideArrow::show(bool on) {
    // shown_ starts empty, so the first call gets past this check even for false.
    if (shown_ == on) return;
    shown_ = on;
    for (engine::Renderer* look : gameObject().getComponentsInChildren<engine::Renderer>(true))
        look->setEnabled(on);
}

void describe(engine::Type<GuideArrow>& t) {
    t.field("targets", &GuideArrow::targets)
        .field("heightOverBus", &GuideArrow::heightOverBus)
        .field("tilt", &GuideArrow::tilt)
        .field("current", &GuideArrow::current)
        .field("target", &GuideArrow::target);
}

}  // namespace game
