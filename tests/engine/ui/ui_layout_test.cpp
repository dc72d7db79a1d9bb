// Where UI widgets land on the canvas, their drawing order and which one a pointer reaches.

#include "engine/ui/ui_layout.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "runtime_fixture.h"

namespace engine::test {
namespace {

// Checks how UIRect fields turn into boxes on the canvas, and how those boxes are used to find the
// widget under a pointer. canvasBox() places an object inside its parent's box, up to a root that
// fills the canvas, whose shape canvasFor() takes from the screen. collectUi() then lists the
// widgets in drawing order and itemAt() picks from that list. Boxes are x, y, width and height,
// with y growing upwards from the lower left corner.
struct RectFields {
    Vec2 anchorMin, anchorMax, pivot, position, size;
};

void give(GameObject& object, const RectFields& fields) {
    UIRect& r = object.addComponent<UIRect>();
    r.anchorMin = fields.anchorMin;
    r.anchorMax = fields.anchorMax;
    r.pivot = fields.pivot;
    r.anchoredPosition = fields.position;
    r.sizeDelta = fields.size;
}

// One placement: the child's rect and the box it must get. The text is shown when the comparison
// fails.
struct PlaceCase {
    const char* what;
    RectFields rect;
    UiBox expected;  // inside a parent box at (100, 50), 400 x 200
};

class Placement : public RuntimeTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Placement, FollowsAnchorsPivotAndSize) {
    GameObject& parent = runtime.createObject("Panel");
    UIRect& frame = parent.addComponent<UIRect>();
    // With anchors and pivot all at the lower left corner, the position and size are the box
    // itself, which gives the parent the round numbers the cases count on.
    frame.anchorMin = frame.anchorMax = {0, 0};
    frame.pivot = {0, 0};
    frame.anchoredPosition = {100, 50};
    frame.sizeDelta = {400, 200};
    GameObject& child = runtime.createObject("Child", &parent.transform());
    give(child, GetParam().rect);
    EXPECT_EQ(canvasBox(child), GetParam().expected) << GetParam().what;
}

RectFields rect(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    return {anchorMin, anchorMax, pivot, position, size};
}

// The size is the part of the parent the anchors span plus sizeDelta; the pivot then sits at the
// anchor point plus the position. For the top-right case the anchor is (500, 250), the offset
// moves the pivot to (495, 245), and taking off 50 x 30 gives (445, 215). With the inset, 400 - 20
// leaves 380, and the centred pivot splits the 20 evenly, so x is 110. Tests are named by index
// because the descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(PlaceCase{"centred fixed size",
                                rect({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {}, {40, 20}),
                                {280, 140, 40, 20}},
                      PlaceCase{"fills the parent",
                                rect({0, 0}, {1, 1}, {.5f, .5f}, {}, {}),
                                {100, 50, 400, 200}},
                      PlaceCase{"filled with a 10 px inset",
                                rect({0, 0}, {1, 1}, {.5f, .5f}, {}, {-20, -20}),
                                {110, 60, 380, 180}},
                      PlaceCase{"top-right corner, pivot at its own top right",
                                rect({1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 30}),
                                {445, 215, 50, 30}},
                      PlaceCase{"a bottom strip",
                                rect({0, 0}, {1, 0}, {.5f, 0}, {0, 10}, {0, 40}),
                                {100, 60, 400, 40}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(RuntimeTest, AnObjectWithoutARectFillsItsParentAndARootTheCanvas) {
    GameObject& root = runtime.createObject("Canvas");
    EXPECT_EQ(canvasBox(root), (UiBox{0, 0, kCanvasWidth, kCanvasHeight}));
    GameObject& panel = runtime.createObject("Panel", &root.transform());
    give(panel, rect({0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}));
    GameObject& label = runtime.createObject("Label", &panel.transform());
    // The label has no UIRect and takes the panel's box unchanged, not the canvas.
    EXPECT_EQ(canvasBox(label), (UiBox{10, 20, 30, 40}));
}

TEST(CanvasShape, TheCanvasTakesTheScreensShape) {
    // In these cases the canvas is 720 high and as wide as the shape asks: 2340 x 720 / 1080 =
    // 1560. Upright, that would be about 332 wide, so the width is held at 960 and the height
    // grows instead: 960 x 2340 / 1080 = 2080.
    const struct {
        ScreenSize screen;
        UiBox canvas;
    } cases[] = {
        {{1280, 720}, {0, 0, 1280, 720}},   // the reference
        {{2340, 1080}, {0, 0, 1560, 720}},  // a 19.5:9 phone
        {{1024, 768}, {0, 0, 960, 720}},    // a 4:3 tablet
        {{1080, 2340}, {0, 0, 960, 2080}},  // a phone held upright: 960 wide, taller
        {{3840, 2160}, {0, 0, 1280, 720}},  // the shape, not the size, decides
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.width) + " x " + std::to_string(c.screen.height));
        EXPECT_EQ(canvasFor(c.screen), c.canvas);
    }
}

TEST_F(RuntimeTest, ARootFillsTheCanvasOfTheRuntimesScreenAndAnchorsFollowItsEdges) {
    runtime.platform().setScreen({2340, 1080});
    GameObject& root = runtime.createObject("Canvas");
    EXPECT_EQ(canvasBox(root), (UiBox{0, 0, 1560, 720}));
    GameObject& corner = runtime.createObject("Pause", &root.transform());
    give(corner, rect({1, 1}, {1, 1}, {1, 1}, {-24, -58}, {96, 72}));
    // The negative offsets pull the box inwards from the top right corner, giving (1440, 590). It
    // follows the wider canvas because its anchors are fractions of the parent, not pixels.
    EXPECT_EQ(canvasBox(corner), (UiBox{1560 - 24 - 96, 720 - 58 - 72, 96, 72}));
    runtime.platform().setScreen({0, 0});
    EXPECT_EQ(runtime.platform().screen(), (ScreenSize{2340, 1080})) << "no area: kept";
}

