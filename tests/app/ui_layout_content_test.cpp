// The committed scenes' screens as laid out on the canvas: every widget has a box inside the
// canvas, buttons a thumb can hit one at a time with their labels inside, readable text, and
// the on-screen driving controls' own areas where their widgets are drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/play/headless_play.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "game/register_types.h"
#include "kits/vehicle/hold_button.h"
#include "kits/vehicle/mobile_controls.h"
#include "kits/vehicle/steering_wheel_controls.h"

namespace app {
namespace {

// Loads committed scenes without running them and measures the boxes that canvasBox() gives for
// their objects, so the checks see the layout as the files set it. The fixture's SetUp builds a
// runtime and then a scene before each test; the tests walk that scene's objects, and the box
// helpers compare results with one shared tolerance. A derived fixture reuses the loading for the
// gameplay scene, where the driving controls' own number fields are held against the boxes of
// their widgets.
constexpr float kMinButtonHeight = 64;
constexpr float kMinFontSize = 18;
constexpr float kSlack = 0.01f;  // for boxes computed from float fields

struct SceneCase {
    // Picks the file when `file` is empty, is handed to the loader, and becomes the last part of
    // the test's name, so it must be unique in its instantiation and hold only letters, digits and
    // underscores.
    std::string name;
    // Empty: the scene directory; else a path from the source tree's root.
    std::string file;
};

// GoogleTest prints a parameter through this operator, found because it shares SceneCase's
// namespace; without it a failure would show the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const SceneCase& c) {
    return out << c.name;
}

// The macro's path must not end in a slash: parent_path() of "src/assets" is "src", but of
// "src/assets/" it is "src/assets".
std::filesystem::path sourceRoot() {
    return std::filesystem::path(OFFROAD_SOURCE_ASSETS).parent_path();
}

std::string show(const engine::UiBox& b) {
    return "(" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.width) +
           " x " + std::to_string(b.height) + ")";
}

