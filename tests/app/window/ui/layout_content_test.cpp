// The committed scenes' screens as laid out on the canvas of a wide phone, the reference screen
// and a 4:3 tablet: every widget has a box inside the canvas, buttons a thumb can hit one at a
// time with their labels inside, readable text, nothing a player reads or presses under a
// banner, and the on-screen driving controls' own areas where their widgets are drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/play/headless_play.h"
#include "app/window/ui/ads_overlay.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "game/ads/tulvane_ads_manager.h"
#include "game/register_types.h"
#include "kits/vehicle/hold_button.h"
#include "kits/vehicle/mobile_controls.h"
#include "kits/vehicle/steering_wheel_controls.h"

namespace app {
namespace {

constexpr float kMinButtonHeight = 64;
constexpr float kMinFontSize = 18;
constexpr float kSlack = 0.01f;  // for boxes computed from float fields

struct SceneCase {
    std::string name;
    // Empty: the scene directory; else a path from the source tree's root.
    std::string file;
    engine::ScreenSize screen{1280, 720};
};

std::ostream& operator<<(std::ostream& out, const SceneCase& c) {
    return out << c.name << " at " << c.screen.width << " x " << c.screen.height;
}

// A 19.5:9 phone held sideways, the reference screen and a 4:3 tablet.
const engine::ScreenSize kScreens[] = {{2340, 1080}, {1280, 720}, {1024, 768}};

std::vector<SceneCase> atEveryScreen(const std::vector<SceneCase>& scenes) {
    std::vector<SceneCase> out;
    for (const SceneCase& c : scenes)
        for (const engine::ScreenSize& screen : kScreens)
            out.push_back({c.name, c.file, screen});
    return out;
}

std::string caseName(const ::testing::TestParamInfo<SceneCase>& info) {
    return info.param.name + "_" + std::to_string(info.param.screen.width) + "x" +
           std::to_string(info.param.screen.height);
}

std::filesystem::path sourceRoot() {
    return std::filesystem::path(OFFROAD_SOURCE_ASSETS).parent_path();
}

std::string show(const engine::UiBox& b) {
    return "(" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.width) +
           " x " + std::to_string(b.height) + ")";
}

bool inside(const engine::UiBox& inner, const engine::UiBox& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

bool overlap(const engine::UiBox& a, const engine::UiBox& b) {
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width &&
           a.y + kSlack < b.y + b.height && b.y + kSlack < a.y + a.height;
}

bool near(const engine::UiBox& a, const engine::UiBox& b) {
    return std::abs(a.x - b.x) <= kSlack && std::abs(a.y - b.y) <= kSlack &&
           std::abs(a.width - b.width) <= kSlack && std::abs(a.height - b.height) <= kSlack;
}

bool isWidget(const engine::GameObject& o) {
    return o.getComponent<engine::Text>() || o.getComponent<engine::Image>() ||
           o.getComponent<engine::Button>() || o.getComponent<engine::Slider>();
}

std::vector<const engine::GameObject*> childrenOf(const engine::GameObject& o) {
    std::vector<const engine::GameObject*> out;
    for (const engine::Transform* t : o.transform().children())
        out.push_back(&t->gameObject());
    return out;
}

// Relative luminance and contrast ratio as accessibility guidelines define them.
float luminance(engine::Color c) {
    auto linear = [](float v) {
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float contrast(engine::Color a, engine::Color b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Each scene loaded once for all its cases; nothing in it runs.
class UiLayoutContent : public ::testing::TestWithParam<SceneCase> {
  protected:
    static void SetUpTestSuite() { game::registerTypes(); }

    void SetUp() override {
        runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeConfig{{sceneDirectory()}});
        const SceneCase& c = GetParam();
        runtime_->platform().setScreen(c.screen);
        const std::filesystem::path path =
            c.file.empty() ? runtime_->scenePath(c.name) : sourceRoot() / c.file;
        engine::SceneFileResult built = engine::loadSceneFile(*runtime_, path, c.name);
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

    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::Scene> scene_;
};

TEST_P(UiLayoutContent, EveryWidgetHasItsOwnBoxInsideTheCanvas) {
    const engine::UiBox canvas = engine::canvasOf(*runtime_);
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
        EXPECT_GT(text->color.a, 0.9f);
        // The nearest image it lies on, its own or an enclosing one that is mostly opaque.
        for (const engine::Transform* t = &o->transform(); t; t = t->parent())
            if (const auto* image = t->gameObject().getComponent<engine::Image>();
                image && image->color.a >= 0.5f) {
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
                labelled = labelled || !text->text.empty();
                EXPECT_TRUE(inside(engine::canvasBox(*child), box)) << child->path();
            }
        // A clear face is a hidden hit area, which says nothing either.
        const auto* face = o->getComponent<engine::Image>();
        const bool hidden = face && face->color.a == 0;
        EXPECT_EQ(labelled, !hidden) << (hidden ? "a hidden hit area with a label" : "no label");
    }
}

// The garage shows one of these two for the bus on show, so they share a place.
const std::set<std::string> kOneAtATime = {"BuyButton", "SelectButton"};

TEST_P(UiLayoutContent, SiblingButtonsDoNotOverlap) {
    for (const auto& parent : scene_->objects()) {
        std::vector<const engine::GameObject*> buttons;
        for (const engine::GameObject* child : childrenOf(*parent))
            if (child->getComponent<engine::Button>() && child->activeSelf())
                buttons.push_back(child);
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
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
                EXPECT_FALSE(image->raycastTarget);
                EXPECT_TRUE(inside(engine::canvasBox(image->gameObject()), box));
            }
        if (!o->transform().parent()) continue;
        const std::vector<const engine::GameObject*> siblings =
            childrenOf(o->transform().parent()->gameObject());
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
    const engine::UiBox canvas = engine::canvasOf(*runtime_);
    for (const engine::GameObject* root : scene_->roots()) {
        if (root->name() != "Canvas") continue;
        for (const engine::GameObject* panel : childrenOf(*root)) {
            const auto* image = panel->getComponent<engine::Image>();
            if (!image || panel->getComponent<engine::Button>()) continue;
            SCOPED_TRACE(panel->path());
            EXPECT_TRUE(near(engine::canvasBox(*panel), canvas));
            EXPECT_GT(image->color.a, 0);
        }
    }
}

// What a player presses, drags, holds or reads: buttons, sliders, the driving controls and
// every text on the screen.
std::string_view kindOfControl(const engine::GameObject& o) {
    if (o.getComponent<engine::Renderer>()) return {};
    if (o.getComponent<engine::Button>()) return "button";
    if (o.getComponent<engine::Slider>()) return "slider";
    if (o.getComponent<kits::HoldButton>() || o.getComponent<kits::SteeringWheelControls>())
        return "driving control";
    if (o.getComponent<engine::Text>()) return "text";
    return {};
}

// Every object of the scene, shown or not, so every state of every panel (the menu, settings,
// garage, level list, daily reward and its pop-up, driving in each scheme, pause, complete,
// fail, skip and the reward pop-ups) is among them: each banner slot can be up over any of
// them, so none of them may lie under any slot's banner.
TEST_P(UiLayoutContent, NoControlOrTextLiesUnderABanner) {
    const engine::UiBox canvas = engine::canvasOf(*runtime_);
    for (const auto& placement : game::TulvaneAdsManager::bannerPlacements()) {
        const engine::UiBox banner =
            AdsOverlay::bannerBox(placement.size, placement.position, canvas);
        for (const auto& o : scene_->objects()) {
            const std::string_view kind = kindOfControl(*o);
            if (kind.empty()) continue;
            const engine::UiBox box = engine::canvasBox(*o);
            EXPECT_FALSE(overlap(box, banner))
                << o->path() << " (" << kind << " " << show(box) << ") overlaps " << placement.slot
                << " " << show(banner);
        }
    }
}

// A screen: a panel that covers the canvas. What it shows when it opens (its widgets whose own
// flags are on up to it, not those of the panels it holds) lie apart from each other: the
// buttons, sliders and texts, a button's own label counted as the button.
TEST_P(UiLayoutContent, WhatAScreenShowsDoesNotOverlap) {
    const engine::UiBox canvas = engine::canvasOf(*runtime_);
    auto isScreen = [&canvas](const engine::GameObject& o) {
        return o.getComponent<engine::Image>() && near(engine::canvasBox(o), canvas);
    };
    for (const auto& screen : scene_->objects()) {
        if (!isScreen(*screen)) continue;
        std::vector<const engine::GameObject*> shown;
        std::vector<const engine::GameObject*> todo = childrenOf(*screen);
        while (!todo.empty()) {
            const engine::GameObject* o = todo.back();
            todo.pop_back();
            if (!o->activeSelf() || isScreen(*o)) continue;
            const bool control =
                o->getComponent<engine::Button>() || o->getComponent<engine::Slider>();
            if (control ||
                (o->getComponent<engine::Text>() && !o->getComponent<engine::Renderer>()))
                shown.push_back(o);
            if (control) continue;
            for (const engine::GameObject* child : childrenOf(*o))
                todo.push_back(child);
        }
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                if (kOneAtATime.count(shown[i]->name()) && kOneAtATime.count(shown[j]->name()))
                    continue;
                EXPECT_FALSE(overlap(engine::canvasBox(*shown[i]), engine::canvasBox(*shown[j])))
                    << shown[i]->path() << show(engine::canvasBox(*shown[i])) << " and "
                    << shown[j]->path() << show(engine::canvasBox(*shown[j]));
            }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, UiLayoutContent,
    ::testing::ValuesIn(atEveryScreen(
        {SceneCase{kBootScene, ""}, SceneCase{kMenuScene, ""}, SceneCase{kGameplayScene, ""},
         SceneCase{"MenuDailyReward", "tests/scenarios/scenes/MenuDailyReward.json"}})),
    caseName);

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
    ASSERT_EQ(holds.size(), 4u);
    ASSERT_EQ(wheels.size(), 1u);
    // The fields give the areas on the reference canvas; on any screen the areas follow the
    // widgets' boxes.
    const bool reference = GetParam().screen == engine::ScreenSize{};
    for (const kits::HoldButton* h : holds) {
        SCOPED_TRACE(h->gameObject().path());
        const engine::UiBox box = engine::canvasBox(h->gameObject());
        EXPECT_TRUE(near(h->area(), box)) << show(box);
        if (reference) {
            EXPECT_TRUE(near(box, {h->x, h->y, h->width, h->height})) << show(box);
        }
        EXPECT_GE(std::min(box.width, box.height), kMinButtonHeight);
    }
    const kits::SteeringWheelControls& wheel = *wheels[0];
    const engine::UiBox box = engine::canvasBox(wheel.gameObject());
    const engine::UiBox disc{wheel.centre().x - wheel.radius, wheel.centre().y - wheel.radius,
                             2 * wheel.radius, 2 * wheel.radius};
    EXPECT_TRUE(near(box, disc)) << show(box);
    if (reference) {
        EXPECT_TRUE(near(box, {wheel.centerX - wheel.radius, wheel.centerY - wheel.radius,
                               2 * wheel.radius, 2 * wheel.radius}))
            << show(box);
    }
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
    const engine::UiBox canvas = engine::canvasOf(*runtime_);
    const float half = canvas.width / 2;
    auto boxOf = [](const engine::Ref<kits::HoldButton>& h) {
        EXPECT_TRUE(h);
        return h ? engine::canvasBox(h->gameObject()) : engine::UiBox{};
    };
    const engine::UiBox wheelBox = engine::canvasBox(wheel->gameObject());
    const std::vector<engine::UiBox> steering = {boxOf(arrows->leftButton),
                                                 boxOf(arrows->rightButton)};
    const std::vector<engine::UiBox> pedals = {boxOf(arrows->accelerateButton),
                                               boxOf(arrows->brakeButton)};
    EXPECT_EQ(wheel->accelerateButton.get(), arrows->accelerateButton.get());
    for (const engine::UiBox& b : steering)
        EXPECT_LT(b.x + b.width, half) << show(b);
    for (const engine::UiBox& b : pedals)
        EXPECT_GT(b.x, half) << show(b);
    EXPECT_LT(wheelBox.x + wheelBox.width, half);
    for (const engine::UiBox& b : {steering[0], steering[1], pedals[0], pedals[1], wheelBox})
        EXPECT_LT(b.y, canvas.height * 0.45f) << "far from the bottom edge: " << show(b);

    // Every control (the wheel stands in the arrows' place: one scheme drives at a time) is
    // clear of the other controls and of every button that is up while driving.
    // The HUD's numbers and captions too, each apart from the rest; the test drive's way home
    // takes the place of the level's title, which it hides.
    std::vector<engine::UiBox> clear = {steering[0], steering[1], pedals[0], pedals[1]};
    std::vector<std::string> names = {"Left", "Right", "Accelerate", "Brake"};
    const engine::GameObject* hud = scene_->find("/Canvas/HUD");
    ASSERT_NE(hud, nullptr);
    for (const engine::Button* b : hud->getComponentsInChildren<engine::Button>(true)) {
        clear.push_back(engine::canvasBox(b->gameObject()));
        names.push_back(b->gameObject().name());
    }
    for (const engine::Text* t : hud->getComponentsInChildren<engine::Text>(true)) {
        const engine::Transform* parent = t->gameObject().transform().parent();
        if (parent && parent->gameObject().getComponent<engine::Button>()) continue;
        clear.push_back(engine::canvasBox(t->gameObject()));
        names.push_back(t->gameObject().name());
    }
    const std::set<std::string> oneAtATime = {"LevelTitle", "TestDriveHomeButton"};
    for (size_t i = 0; i < clear.size(); ++i)
        for (size_t j = i + 1; j < clear.size(); ++j) {
            if (oneAtATime.count(names[i]) && oneAtATime.count(names[j])) continue;
            EXPECT_FALSE(overlap(clear[i], clear[j]))
                << names[i] << show(clear[i]) << " and " << names[j] << show(clear[j]);
        }
    for (size_t i = 2; i < clear.size(); ++i)
        EXPECT_FALSE(overlap(wheelBox, clear[i])) << names[i] << show(clear[i]);
}

INSTANTIATE_TEST_SUITE_P(Gameplay, DrivingControlsLayout,
                         ::testing::ValuesIn(atEveryScreen({SceneCase{kGameplayScene, ""}})),
                         caseName);

}  // namespace
}  // namespace app
