/*
 * Draws the driving controls found among the UI items, choosing by the components an object
 * carries. draw() takes one item at a time and reports whether it was a control, including one
 * left undrawn because another scheme is selected. The arrow and tilt schemes are looked up on
 * first need and remembered, and drawTilt() relies on that lookup, so it belongs after the frame's
 * draw() calls. Most shapes go through the painter in canvas units; the wheel goes straight to the
 * ImGui draw list in window pixels.
 */
#include "app/window/ui/driving_controls_drawing.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "app/window/ui/ui_painter.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/widgets.h"
#include "kits/vehicle/hold_button.h"
#include "kits/vehicle/mobile_controls.h"
#include "kits/vehicle/steering_wheel_controls.h"

namespace app {

namespace {

constexpr float kPi = 3.14159265f;
const engine::Color kLabel{0.1f, 0.1f, 0.12f, 0.9f};

engine::Color imageColor(const engine::GameObject& object) {
    const auto* image = object.getComponent<engine::Image>();
    // White stands in for an object without an Image, so tinting still has a base colour.
    return image ? image->color : engine::Color::white();
}

void drawHold(const UiPainter& painter, const kits::HoldButton& hold) {
    const engine::UiBox area = hold.area();
    const engine::Color base = imageColor(hold.gameObject());
    const bool held = hold.held();
    // Holding makes the area darker but more opaque, 0.8 against 0.45, so the press shows over
    // bright and dark scenes.
    painter.fill(area, tinted(base, held ? 0.6f : 1, held ? 0.8f : 0.45f), 16);
    painter.outline(area, tinted(base, 1, 0.9f), 3, 16);
    // The object's name serves as label only when no Text lies on it or below it; otherwise two
    // labels would overlap.
    if (!hold.gameObject().getComponentInChildren<engine::Text>())
        painter.text(area, hold.gameObject().name(), std::min(28.0f, area.height / 4), kLabel,
                     engine::TextAlignment::Center, true);
}

void drawWheel(const UiPainter& painter, const kits::SteeringWheelControls& wheel) {
    const Viewport& v = painter.viewport();
    // The draw list knows nothing of the canvas, so both the centre and the radius must be
    // converted to window pixels here.
    const engine::Vec2 c = v.toWindow(wheel.centre());
    const float r = wheel.radius * v.scale;
    const engine::Color base = imageColor(wheel.gameObject());
    const float alpha = wheel.isHeld() ? 0.85f : 0.6f;
    ImDrawList& list = painter.list();
    // The stroke is centred on its radius, so the rim spans 0.775 r to 0.925 r, and the spokes'
    // 0.8 r ends reach into it.
    list.AddCircle({c.x, c.y}, r * 0.85f, packColor(tinted(base, 1, alpha)), 48, r * 0.15f);
    list.AddCircleFilled({c.x, c.y}, r * 0.2f, packColor(tinted(base, 1, alpha)), 24);
    // Clockwise on the screen is a positive angle; window y grows downwards.
    const float a = wheel.angle() * kPi / 180;
    // Offsets of 90, 180 and 270 degrees from the top leave the top free for the marker. With
    // (sin, -cos) angle 0 points up and 90 degrees points right.
    for (float spoke : {0.5f * kPi, kPi, 1.5f * kPi}) {
        const float s = a + spoke;
        list.AddLine({c.x, c.y}, {c.x + std::sin(s) * r * 0.8f, c.y - std::cos(s) * r * 0.8f},
                     packColor(tinted(base, 1, alpha)), r * 0.08f);
    }
    const ImVec2 top{c.x + std::sin(a) * r * 0.85f, c.y - std::cos(a) * r * 0.85f};
    list.AddCircleFilled(top, r * 0.1f, packColor({1, 0.3f, 0.2f, 0.95f}), 16);
}

}  // namespace

void DrivingControlsDrawing::findSchemes() {
    // A search that finds nothing counts too, so the lookup is not repeated for each item of each
    // frame.
    if (searched_) return;
    searched_ = true;
    arrows_ = runtime_.findObjectOfType<kits::ArrowControls>();
    tilt_ = runtime_.findObjectOfType<kits::TiltControls>();
}

bool DrivingControlsDrawing::hiddenArrow(const kits::HoldButton& hold) {
    findSchemes();
    const bool steersArrows =
        arrows_ && (arrows_->leftButton.get() == &hold || arrows_->rightButton.get() == &hold);
    // Pedals are neither of the two arrow buttons and so are never hidden, nor is anything when
    // there is no ArrowControls.
    return steersArrows && !arrows_->selected();
}

bool DrivingControlsDrawing::draw(const UiPainter& painter, const engine::UiItem& item) {
    const engine::GameObject& object = *item.object;
    if (const auto* hold = object.getComponent<kits::HoldButton>()) {
        if (!hiddenArrow(*hold)) drawHold(painter, *hold);
        // True even for a hidden arrow: the item is a driving control and has been dealt with.
        return true;
    }
    // An arrow that another scheme stands in for hides its label with it.
    if (const engine::Transform* parent = object.transform().parent())
        if (const auto* hold = parent->gameObject().getComponent<kits::HoldButton>())
            if (hiddenArrow(*hold)) return true;
    if (const auto* wheel = object.getComponent<kits::SteeringWheelControls>()) {
        findSchemes();
        if (wheel->selected()) drawWheel(painter, *wheel);
        return true;
    }
    return false;
}

void DrivingControlsDrawing::drawTilt(const UiPainter& painter) {
    // searched_ is set only by draw() meeting a hold button, a hold button's child or a wheel;
    // before that tilt_ says nothing.
    if (!searched_ || !tilt_ || !tilt_->gameObject().activeInHierarchy() || !tilt_->selected())
        return;
    // The clamp keeps the knob on the bar. An acceleration of 0.3 with sensitivity 2 steers 0.6,
    // putting the knob 72 right of the middle, as half the bar is 120.
    const float steer =
        std::clamp(runtime_.input().acceleration().x * tilt_->sensitivity, -1.0f, 1.0f);
    const engine::UiBox bar{painter.viewport().canvas.width / 2 - 120, 40, 240, 16};
    painter.fill(bar, {0.1f, 0.1f, 0.12f, 0.6f}, 8);
    painter.fill({bar.center().x - 2, bar.y - 6, 4, bar.height + 12}, {1, 1, 1, 0.5f});
    const float x = bar.center().x + steer * bar.width / 2;
    painter.fill({x - 10, bar.y - 8, 20, bar.height + 16}, {1, 0.8f, 0.2f, 0.95f}, 6);
    painter.text({bar.x, bar.y + bar.height + 6, bar.width, 24}, "TILT", 18, {1, 1, 1, 0.8f},
                 engine::TextAlignment::Center, true);
}

}  // namespace app