// The slack widens `outer` on each side, so shared edges count as inside: against a right edge at
// 100, an inner one at 100.005 passes and one at 100.02 fails.
bool inside(const engine::UiBox& inner, const engine::UiBox& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// Here the slack works the other way: boxes must cut into each other by more than kSlack on both
// axes. With `a` spanning 0 to 100, a `b` starting at 100 only touches (100.01 < 100 is false),
// while one starting at 99 overlaps if their heights do too.
bool overlap(const engine::UiBox& a, const engine::UiBox& b) {
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width &&
           a.y + kSlack < b.y + b.height && b.y + kSlack < a.y + a.height;
}

bool near(const engine::UiBox& a, const engine::UiBox& b) {
    return std::abs(a.x - b.x) <= kSlack && std::abs(a.y - b.y) <= kSlack &&
           std::abs(a.width - b.width) <= kSlack && std::abs(a.height - b.height) <= kSlack;
}

// UIRect is left out on purpose of the list: a widget lacking one still counts, so the box test
// can report it, and a bare container with only a UIRect does not.
bool isWidget(const engine::GameObject& o) {
    return o.getComponent<engine::Text>() || o.getComponent<engine::Image>() ||
           o.getComponent<engine::Button>() || o.getComponent<engine::Slider>();
}

// Direct children only, in the transform's order, which the tap-through test needs to tell later
// siblings from earlier ones. The pointers are borrowed from the scene.
std::vector<const engine::GameObject*> childrenOf(const engine::GameObject& o) {
    std::vector<const engine::GameObject*> out;
    for (const engine::Transform* t : o.transform().children())
        out.push_back(&t->gameObject());
    return out;
}

// Relative luminance and contrast ratio as accessibility guidelines define them.
float luminance(engine::Color c) {
    // Turns a gamma-encoded channel into linear light, since the weights below apply only to
    // linear values: 0.5 becomes about 0.21.
    auto linear = [](float v) {
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    // The weights add up to 1, so black gives 0 and white gives 1. Alpha plays no part.
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// The order of the colours does not matter. Results run from 1 for equal luminance to 21 for black
// and white (1.05 / 0.05); the 0.05 also keeps black from dividing by zero.
float contrast(engine::Color a, engine::Color b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Each scene loaded once for all its cases; nothing in it runs.
class UiLayoutContent : public ::testing::TestWithParam<SceneCase> {
  protected:
    // Runs before the suite's first SetUp, so the types are registered before a scene is read. The
    // derived suite inherits it, so one process may call registerTypes() more than once.
    static void SetUpTestSuite() { game::registerTypes(); }

    void SetUp() override {
        runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeConfig{{sceneDirectory()}});
        const SceneCase& c = GetParam();
        const std::filesystem::path path =
            c.file.empty() ? runtime_->scenePath(c.name) : sourceRoot() / c.file;
        engine::SceneFileResult built = engine::loadSceneFile(*runtime_, path, c.name);
        // A fatal failure in SetUp keeps the test body from running, which is why the tests use
        // scene_ without a null check.
        ASSERT_TRUE(built.scene) << built.error;
        scene_ = std::move(built.scene);
    }

    // The screen's widgets; a text on a rendered object is a sign in the 3D view.
    [[nodiscard]] std::vector<const engine::GameObject*> widgets() const {
        std::vector<const engine::GameObject*> out;
        for (const auto& o : scene_->objects())
            if (isWidget(*o) && !o->getComponent<engine::Renderer>()) out.push_back(o.get());
        return out;
    }

    // Declared before scene_ because members are destroyed in reverse order: the scene built on
    // this runtime goes first.
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::Scene> scene_;
};

TEST_P(UiLayoutContent, EveryWidgetHasItsOwnBoxInsideTheCanvas) {
    const engine::UiBox canvas{0, 0, engine::kCanvasWidth, engine::kCanvasHeight};
    // Without this, a scene with no widgets would pass, as the loop would check nothing.
    ASSERT_FALSE(widgets().empty());
    for (const engine::GameObject* o : widgets()) {
        SCOPED_TRACE(o->path());
        EXPECT_NE(o->getComponent<engine::UIRect>(), nullptr) << "laid out nowhere";
        const engine::UiBox box = engine::canvasBox(*o);
        EXPECT_GT(box.width, 0);
        EXPECT_GT(box.height, 0);
        EXPECT_TRUE(inside(box, canvas)) << show(box);
    }
}

TEST_P(UiLayoutContent, TextIsReadableOnWhatItIsDrawnOver) {
    for (const engine::GameObject* o : widgets()) {
        const auto* text = o->getComponent<engine::Text>();
        if (!text) continue;
        SCOPED_TRACE(o->path() + " \"" + text->text + "\"");
        EXPECT_GE(text->fontSize, kMinFontSize);
        // The contrast below ignores alpha, so its result means something only for nearly opaque
        // text.
        EXPECT_GT(text->color.a, 0.9f);
        // The nearest image it lies on, its own or an enclosing one that is mostly opaque.
        for (const engine::Transform* t = &o->transform(); t; t = t->parent())
            if (const auto* image = t->gameObject().getComponent<engine::Image>();
                image && image->color.a >= 0.5f) {
                // Fainter images are passed over and the climb goes on to the parent; text with no
                // image of at least half opacity on the way up gets no contrast check. White text
                // passes on a luminance of 0.25 (1.05 / 0.30 = 3.5) and fails on 0.5 (1.05 / 0.55
                // = 1.9).
                EXPECT_GE(contrast(text->color, image->color), 3.0f) << t->gameObject().path();
                break;
            }
    }
}

TEST_P(UiLayoutContent, ButtonsAreThumbSizedWithTheirLabelInside) {
    for (const auto& o : scene_->objects()) {
        if (!o->getComponent<engine::Button>()) continue;
        SCOPED_TRACE(o->path());
        const engine::UiBox box = engine::canvasBox(*o);
        EXPECT_GE(box.height, kMinButtonHeight);
        EXPECT_GE(box.width, kMinButtonHeight);
        bool labelled = false;
        for (const engine::GameObject* child : childrenOf(*o))
            if (const auto* text = child->getComponent<engine::Text>()) {
                // One non-empty text among the direct children is enough, but every text child,
                // even an empty one, must fit the button.
                labelled = labelled || !text->text.empty();
                EXPECT_TRUE(inside(engine::canvasBox(*child), box)) << child->path();
            }
        // A clear face is a hidden hit area, which says nothing either.
        const auto* face = o->getComponent<engine::Image>();
        // Only an alpha of exactly 0 counts as hidden. A button without an Image is not hidden, so
        // it needs a label.
        const bool hidden = face && face->color.a == 0;
        // Equality checks both directions: a visible button must have a label and a hidden one
        // must not.
        EXPECT_EQ(labelled, !hidden) << (hidden ? "a hidden hit area with a label" : "no label");
    }
}

// The garage shows one of these two for the bus on show, so they share a place.
const std::set<std::string> kOneAtATime = {"BuyButton", "SelectButton"};

TEST_P(UiLayoutContent, SiblingButtonsDoNotOverlap) {
    for (const auto& parent : scene_->objects()) {
        // activeSelf() asks for the button's own flag, so buttons that are switched on inside a
        // switched-off panel are still compared with each other.
        std::vector<const engine::GameObject*> buttons;
        for (const engine::GameObject* child : childrenOf(*parent))
            if (child->getComponent<engine::Button>() && child->activeSelf())
                buttons.push_back(child);
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                // Both names must be in the set to skip the pair; BuyButton against any other
                // sibling is still checked.
                if (kOneAtATime.count(buttons[i]->name()) && kOneAtATime.count(buttons[j]->name()))
                    continue;
                EXPECT_FALSE(
                    overlap(engine::canvasBox(*buttons[i]), engine::canvasBox(*buttons[j])))
                    << buttons[i]->path() << " and " << buttons[j]->name();
            }
    }
}

// A highlight, badge or lock drawn over a button lets the tap through to it: an image inside a
// button, or a later sibling without buttons of its own that lies over one.
TEST_P(UiLayoutContent, WhatLiesOverAButtonLetsTheTapThrough) {
    auto letsThrough = [](const engine::GameObject& o) {
        const auto* image = o.getComponent<engine::Image>();
        return !image || !image->raycastTarget;
    };
    for (const auto& o : scene_->objects()) {
        if (!o->getComponent<engine::Button>()) continue;
        const engine::UiBox box = engine::canvasBox(*o);
        for (const engine::Transform* t : o->transform().children())
            for (const engine::Image* image :
                 t->gameObject().getComponentsInChildren<engine::Image>(true)) {
                SCOPED_TRACE(image->gameObject().path());
                // The search starts from the button's children, so the button's own face is not
                // asked to give up its taps.
                EXPECT_FALSE(image->raycastTarget);
                EXPECT_TRUE(inside(engine::canvasBox(image->gameObject()), box));
            }
        // A root has no parent to list siblings from.
        if (!o->transform().parent()) continue;
        const std::vector<const engine::GameObject*> siblings =
            childrenOf(o->transform().parent()->gameObject());
        // The button is in its own parent's list, so find() succeeds and the + 1 at most reaches
        // end().
        for (auto it = std::find(siblings.begin(), siblings.end(), o.get()) + 1;
             it != siblings.end(); ++it) {
            if ((*it)->getComponentsInChildren<engine::Button>(true).empty() &&
                overlap(engine::canvasBox(**it), box)) {
                EXPECT_TRUE(letsThrough(**it)) << (*it)->path() << " over " << o->path();
            }
        }
    }
}

TEST_P(UiLayoutContent, FullScreenPanelsCoverTheCanvas) {
    const engine::UiBox canvas{0, 0, engine::kCanvasWidth, engine::kCanvasHeight};
    for (const engine::GameObject* root : scene_->roots()) {
        if (root->name() != "Canvas") continue;
        for (const engine::GameObject* panel : childrenOf(*root)) {
            const auto* image = panel->getComponent<engine::Image>();
            // Any other direct child of the Canvas with an Image counts as a full-screen panel. A
            // small picture therefore belongs under a container without an Image, or it fails
            // here.
            if (!image || panel->getComponent<engine::Button>()) continue;
            SCOPED_TRACE(panel->path());
            EXPECT_TRUE(near(engine::canvasBox(*panel), canvas));
            EXPECT_GT(image->color.a, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, UiLayoutContent,
    ::testing::Values(SceneCase{kBootScene, ""}, SceneCase{kMenuScene, ""},
                      SceneCase{kGameplayScene, ""},
                      SceneCase{"MenuDailyReward", "tests/scenarios/scenes/MenuDailyReward.json"}),
    [](const ::testing::TestParamInfo<SceneCase>& info) { return info.param.name; });

// The driving controls test their own areas against the input's positions, which are canvas
// positions: each area must be where its widget is drawn, and where a thumb rests.
class DrivingControlsLayout : public UiLayoutContent {};

TEST_P(DrivingControlsLayout, EachControlsAreaIsItsWidgetsBox) {
    std::vector<const kits::HoldButton*> holds;
    std::vector<const kits::SteeringWheelControls*> wheels;
    for (const auto& o : scene_->objects()) {
        if (const auto* h = o->getComponent<kits::HoldButton>()) holds.push_back(h);
        if (const auto* w = o->getComponent<kits::SteeringWheelControls>()) wheels.push_back(w);
    }
    // Exact counts make a removed or added control fail here, and wheels[0] below relies on the
    // second one. Adding a control means changing these numbers.
    ASSERT_EQ(holds.size(), 4u);
    ASSERT_EQ(wheels.size(), 1u);
    for (const kits::HoldButton* h : holds) {
        SCOPED_TRACE(h->gameObject().path());
        const engine::UiBox box = engine::canvasBox(h->gameObject());
        EXPECT_TRUE(near(box, {h->x, h->y, h->width, h->height})) << show(box);
        EXPECT_GE(std::min(box.width, box.height), kMinButtonHeight);
    }
    const kits::SteeringWheelControls& wheel = *wheels[0];
    // The square around the wheel's circle: centre (200, 150) and radius 100 give (100, 50, 200 x
    // 200).
    const engine::UiBox disc{wheel.centerX - wheel.radius, wheel.centerY - wheel.radius,
                             2 * wheel.radius, 2 * wheel.radius};
    EXPECT_TRUE(near(engine::canvasBox(wheel.gameObject()), disc))
        << show(engine::canvasBox(wheel.gameObject()));
}

TEST_P(DrivingControlsLayout, ControlsSitUnderTheThumbsAndClearOfTheButtons) {
    const kits::ArrowControls* arrows = nullptr;
    const kits::SteeringWheelControls* wheel = nullptr;
    for (const auto& o : scene_->objects()) {
        if (const auto* a = o->getComponent<kits::ArrowControls>()) arrows = a;
        if (const auto* w = o->getComponent<kits::SteeringWheelControls>()) wheel = w;
    }
    ASSERT_NE(arrows, nullptr);
    ASSERT_NE(wheel, nullptr);
    const float half = engine::kCanvasWidth / 2;
    // An unset reference records a failure and yields an empty box, so the test goes on without
    // following a null. ASSERT_TRUE would not compile here, as it returns no value.
    auto boxOf = [](const engine::Ref<kits::HoldButton>& h) {
        EXPECT_TRUE(h);
        return h ? engine::canvasBox(h->gameObject()) : engine::UiBox{};
    };
    const engine::UiBox wheelBox = engine::canvasBox(wheel->gameObject());
    const std::vector<engine::UiBox> steering = {boxOf(arrows->leftButton),
                                                 boxOf(arrows->rightButton)};
    const std::vector<engine::UiBox> pedals = {boxOf(arrows->accelerateButton),
                                               boxOf(arrows->brakeButton)};
    // Both schemes must refer to the same accelerate button, so checking the arrows' pedals covers
    // the wheel's accelerator too.
    EXPECT_EQ(wheel->accelerateButton.get(), arrows->accelerateButton.get());
    for (const engine::UiBox& b : steering)
        EXPECT_LT(b.x + b.width, half) << show(b);
    for (const engine::UiBox& b : pedals)
        EXPECT_GT(b.x, half) << show(b);
    EXPECT_LT(wheelBox.x + wheelBox.width, half);
    // y grows upwards from the bottom edge, so each control's lower edge must lie in the bottom
    // quarter of the canvas.
    for (const engine::UiBox& b : {steering[0], steering[1], pedals[0], pedals[1], wheelBox})
        EXPECT_LT(b.y, engine::kCanvasHeight / 4) << "far from the bottom edge: " << show(b);

    // Every control (the wheel stands in the arrows' place: one scheme drives at a time) is
    // clear of the other controls and of every button that is up while driving.
    std::vector<engine::UiBox> clear = {steering[0], steering[1], pedals[0], pedals[1]};
    const engine::GameObject* hud = scene_->find("/Canvas/HUD");
    ASSERT_NE(hud, nullptr);
    // These go after the four controls, keeping the controls at indices 0 to 3. A control that
    // also had a Button under the HUD would be listed twice and overlap itself.
    for (const engine::Button* b : hud->getComponentsInChildren<engine::Button>(true))
        clear.push_back(engine::canvasBox(b->gameObject()));
    for (size_t i = 0; i < clear.size(); ++i)
        for (size_t j = i + 1; j < clear.size(); ++j)
            EXPECT_FALSE(overlap(clear[i], clear[j])) << show(clear[i]) << show(clear[j]);
    // Starts at 2 to skip the arrows at 0 and 1, whose place the wheel may share; the pedals and
    // HUD buttons remain.
    for (size_t i = 2; i < clear.size(); ++i)
        EXPECT_FALSE(overlap(wheelBox, clear[i])) << show(clear[i]);
}

// Tests defined on the base fixture belong to its own suite and are not repeated here; only the
// two DrivingControlsLayout tests run.
INSTANTIATE_TEST_SUITE_P(Gameplay, DrivingControlsLayout,
                         ::testing::Values(SceneCase{kGameplayScene, ""}),
                         [](const ::testing::TestParamInfo<SceneCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace app
