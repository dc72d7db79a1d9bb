// The 3D view drawn into a hidden window, read back by pixel. Needs a display (run under
// xvfb-run -a); without one each test is skipped with the reason.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/window/gl_window.h"
#include "app/window/scene3d/gl_scene.h"
#include "engine/core/runtime.h"
#include "game/register_types.h"
#include "window/window_fixture.h"

namespace app {
namespace {

using engine::Vec3;

using test::Rgb;

class GlSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game::registerTypes();
        engine::log().setEcho(false);
        if (std::string error = test::openTestGlWindow(window); !error.empty())
            GTEST_SKIP() << error;
        ASSERT_EQ(GlScene::create(scene), "");
        engine::GameObject& eye = runtime.createObject("Eye");
        camera = &eye.addComponent<engine::Camera>();
        camera->farClipPlane = 200;
    }

    engine::Renderer& box(Vec3 at, float size, engine::Color color) {
        engine::GameObject& o = runtime.createObject("Box");
        o.transform().setPosition(at);
        auto& r = o.addComponent<engine::Renderer>();
        r.mesh = engine::MeshKind::Box;
        r.meshSize = {size, size, size};
        r.setColor(color);
        return r;
    }

    // The pixel at the middle of the drawn picture.
    Rgb centre() {
        contents.refresh(runtime);
        const int w = window->drawableWidth(), h = window->drawableHeight();
        list.collect(contents, CameraView::through(*camera, float(w) / float(h)));
        scene->draw(list, CameraView::through(*camera, float(w) / float(h)), w, h);
        const FrameImage image = window->readBackBuffer();
        const size_t at =
            (size_t(image.height / 2) * size_t(image.width) + size_t(image.width / 2)) * 3;
        return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
    }

    static double fromSky(Rgb p) {
        const double r = p.r - kSkyColor[0] * 255, g = p.g - kSkyColor[1] * 255,
                     b = p.b - kSkyColor[2] * 255;
        return std::sqrt(r * r + g * g + b * b);
    }

    std::unique_ptr<GlWindow> window;  // declared first: the GL objects go before the context
    std::unique_ptr<GlScene> scene;
    engine::Runtime runtime;
    engine::Camera* camera = nullptr;
    SceneContents contents;
    DrawList list;
};

TEST_F(GlSceneTest, ARedBoxAheadIsRedAtTheCentre) {
    box({0, 0, 10}, 2, {1, 0, 0, 1});
    const Rgb p = centre();
    EXPECT_GT(p.r, 80);
    EXPECT_LT(p.g, p.r / 3);
    EXPECT_LT(p.b, p.r / 3);
}

TEST_F(GlSceneTest, NothingDrawnLeavesTheSky) {
    const Rgb p = centre();
    EXPECT_LT(fromSky(p), 3.0);
}

TEST_F(GlSceneTest, ABoxBeyondItsLayersCullDistanceIsNotDrawn) {
    std::array<float, 32> cull{};
    cull[8] = 5;
    camera->setLayerCullDistances(cull);
    engine::Renderer& r = box({0, 0, 10}, 2, {1, 0, 0, 1});
    r.gameObject().setLayer(8);
    EXPECT_LT(fromSky(centre()), 3.0);
    cull[8] = 20;
    camera->setLayerCullDistances(cull);
    EXPECT_GT(fromSky(centre()), 50.0);
}

TEST_F(GlSceneTest, FogTurnsAFarBoxTowardTheSky) {
    // The same dark box, near and far, filling the same angle of the view.
    engine::Renderer& near = box({0, 0, 10}, 2, {0.2f, 0.2f, 0.2f, 1});
    const double nearFromSky = fromSky(centre());
    near.gameObject().transform().setPosition({0, 0, 170});
    near.meshSize = {34, 34, 34};
    const double farFromSky = fromSky(centre());
    EXPECT_GT(farFromSky, 1.0) << "still drawn";
    EXPECT_LT(farFromSky, nearFromSky * 0.6);
}

TEST_F(GlSceneTest, ARoadsTextureOffsetMovesItsMarkings) {
    // Looking straight down at the middle of a road, 1.6 m into its 8 m tile: its centre dash is
    // under the eye until the offset moves the markings half a tile on.
    camera->transform().setPosition({0, 3, 1.6f});
    camera->transform().setRotation(engine::fromEuler({90, 0, 0}));
    engine::Renderer& road = box({0, 0, 0}, 1, {0.4f, 0.4f, 0.4f, 1});
    road.mesh = engine::MeshKind::Road;
    road.meshSize = {7, 1, 40};
    const Rgb dash = centre();
    road.setTextureOffset("_MainTex", {0, 0.5f});
    const Rgb plain = centre();
    EXPECT_GT(dash.r, 180) << "the painted line";
    EXPECT_LT(plain.r, dash.r - 60) << "the bare road";
}

}  // namespace
}  // namespace app
