/*
 * Adds speed times frame time to a running offset in each late update and writes the sum to the
 * material, which keeps the scroll rate independent of the frame rate.
 */
#include "game/scene/animationtexture.h"

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"

namespace game {

namespace {

constexpr std::string_view kSlot = "_MainTex";

}  // namespace

void Animationtexture::lateUpdate() {
    // At the default speed a frame of 0.02 seconds adds -0.01 to x. This runs before the checks
    // below, so a renderer switched back on continues at the offset reached meanwhile.
    uvOffset += Animationspeed * engine::Time::deltaTime();
    engine::Renderer* renderer = gameObject().getComponent<engine::Renderer>();
    engine::Material* material = renderer ? renderer->material() : nullptr;
    if (!material || !material->hasTexture(kSlot)) {
        // Said once: the scene lacks what this needs, and a line per frame would flood the log.
        if (!warned_)
            engine::log().warning("Animationtexture on " + gameObject().path() +
                                  ": no renderer with a material that has the slot _MainTex");
        warned_ = true;
        return;
    }
    if (renderer->enabled()) material->setTextureOffset(kSlot, uvOffset);
}

void describe(engine::Type<Animationtexture>& t) {
    t.field("Animationspeed", &Animationtexture::Animationspeed)
        .field("uvOffset", &Animationtexture::uvOffset);
}

}  // namespace game
