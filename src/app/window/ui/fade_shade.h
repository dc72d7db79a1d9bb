#pragma once

#include <unordered_map>

namespace engine {
class GameObject;
}

namespace app {

// The fade panels' look. A fade panel's animator holds the flag "FadeIn"; its shade (an image
// under it) darkens toward black while the flag is up and clears while it is down, over
// kFadeSeconds of real time, as the panel's fade animation would.
class FadeShades {
  public:
    static constexpr float kFadeSeconds = 0.3f;

    // The shade's opacity this frame, or a negative value when `image` is no fade shade.
    float opacity(const engine::GameObject& image, float unscaledDeltaTime);
    // Forgets the shades not drawn since the last call (gone with their scene).
    void endFrame();

  private:
    struct Shade {
        float opacity = 0;
        bool seen = false;
    };
    std::unordered_map<const engine::GameObject*, Shade> shades_;
};

}  // namespace app
