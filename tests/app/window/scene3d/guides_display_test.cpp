// The runtime's recorded guides drawn over the 3D view while F3 has switched them on. Needs a
// display (run under xvfb-run -a); without one each test is skipped with the reason.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "app/window/gl_window.h"
#include "app/window/scene3d/scene_layer.h"
#include "app/window/viewport.h"
#include "engine/core/runtime.h"
#include "engine/render/guides.h"
#include "game/register_types.h"
#include "support/sdl_events.h"
#include "window/window_fixture.h"

namespace app {
namespace {

SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    return support::sdl::keyOf(sym, type == SDL_KEYDOWN, repeat);
}

class SceneGuidesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game::registerTypes();
        engine::log().setEcho(false);
        if (std::string error = test::openTestGlWindow(window); !error.empty())
            GTEST_SKIP() << error;
        ASSERT_EQ(SceneLayer::create(layer), "");
        engine::GameObject& eye = runtime.createObject("Eye");
        eye.addComponent<engine::Camera>().farClipPlane = 200;
        viewport = Viewport::fit(window->drawableWidth(), window->drawableHeight());
    }

    // A red line across the view, ten metres ahead, recorded as this frame's only guide.
    void recordRedLine() {
        engine::Guides& guides = engine::Guides::of(runtime);
        guides.color = {1, 0, 0, 1};
        guides.drawLine({-5, 0, 10}, {5, 0, 10});
    }

    bool offer(const SDL_Event& event) { return layer->handleEvent(event, runtime, viewport); }

    void pressF3() {
        EXPECT_TRUE(offer(key(SDL_KEYDOWN, SDLK_F3)));
        EXPECT_TRUE(offer(key(SDL_KEYUP, SDLK_F3)));
    }

    int redPixels() {
        layer->draw(runtime, viewport);
        const FrameImage image = window->readBackBuffer();
        int red = 0;
        for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
            if (image.rgb[i] > 200 && image.rgb[i + 1] < 60 && image.rgb[i + 2] < 60) ++red;
        return red;
    }

    std::unique_ptr<GlWindow> window;  // declared first: the GL objects go before the context
    std::unique_ptr<WindowLayer> layer;
    engine::Runtime runtime;
    Viewport viewport;
};

TEST_F(SceneGuidesTest, F3SwitchesTheRecordedGuidesOnAndOff) {
    recordRedLine();
    EXPECT_EQ(redPixels(), 0) << "off at first";
    pressF3();
    EXPECT_GT(redPixels(), 100) << "the line crosses about half the view";
    // A held key's repeats leave the guides as they are.
    EXPECT_TRUE(offer(key(SDL_KEYDOWN, SDLK_F3, true)));
    EXPECT_GT(redPixels(), 100);
    pressF3();
    EXPECT_EQ(redPixels(), 0);
}

TEST_F(SceneGuidesTest, OnWithNothingRecordedDrawsNoGuide) {
    pressF3();
    EXPECT_EQ(redPixels(), 0);
    recordRedLine();
    runtime.frame();
    EXPECT_EQ(redPixels(), 0) << "a new frame starts with no guides";
}

TEST_F(SceneGuidesTest, OtherEventsPassOnToTheLayersBelow) {
    for (SDL_Keycode sym : {SDLK_F2, SDLK_F4, SDLK_h, SDLK_ESCAPE, SDLK_UP}) {
        EXPECT_FALSE(offer(key(SDL_KEYDOWN, sym))) << SDL_GetKeyName(sym);
        EXPECT_FALSE(offer(key(SDL_KEYUP, sym))) << SDL_GetKeyName(sym);
    }
    EXPECT_FALSE(offer(support::sdl::mouseButton(SDL_BUTTON_LEFT, true, 0, 0)));
    recordRedLine();
    EXPECT_EQ(redPixels(), 0) << "none of them switched the guides on";
}

}  // namespace
}  // namespace app
