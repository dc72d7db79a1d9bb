/*
 * Draws the UI items of a frame and feeds window events to them. Each draw collects the items
 * afresh, finds the one under the mouse and paints them in order between the painter's begin() and
 * end(). Events go the other way: a first key-down may tap a button through its shortcut, and
 * everything else is tried as a pointer event for router_. The router is also what drawing asks
 * for the mouse position and pressed buttons, so both paths share its state.
 */
#include "app/window/ui/ui_layer.h"

#include <SDL.h>

#include "app/window/ui/key_shortcuts.h"

#include "app/window/ui/driving_controls_drawing.h"
#include "app/window/ui/ui_painter.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/widgets.h"

namespace app {

namespace {

// The button looks: a shade of the button's image colour.
constexpr float kHoverShade = 0.9f;
constexpr float kPressedShade = 0.7f;
constexpr float kDisabledShade = 0.75f, kDisabledAlpha = 0.5f;

const engine::Color kTrack{0.25f, 0.25f, 0.28f, 0.9f};
const engine::Color kTrackFill{0.2f, 0.6f, 1.0f, 1};
const engine::Color kHandle{1, 1, 1, 1};

void drawSlider(const UiPainter& painter, const engine::Slider& slider, const engine::UiBox& box,
                bool hovered) {
    const float range = slider.maxValue - slider.minValue;
    // Equal ends would divide by zero; such a slider shows as empty.
    const float t = range != 0 ? (slider.value() - slider.minValue) / range : 0;
    // A third of the box but at least 8, and never taller than the box: a height of 30 gives 10, a
    // height of 6 gives 6.
    const float trackHeight = std::min(box.height, std::max(8.0f, box.height / 3));
    const engine::UiBox track{box.x, box.y + (box.height - trackHeight) / 2, box.width,
                              trackHeight};
    const float shade = slider.interactable ? 1 : kDisabledShade;
    const float alpha = slider.interactable ? 1 : kDisabledAlpha;
    painter.fill(track, tinted(kTrack, 1, alpha), trackHeight / 2);
    painter.fill({track.x, track.y, track.width * t, track.height},
                 tinted(kTrackFill, shade, alpha), trackHeight / 2);
    // A disabled slider shows its faded track and fill but no handle.
    if (!slider.interactable) return;
    const float handle = std::min(box.height, std::max(trackHeight * 2, 20.0f));
    // The handle is centred on the end of the fill, so at either end of the range half of it
    // reaches past the box.
    painter.fill(
        {box.x + box.width * t - handle / 2, box.y + (box.height - handle) / 2, handle, handle},
        tinted(kHandle, hovered ? kHoverShade : 1), handle / 2);
}

}  // namespace

void UiLayer::draw(engine::Runtime& runtime, const Viewport& viewport) {
    const std::vector<engine::UiItem> items = engine::collectUi(runtime);
    painter_->begin(viewport);
    // Until a real mouse event has arrived the stored position means nothing, so nothing is
    // hovered.
    const engine::UiItem* hit =
        router_.mouseInside() ? engine::itemAt(items, router_.mouse()) : nullptr;
    const engine::GameObject* hovered = hit ? hit->object : nullptr;
    DrivingControlsDrawing controls(runtime);
    for (const engine::UiItem& item : items) {
        // An item the driving controls report as drawn must not be painted a second time as a
        // plain widget.
        if (controls.draw(*painter_, item)) continue;
        drawItem(item, hovered);
    }
    controls.drawTilt(*painter_);
    painter_->end();
}

void UiLayer::drawItem(const engine::UiItem& item, const engine::GameObject* hovered) {
    const engine::GameObject& object = *item.object;
    // The search goes up through the parents, so a label or icon inside a button counts as part of
    // it for hovering and for bold text.
    const engine::Button* button = object.getComponentInParent<engine::Button>();
    const bool hoveredHere =
        hovered && button && hovered->getComponentInParent<engine::Button>() == button;
    // A disabled widget component is not drawn, as a disabled lock image or countdown label.
    if (const auto* image = object.getComponent<engine::Image>(); image && image->enabled()) {
        engine::Color color = image->shownColor();
        // Only the image on the button's own object is tinted; images on its children keep their
        // colour. Disabled wins over pressed, and pressed over hovered.
        if (const auto* own = object.getComponent<engine::Button>()) {
            if (!own->interactable)
                color = tinted(color, kDisabledShade, kDisabledAlpha);
            else if (router_.pressing(*own))
                color = tinted(color, kPressedShade);
            else if (hoveredHere)
                color = tinted(color, kHoverShade);
        }
        // A partly filled image is cut from the right: 0.25 of a 200 wide box paints the left 50.
        const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
        painter_->fill({item.box.x, item.box.y, item.box.width * fill, item.box.height}, color);
    }
    if (const auto* slider = object.getComponent<engine::Slider>(); slider && slider->enabled())
        drawSlider(*painter_, *slider, item.box, hovered == &object);
    if (const auto* text = object.getComponent<engine::Text>(); text && text->enabled())
        painter_->text(item.box, text->text, text->fontSize, text->color, text->alignment,
                       button != nullptr);
}

bool UiLayer::handleEvent(const SDL_Event& event, engine::Runtime& runtime,
                          const Viewport& viewport) {
    // A key that is some button's shortcut taps it; every other key goes on to the driving.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        // Held-down repeats skip this branch, so holding a key taps its button once.
        const engine::Ref<engine::Button> button =
            shortcutButton(runtime, shortcutName(event.key.keysym.scancode, event.key.keysym.sym));
        if (!button) return false;
        tapInUiEvents(runtime, button);
        return true;
    }
    // Events that are not pointer events give none here and are left to the layers below.
    const std::optional<PointerEvent> pointer = pointerEvent(event, viewport);
    return pointer && router_.handle(*pointer, runtime);
}

}  // namespace app