class PointerTest : public RuntimeTest {
  protected:
    // The box is relative to the parent's lower left corner, so a child at (0, 0) with the
    // parent's size covers it exactly.
    GameObject& widget(const char* name, Transform* parent, UiBox box) {
        GameObject& o = runtime.createObject(name, parent);
        give(o, rect({0, 0}, {0, 0}, {0, 0}, {box.x, box.y}, {box.width, box.height}));
        return o;
    }
};

TEST_F(PointerTest, TheTopmostPointerTargetTakesThePointer) {
    GameObject& canvas = runtime.createObject("Canvas");
    GameObject& button = widget("Play", &canvas.transform(), {100, 100, 200, 80});
    button.addComponent<Image>();
    button.addComponent<Button>();
    GameObject& label = widget("Label", &button.transform(), {0, 0, 200, 80});
    label.addComponent<Text>();
    GameObject& badge = widget("Badge", &canvas.transform(), {250, 150, 100, 100});
    // An Image takes the pointer unless told otherwise, as the panel below does without setting
    // anything.
    badge.addComponent<Image>().raycastTarget = false;

    std::vector<UiItem> items = collectUi(runtime);
    // Stops here on a wrong count, before the list is indexed.
    ASSERT_EQ(items.size(), 3u);  // the canvas holds no widget of its own
    EXPECT_EQ(items[0].object, &button);
    EXPECT_EQ(items[1].object, &label);
    EXPECT_EQ(items[2].object, &badge);

    // The badge is drawn on top but lets the pointer through; the label is no target.
    const UiItem* hit = itemAt(items, {260, 160});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->object, &button);
    // This point lies inside the badge but outside the button, so no target is left.
    EXPECT_EQ(itemAt(items, {320, 220}), nullptr);

    // A full-screen panel opened later covers the button.
    GameObject& panel = runtime.createObject("Pause", &canvas.transform());
    // The panel has no UIRect and so fills the canvas; as the canvas's newest child it is drawn
    // last.
    panel.addComponent<Image>();
    // The list is a snapshot: it has to be collected again after a change to the objects for
    // itemAt to see it.
    items = collectUi(runtime);
    EXPECT_EQ(itemAt(items, {260, 160})->object, &panel);
    panel.setActive(false);
    items = collectUi(runtime);
    EXPECT_EQ(itemAt(items, {260, 160})->object, &button);

    // A panel whose image is switched off is not there for the pointer either.
    panel.setActive(true);
    // The object stays active this time; the disabled image alone takes the panel out of the
    // pointer's way.
    panel.getComponent<Image>()->setEnabled(false);
    items = collectUi(runtime);
    EXPECT_EQ(itemAt(items, {260, 160})->object, &button);
}

TEST_F(PointerTest, ATextOnAnObjectTheWorldDrawsIsNoScreenWidget) {
    GameObject& sign = runtime.createObject("Signpost");
    // The Renderer is what makes the difference: the same Text without one, on the second object,
    // is collected.
    sign.addComponent<Renderer>();
    sign.addComponent<Text>();
    GameObject& label = runtime.createObject("Label");
    label.addComponent<Text>();
    std::vector<UiItem> items = collectUi(runtime);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].object, &label);
}

TEST_F(RuntimeTest, ARectAndWidgetStylesReadFromASceneFile) {
    SceneFileResult result = parseSceneText(runtime, R"({"objects": [{"name": "Title",
        "components": [{"type": "UIRect", "anchorMin": [0, 1], "anchorMax": [1, 1],
                        "pivot": [0.5, 1], "anchoredPosition": [0, -10], "sizeDelta": [0, 60]},
                       {"type": "Text", "text": "Level 1", "fontSize": 40,
                        "color": [1, 0.5, 0, 1], "alignment": "left"}]}]})",
                                            "hud.json", "Hud");
    ASSERT_TRUE(result.error.empty()) << result.error;
    runtime.installScene(std::move(result.scene));
    GameObject* title = runtime.activeScene()->find("/Title");
    ASSERT_NE(title, nullptr);
    // The strip spans the full width at the top edge. Its pivot is its own top, 10 below 720, so
    // it reaches from 710 down to 650.
    EXPECT_EQ(canvasBox(*title), (UiBox{0, 650, kCanvasWidth, 60}));
    EXPECT_EQ(title->getComponent<Text>()->alignment, TextAlignment::Left);
    EXPECT_EQ(title->getComponent<Text>()->fontSize, 40);

    // One value is an unknown word and the other isn't a string; both must get the message that
    // lists the accepted words.
    for (const char* bad : {R"("alignment": "middle")", R"("alignment": 1)"}) {
        SceneFileResult refused = parseSceneText(
            runtime,
            std::string(R"({"objects": [{"name": "T", "components": [{"type": "Text", )") + bad +
                "}]}]}",
            "hud.json", "Hud");
        EXPECT_NE(refused.error.find("an alignment \"left\", \"center\" or \"right\""),
                  std::string::npos)
            << refused.error;
    }
    // A vector with one number is refused and not filled up with a default, and the message names
    // the component and the field.
    SceneFileResult shortVector = parseSceneText(
        runtime,
        R"({"objects": [{"name": "R", "components": [{"type": "UIRect", "pivot": [1]}]}]})",
        "hud.json", "Hud");
    EXPECT_NE(shortVector.error.find("UIRect.pivot: expected a vector [x, y]"), std::string::npos)
        << shortVector.error;
}

}  // namespace
}  // namespace engine::test
