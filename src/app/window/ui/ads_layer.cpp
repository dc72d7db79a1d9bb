/*
 * Paints the simulated ads over the frame and passes pointer events to the overlay that reacts to
 * them. Positions come from AdsOverlay for banners, dialog and buttons alike, so what is drawn and
 * what can be pressed share one layout. Each draw reads the ad simulation afresh; the layer itself
 * keeps just the painter, the overlay with its held presses, and two members refilled while
 * drawing. A full-screen ad is drawn in preference to the consent form, the same order in which
 * AdsOverlay offers their buttons.
 */
#include "app/window/ui/ads_layer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/window/ui/pointer_event.h"
#include "app/window/ui/ui_painter.h"
#include "kits/ads/ad_simulation.h"

namespace app {

namespace {

using engine::TextAlignment;

const engine::Color kBanner{0.95f, 0.85f, 0.3f, 1};
const engine::Color kBannerText{0.15f, 0.12f, 0.05f, 1};
const engine::Color kBackdrop{0, 0, 0, 0.92f};
const engine::Color kAdPanel{0.18f, 0.2f, 0.3f, 1};
const engine::Color kWhite = engine::Color::white();
const engine::Color kDim{0, 0, 0, 0.6f};
const engine::Color kDialog{0.97f, 0.97f, 0.97f, 1};
const engine::Color kDialogText{0.1f, 0.1f, 0.1f, 1};
const engine::Color kPrimary{0.15f, 0.45f, 0.9f, 1};
const engine::Color kSecondary{0.85f, 0.85f, 0.88f, 1};

}  // namespace

void AdsLayer::drawButton(const AdsOverlay::OverlayButton& reference, bool primary,
                          const engine::UiBox& canvas) {
    const AdsOverlay::OverlayButton button = AdsOverlay::placed(reference, canvas);
    // With nothing held, pressing() is empty and compares unequal to any action, so the button
    // keeps its normal colour.
    const bool pressed = overlay_.pressing() == button.action;
    const engine::Color base = primary ? kPrimary : kSecondary;
    painter_->fill(button.box, tinted(base, pressed ? 0.7f : 1), 10);
    painter_->text(button.box, button.label, 28, primary ? kWhite : kDialogText,
                   TextAlignment::Center, true);
}

void AdsLayer::draw(engine::Runtime& runtime, const Viewport& viewport) {
    kits::ads::AdNetworkSimulation& ads = kits::ads::AdNetworkSimulation::of(runtime);
    const engine::UiBox& canvas = viewport.canvas;
    AdsOverlay::visibleBanners(ads, canvas, banners_);
    const std::optional<kits::ads::AdFormat> showing = ads.showing();
    const bool consent = ads.consentFormShowing();
    // Leaves before begin(), so the begin and end calls stay paired and a frame without ads paints
    // nothing.
    if (banners_.empty() && !showing && !consent) return;

    painter_->begin(viewport);
    for (const engine::UiBox& box : banners_) {
        painter_->fill(box, kBanner);
        painter_->outline(box, kBannerText, 2);
        line_ = fmt::format("Ad  {} x {}", int(box.width), int(box.height));
        // Half the box's height, capped at 22: a banner 50 high gets 22, one 32 high gets 16, so
        // the label fits thin banners.
        painter_->text(box, line_, std::min(22.0f, box.height * 0.5f), kBannerText,
                       TextAlignment::Center, true);
    }
    if (showing) {
        // The whole window, beyond the canvas too: nothing of the game shows through.
        painter_->fillWindow(kBackdrop);
        // The panel stays clear of the close button at the top-right corner.
        const float width = std::min(1000.0f, canvas.width - 2 * 100);
        // On a 1280 wide canvas the panel is 1000 wide and starts at 140. On a 960 wide one it
        // shrinks to 760 and ends at 860, still left of the close button, which begins 88 from the
        // right edge.
        const float x = canvas.x + (canvas.width - width) / 2;
        const float y = canvas.y + (canvas.height - 500) / 2;
        painter_->fill({x, y, width, 500}, kAdPanel, 16);
        // Canvas y grows upwards, so the larger offsets are the higher lines: title, format name,
        // then countdown.
        painter_->text({x, y + 270, width, 120}, "Advertisement", 64, kWhite, TextAlignment::Center,
                       true);
        painter_->text({x, y + 190, width, 60}, kits::ads::adFormatName(*showing), 32, kWhite,
                       TextAlignment::Center, false);
        const double left = ads.fullScreenSecondsLeft().value_or(0);
        // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once no time remains.
        line_ = fmt::format("Closes in {} s", int(std::ceil(left)));
        painter_->text({x, y + 40, width, 60}, line_, 32, kWhite, TextAlignment::Center, false);
        drawButton(AdsOverlay::kCloseButton, true, canvas);
    } else if (consent) {
        painter_->fill(canvas, kDim);
        // This second veil also covers the window outside the canvas. Inside, the two stack: 0.4 *
        // 0.7 leaves 28% of the game's brightness, against 70% outside.
        painter_->fillWindow({0, 0, 0, 0.3f});
        const engine::UiBox d = AdsOverlay::centred(AdsOverlay::kDialogBox, canvas);
        painter_->fill(d, kDialog, 14);
        painter_->text({d.x + 30, d.y + d.height - 100, d.width - 60, 70}, "Your privacy", 40,
                       kDialogText, TextAlignment::Left, true);
        painter_->text({d.x + 30, d.y + 120, d.width - 60, 170},
                       "We and our partners use data to show you ads that fit your interests "
                       "and to measure them. Do you consent to this use of your data?",
                       24, kDialogText, TextAlignment::Left, false);
        drawButton(AdsOverlay::kConsentButtons[0], true, canvas);
        drawButton(AdsOverlay::kConsentButtons[1], false, canvas);
    }
    painter_->end();
}

bool AdsLayer::handleEvent(const SDL_Event& event, engine::Runtime& runtime,
                           const Viewport& viewport) {
    const std::optional<PointerEvent> pointer = pointerEvent(event, viewport);
    // An event that is no pointer event is left untaken, without asking the overlay.
    return pointer && overlay_.handle(*pointer, runtime, viewport.canvas);
}

}  // namespace app
