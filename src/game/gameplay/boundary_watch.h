#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"
#include "engine/ui/widgets.h"

namespace game {

// The edges of the ground the bus drives on. At every physics step it looks at the bus; once
// the bus is outside the area (on the ground plane, from minX to maxX and minZ to maxZ) or
// below lowestY, the level controller's Respawn puts it back (on the last checkpoint, or on
// the respawn marker's own place before any checkpoint), at rest, and `notice` says why for
// noticeSeconds. One watch belongs to each level's root and one to the test drive's ground,
// so only the watch of the ground in play runs.
class BoundaryWatch final : public engine::Component {
  public:
    float minX = -100, maxX = 100, minZ = -100, maxZ = 100;
    float lowestY = -10;
    engine::Ref<engine::Text> notice;
    float noticeSeconds = 4;
    // How many times this watch has put the bus back.
    int respawns = 0;

    void fixedUpdate() override;
    void onDisable() override;

    // Whether a bus at this world position has left the area.
    [[nodiscard]] bool outside(engine::Vec3 position) const;
    void HideNotice();

  private:
    void tellWhy(bool fell, bool atCheckpoint);
};

void describe(engine::Type<BoundaryWatch>& t);

}  // namespace game
