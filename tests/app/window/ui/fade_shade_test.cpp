// A fade panel's shade darkens while its animator's "FadeIn" is up and clears while it is down.

#include <gtest/gtest.h>

#include "app/window/ui/fade_shade.h"
#include "engine/anim/animator.h"
#include "engine/core/builtin_types.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/ui/widgets.h"

namespace app {
namespace {

// Checks how FadeShades turns an animator's flag and elapsed seconds into a shade's opacity. The
// fixture builds a panel whose animator has "FadeIn" down and, as its child, an object with an
// image. The tests flip the flag and ask for opacity with a time step; FadeShades remembers the
// value between calls, and endFrame decides what it forgets.
class FadeShade : public ::testing::Test {
  protected:
    FadeShade() {
        engine::registerBuiltinTypes();
        engine::GameObject& fade = runtime.createObject("FadePanel");
        animator = &fade.addComponent<engine::Animator>();
        animator->addParameter("FadeIn", engine::AnimatorParameter::makeBool(false));
        shade = &runtime.createObject("Shade", &fade.transform());
        shade->addComponent<engine::Image>();
    }

    engine::Runtime runtime;
    engine::Animator* animator = nullptr;
    engine::GameObject* shade = nullptr;
    FadeShades shades;
};

TEST_F(FadeShade, StartsWhereItsFlagIsThenEasesOverAFewTenthsOfASecond) {
    EXPECT_EQ(shades.opacity(*shade, 0.1f), 0);  // a scene opens clear, never mid-fade
    animator->setBool("FadeIn", true);
    // Derived from the constant so the checks follow its value, though two steps must stay within
    // 1: at 0.3 seconds they give one third, then two thirds.
    const float step = 0.1f / FadeShades::kFadeSeconds;
    EXPECT_FLOAT_EQ(shades.opacity(*shade, 0.1f), step);
    EXPECT_FLOAT_EQ(shades.opacity(*shade, 0.1f), 2 * step);
    EXPECT_EQ(shades.opacity(*shade, 1.0f), 1);  // held at black
    animator->setBool("FadeIn", false);
    EXPECT_FLOAT_EQ(shades.opacity(*shade, 0.1f), 1 - step);
    EXPECT_EQ(shades.opacity(*shade, 1.0f), 0);
}

TEST_F(FadeShade, AnImageUnderNoFadeAnimatorIsNoShade) {
    engine::GameObject& plain = runtime.createObject("Panel");
    plain.addComponent<engine::Image>();
    // A negative result means the image is no shade at all, while 0 is a shade that is fully
    // clear.
    EXPECT_LT(shades.opacity(plain, 0.1f), 0);
    engine::GameObject& child = runtime.createObject("Child", &plain.transform());
    plain.addComponent<engine::Animator>();  // an animator without the flag
    EXPECT_LT(shades.opacity(child, 0.1f), 0);
}

TEST_F(FadeShade, AShadeNotDrawnForAFrameStartsAgainFromItsFlag) {
    animator->setBool("FadeIn", true);
    EXPECT_EQ(shades.opacity(*shade, 0.1f), 1);
    // This ends the frame in which opacity was asked for, so the shade is still remembered; the
    // next endFrame has no such call before it. Had the value been kept, the last check would ease
    // down from 1 instead of giving 0.
    shades.endFrame();
    animator->setBool("FadeIn", false);
    shades.endFrame();  // not drawn in this frame: forgotten
    EXPECT_EQ(shades.opacity(*shade, 0.1f), 0);
}

}  // namespace
}  // namespace app
