/*
 * Computes the boxes of UI objects in canvas units and finds the item under a point. The canvas
 * follows from the screen's shape, and each object's box from its parent's: collect works down a
 * whole tree, canvasBox climbs the parents of one object, and both use boxIn. The collected list
 * has parents before their children, and itemAt searches it from the back, so the later of two
 * overlapping items gets the pointer.
 */
#include "engine/ui/ui_layout.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"

namespace engine {

namespace {

UiBox place(const UIRect& rect, const UiBox& parent) {
    const float left = parent.x + rect.anchorMin.x * parent.width;
    const float bottom = parent.y + rect.anchorMin.y * parent.height;
    // sizeDelta adds to the span between the anchors: it is the whole width when they coincide,
    // while with anchors 0 and 1 a value of -20 gives the parent's width less 20.
    const float width = (rect.anchorMax.x - rect.anchorMin.x) * parent.width + rect.sizeDelta.x;
    const float height = (rect.anchorMax.y - rect.anchorMin.y) * parent.height + rect.sizeDelta.y;
    // The pivot sits at the anchors' point in between, moved by the anchored position.
    const float pivotX = left +
                         rect.pivot.x * (rect.anchorMax.x - rect.anchorMin.x) * parent.width +
                         rect.anchoredPosition.x;
    const float pivotY = bottom +
                         rect.pivot.y * (rect.anchorMax.y - rect.anchorMin.y) * parent.height +
                         rect.anchoredPosition.y;
    // In a parent at 0 and 800 wide, with both anchors and the pivot at 0.5, sizeDelta 200 and no
    // offset, the pivot lands at 400 and the box starts at 300.
    return {pivotX - rect.pivot.x * width, pivotY - rect.pivot.y * height, width, height};
}

UiBox boxIn(const GameObject& object, const UiBox& parent) {
    const auto* rect = object.getComponent<UIRect>();
    // An object without a rect passes its parent's box on unchanged, so plain grouping objects do
    // not disturb the layout.
    return rect ? place(*rect, parent) : parent;
}

bool isUi(const GameObject& object) {
    // A text on an object the 3D view draws (a signpost) belongs to the world, not the screen.
    if (object.getComponent<Renderer>()) return false;
    return object.getComponent<UIRect>() || object.getComponent<Text>() ||
           object.getComponent<Image>() || object.getComponent<Button>() ||
           object.getComponent<Slider>();
}

// Only enabled components: a disabled image is not there for a finger either.
bool takesPointer(const GameObject& object) {
    const auto* button = object.getComponent<Button>();
    const auto* slider = object.getComponent<Slider>();
    if ((button && button->enabled()) || (slider && slider->enabled())) return true;
    const auto* image = object.getComponent<Image>();
    return image && image->enabled() && image->raycastTarget;
}

void collect(const GameObject& object, const UiBox& parent, std::vector<UiItem>& out) {
    // Ends the whole branch: nothing below an inactive object is listed.
    if (!object.activeInHierarchy()) return;
    const UiBox box = boxIn(object, parent);
    if (isUi(object)) out.push_back({const_cast<GameObject*>(&object), box, takesPointer(object)});
    // Children are visited even when the object itself is not UI and was not listed.
    for (const Transform* child : object.transform().children())
        collect(child->gameObject(), box, out);
}

}  // namespace

UiBox canvasFor(ScreenSize screen) {
    const float aspect = float(screen.width) / float(screen.height);
    // The height stays fixed until the width would fall below the narrowest allowed; then the
    // width is held and the height grows. Either way the canvas keeps the screen's aspect.
    if (kCanvasHeight * aspect >= kNarrowestCanvasWidth)
        return {0, 0, kCanvasHeight * aspect, kCanvasHeight};
    return {0, 0, kNarrowestCanvasWidth, kNarrowestCanvasWidth / aspect};
}

UiBox canvasOf(const Runtime& runtime) {
    return canvasFor(runtime.platform().screen());
}

UiBox canvasBox(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    // Unlike collect, this gives a box for inactive objects too.
    return boxIn(object, parent ? canvasBox(parent->gameObject()) : canvasOf(object.runtime()));
}

std::vector<UiItem> collectUi(const Runtime& runtime) {
    std::vector<UiItem> items;
    const UiBox canvas = canvasOf(runtime);
    auto collectScene = [&items, &canvas](const Scene* scene) {
        if (!scene) return;
        for (const GameObject* root : scene->roots())
            collect(*root, canvas, items);
    };
    // The kept scene comes second, so its items win over the active scene's in itemAt.
    collectScene(runtime.activeScene());
    collectScene(&runtime.keptScene());
    return items;
}

const UiItem* itemAt(const std::vector<UiItem>& items, Vec2 point) {
    // The result points into `items` and holds only while that vector is unchanged.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->takesPointer && it->box.contains(point)) return &*it;
    return nullptr;
}

}  // namespace engine
