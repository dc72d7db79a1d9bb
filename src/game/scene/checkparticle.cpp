/*
 * Turns trigger events into two zone flags and, in each update, turns those flags and the body's
 * speed into effects switched on or off. The trigger methods only record the zone; update() picks
 * the effect and splash() applies the speed test, so a change of speed inside a zone shows without
 * a new trigger event.
 */
#include "game/scene/checkparticle.h"

#include <string_view>

#include "engine/core/log.h"
#include "engine/math/vec.h"
#include "engine/physics/collider.h"
#include "game/gameplay/scene_switches.h"

namespace game {

namespace {

constexpr std::string_view kMudTag = "Mud";
constexpr std::string_view kWaterTag = "Water";
constexpr float kMovingSpeed = 1;

}  // namespace

void Checkparticle::start() {
    const std::string where = "Checkparticle on " + gameObject().path() + ": ";
    if (!MudParicles) engine::log().warning(where + "MudParicles is not set");
    if (!WaterParticle) engine::log().warning(where + "WaterParticle is not set");
    if (!rb) engine::log().warning(where + "rb is not set, the splashes never show");
}

void Checkparticle::onTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.gameObject().tag();
    if (tag == kMudTag) InMud = true;
    if (tag == kWaterTag) InWater = true;
}

void Checkparticle::onTriggerExit(engine::Collider& other) {
    const std::string& tag = other.gameObject().tag();
    if (tag == kMudTag) InMud = false;
    if (tag == kWaterTag) InWater = false;
}

void Checkparticle::splash(const engine::Ref<engine::GameObject>& effect) {
    const engine::Rigidbody* body = rb.get();
    // Without a body the speed is unknown, so the effect and both motion flags stay as they were.
    if (!body) return;
    const float s = engine::length(body->velocity);
    moving = s > kMovingSpeed;
    // The two flags are exact opposites once this has run: a speed of exactly 1 counts as stopped.
    stopped = !(s > kMovingSpeed);
    switchObject(effect, s > kMovingSpeed);
}

void Checkparticle::update() {
    // Mud is tested first, so where both flags are set only the mud effect follows the speed.
    if (InMud) {
        splash(MudParicles);
    } else if (InWater) {
        splash(WaterParticle);
    } else {
        switchObject(MudParicles, false);
        switchObject(WaterParticle, false);
    }
}

void describe(engine::Type<Checkparticle>& t) {
    t.field("MudParicles", &Checkparticle::MudParicles)
        .field("WaterParticle", &Checkparticle::WaterParticle)
        .field("rb", &Checkparticle::rb)
        .field("moving", &Checkparticle::moving)
        .field("stopped", &Checkparticle::stopped)
        .field("InMud", &Checkparticle::InMud)
        .field("InWater", &Checkparticle::InWater);
}

}  // namespace game
