#pragma once

// Stand-ins for the game's window layers, for tests: they route the window's events the way
// the UI and input layers do, through the same layout.

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "app/window/ui/pointer_event.h"
#include "app/window/viewport.h"
#include "app/window/window_layer.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/widgets.h"

namespace app::test {

// What the layer saw, mapped back to the canvas as the UI layer maps it.
struct SeenEvent {
    Uint32 type = 0;
    engine::Vec2 canvas;
};

// Routes a click to the topmost pointer target under it and a drag to the slider it began on,
// recording every pointer event: a stand-in for the UI layer.
class RoutingLayer final : public WindowLayer {
  public:
    explicit RoutingLayer(std::vector<SeenEvent>& seen) : seen_(seen) {}
    void draw(engine::Runtime&, const Viewport&) override {}
    bool handleEvent(const SDL_Event& event, engine::Runtime& runtime,
                     const Viewport& view) override {
        const std::optional<PointerEvent> pointer = pointerEvent(event, view);
        if (!pointer) return false;
        const engine::Vec2 at = pointer->canvas;
        seen_.push_back({event.type, at});
        const std::vector<engine::UiItem> items = engine::collectUi(runtime);
        const engine::UiItem* top = engine::itemAt(items, at);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            dragging_ = top ? top->object->getComponent<engine::Slider>() : nullptr;
            pressed_ = top ? top->object : nullptr;
        }
        if (event.type == SDL_MOUSEMOTION && (event.motion.state & SDL_BUTTON_LMASK))
            if (engine::Slider* slider = dragging_.get()) {
                const engine::UiBox box = engine::canvasBox(slider->gameObject());
                const float t = std::clamp((at.x - box.x) / box.width, 0.0f, 1.0f);
                slider->setValue(slider->minValue + t * (slider->maxValue - slider->minValue));
            }
        if (event.type == SDL_MOUSEBUTTONUP) {
            if (top && top->object == pressed_.get())
                if (auto* button = top->object->getComponent<engine::Button>()) button->press();
            dragging_.reset();
            pressed_.reset();
        }
        return top != nullptr;
    }

  private:
    std::vector<SeenEvent>& seen_;
    engine::Ref<engine::Slider> dragging_;
    engine::Ref<engine::GameObject> pressed_;
};

}  // namespace app::test
