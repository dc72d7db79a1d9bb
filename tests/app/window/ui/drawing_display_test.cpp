// The UI layer's drawing in a real window: an image's colour fills its box on screen and a
// label's text is drawn inside its own box. Needs a display (Xvfb will do).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/window/window_session.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "kits/register_kits.h"

namespace app {
namespace {

struct Pixel {
    int r, g, b;
};

Pixel pixelAt(const FrameImage& image, float x, float y) {
    const size_t at = (size_t(y) * size_t(image.width) + size_t(x)) * 3;
    return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

void place(engine::GameObject& object, engine::UiBox box) {
    engine::UIRect& r = object.addComponent<engine::UIRect>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = {box.x, box.y};
    r.sizeDelta = {box.width, box.height};
}

// A real window, and a runtime whose widgets it draws.
class UiDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display";
        engine::log().setEcho(false);
        kits::registerTypes();
        const std::string error = WindowSession::open({1280, 720, false, false}, session);
        if (!error.empty()) GTEST_SKIP() << error;
    }
    void TearDown() override { engine::log().setEcho(true); }

    // The frame as drawn, read back; the canvas point's pixel through `at`.
    [[nodiscard]] FrameImage drawn(double step = 1.0 / 60) {
        runtime.frame(step);
        session->draw(runtime);
        return session->window().readBackBuffer();
    }
    [[nodiscard]] Pixel at(const FrameImage& frame, engine::Vec2 canvas) const {
        const engine::Vec2 w = session->viewport().toWindow(canvas);
        return pixelAt(frame, w.x, w.y);
    }

    // A red image and a white label of 60 pixels, each in its own box.
    engine::Image& redImage(engine::UiBox box) {
        engine::GameObject& panel = runtime.createObject("Panel");
        place(panel, box);
        engine::Image& image = panel.addComponent<engine::Image>();
        image.color = {1, 0, 0, 1};
        return image;
    }
    // A fade panel over `box`, as the scenes have one: its animator's "FadeIn" darkens the
    // see-through black shade under it over 0.3 s of real time.
    engine::GameObject& fadePanel(engine::UiBox box, bool fadeIn) {
        engine::GameObject& panel = runtime.createObject("FadePanel");
        place(panel, box);
        auto& animator = panel.addComponent<engine::Animator>();
        animator.unscaledTime = true;
        animator.addParameter("FadeIn", engine::AnimatorParameter::makeBool(fadeIn));
        engine::GameObject& shade = runtime.createObject("Shade", &panel.transform());
        place(shade, {0, 0, box.width, box.height});
        engine::Image& image = shade.addComponent<engine::Image>();
        image.color = {0, 0, 0, 0};
        image.raycastTarget = false;
        image.setTints({{"FadeIn", 1, 0.3f}});
        return panel;
    }
    engine::Text& whiteLabel(engine::UiBox box, const char* words) {
        engine::GameObject& label = runtime.createObject("Label");
        place(label, box);
        engine::Text& text = label.addComponent<engine::Text>();
        text.text = words;
        text.fontSize = 60;
        text.color = engine::Color::white();
        return text;
    }

    std::unique_ptr<WindowSession> session;
    engine::Runtime runtime;
};

TEST_F(UiDrawing, AnImageFillsItsBoxInItsColourAndALabelIsDrawnInsideItsBox) {
    const engine::UiBox imageBox{100, 100, 300, 200};
    redImage(imageBox).fillAmount = 0.5f;
    const engine::UiBox labelBox{600, 400, 400, 100};
    whiteLabel(labelBox, "HELLO");
    runtime.frame();

    session->draw(runtime);
    const FrameImage frame = session->window().readBackBuffer();
    engine::log().setEcho(true);
    ASSERT_GT(frame.width, 0);
    const Viewport view = session->viewport();

    auto windowPixel = [&](engine::Vec2 canvas) {
        const engine::Vec2 w = view.toWindow(canvas);
        return pixelAt(frame, w.x, w.y);
    };
    const Pixel filled = windowPixel({imageBox.x + imageBox.width * 0.25f, imageBox.y + 100});
    EXPECT_GT(filled.r, 240);
    EXPECT_LT(filled.g, 15);
    EXPECT_LT(filled.b, 15);
    const Pixel unfilled = windowPixel({imageBox.x + imageBox.width * 0.75f, imageBox.y + 100});
    EXPECT_LT(unfilled.r, 15) << "filled from the left up to its fill amount only";

    // Lit pixels of the label: inside its box, none outside it.
    int inside = 0, outside = 0;
    for (float y = labelBox.y - 40; y < labelBox.y + labelBox.height + 40; y += 2)
        for (float x = labelBox.x - 40; x < labelBox.x + labelBox.width + 40; x += 2) {
            if (windowPixel({x, y}).g < 128) continue;
            (labelBox.contains({x, y}) ? inside : outside)++;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

// A widget component switched off is not drawn, though its object stays active: a disabled
// countdown label or lock image leaves the screen as it would be without it.
TEST_F(UiDrawing, DisabledImagesAndLabelsAreNotDrawn) {
    const engine::UiBox box{100, 100, 400, 200};
    redImage(box).setEnabled(false);
    whiteLabel(box, "LOCKED").setEnabled(false);

    const FrameImage frame = drawn();
    ASSERT_GT(frame.width, 0);
    int lit = 0;
    for (float y = box.y; y < box.y + box.height; y += 2)
        for (float x = box.x; x < box.x + box.width; x += 2) {
            const Pixel p = at(frame, {x, y});
            if (p.r > 128 || p.g > 128) ++lit;
        }
    EXPECT_EQ(lit, 0);
}

// A scene loaded after its loading screen darkened the screen opens clear: the new fade panel's
// shade starts from its own flag, whatever panel was freed where it was made.
TEST_F(UiDrawing, AFadePanelMadeWhereADarkenedOneWasFreedOpensClear) {
    const engine::UiBox box{100, 100, 400, 200};
    redImage(box);
    const engine::Vec2 middle{box.x + box.width / 2, box.y + box.height / 2};
    for (int trial = 0; trial < 20; ++trial) {
        engine::GameObject& old = fadePanel(box, true);
        (void)drawn();
        const FrameImage frame = drawn(1.0 / 3);
        ASSERT_GT(frame.width, 0);
        EXPECT_LT(at(frame, middle).r, 15) << "trial " << trial << ": the old panel is black";
        runtime.destroy(old);
        runtime.frame();
        engine::GameObject& fresh = fadePanel(box, false);
        EXPECT_GT(at(drawn(), middle).r, 240) << "trial " << trial << ": the new panel is clear";
        runtime.destroy(fresh);
        runtime.frame();
    }
}

}  // namespace
}  // namespace app
