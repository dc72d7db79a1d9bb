#include "app/window/ui/fade_shade.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace app {

float FadeShades::opacity(const engine::GameObject& image, float unscaledDeltaTime) {
    const engine::Transform* parent = image.transform().parent();
    const auto* animator = parent ? parent->gameObject().getComponent<engine::Animator>() : nullptr;
    if (!animator || !animator->findParameter("FadeIn")) return -1;
    // A shade seen for the first time starts where its flag says, so a scene never opens with
    // a fade it did not ask for.
    const float target = animator->getBool("FadeIn") ? 1.0f : 0.0f;
    auto [it, first] = shades_.try_emplace(&image, Shade{target, true});
    Shade& shade = it->second;
    shade.seen = true;
    if (!first) {
        const float step = std::max(unscaledDeltaTime, 0.0f) / kFadeSeconds;
        shade.opacity = shade.opacity < target ? std::min(target, shade.opacity + step)
                                               : std::max(target, shade.opacity - step);
    }
    return shade.opacity;
}

void FadeShades::endFrame() {
    std::erase_if(shades_, [](const auto& entry) { return !entry.second.seen; });
    for (auto& [object, shade] : shades_)
        shade.seen = false;
}

}  // namespace app
