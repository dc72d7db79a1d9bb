#include "app/window/ui/ads_overlay.h"

#include <algorithm>

#include "kits/ads/ad_simulation.h"
#include "kits/ads/network_state.h"

namespace app {

using kits::ads::AdNetworkSimulation;
using kits::ads::AdPosition;

engine::UiBox AdsOverlay::centred(const engine::UiBox& box, const engine::UiBox& canvas) {
    return {box.x + (canvas.width - engine::kCanvasWidth) / 2,
            box.y + (canvas.height - engine::kCanvasHeight) / 2, box.width, box.height};
}

AdsOverlay::OverlayButton AdsOverlay::placed(const OverlayButton& button,
                                             const engine::UiBox& canvas) {
    if (button.action != Action::CloseAd)
        return {button.action, centred(button.box, canvas), button.label};
    const engine::UiBox& b = button.box;
    return {button.action,
            {b.x + canvas.width - engine::kCanvasWidth, b.y + canvas.height - engine::kCanvasHeight,
             b.width, b.height},
            button.label};
}

engine::UiBox AdsOverlay::bannerBox(kits::ads::AdSize size, AdPosition position,
                                    const engine::UiBox& canvas) {
    const float w = float(size.width), h = float(size.height);
    const float left = canvas.x, centre = canvas.x + (canvas.width - w) / 2,
                right = canvas.x + canvas.width - w;
    const float bottom = canvas.y, middle = canvas.y + (canvas.height - h) / 2,
                top = canvas.y + canvas.height - h;
    switch (position) {
        case AdPosition::Top:
            return {centre, top, w, h};
        case AdPosition::Bottom:
            return {centre, bottom, w, h};
        case AdPosition::TopLeft:
            return {left, top, w, h};
        case AdPosition::TopRight:
            return {right, top, w, h};
        case AdPosition::BottomLeft:
            return {left, bottom, w, h};
        case AdPosition::BottomRight:
            return {right, bottom, w, h};
        case AdPosition::Center:
            break;
    }
    return {centre, middle, w, h};
}

void AdsOverlay::visibleBanners(AdNetworkSimulation& ads, const engine::UiBox& canvas,
                                std::vector<engine::UiBox>& out) {
    out.clear();
    for (const auto& [id, banner] : ads.state().banners)
        if (banner.visible && banner.loaded)
            out.push_back(bannerBox(banner.size, banner.position, canvas));
}

bool AdsOverlay::modal(const AdNetworkSimulation& ads) {
    return ads.showing() || ads.consentFormShowing();
}

std::vector<AdsOverlay::OverlayButton> AdsOverlay::buttons(const AdNetworkSimulation& ads,
                                                           const engine::UiBox& canvas) {
    if (ads.showing()) return {placed(kCloseButton, canvas)};
    if (ads.consentFormShowing())
        return {placed(kConsentButtons[0], canvas), placed(kConsentButtons[1], canvas)};
    return {};
}

bool AdsOverlay::handle(const PointerEvent& event, AdNetworkSimulation& ads,
                        const engine::UiBox& canvas) {
    auto found = std::find_if(captures_.begin(), captures_.end(),
                              [&event](const Capture& c) { return c.pointer == event.pointer; });
    auto buttonAt = [&ads, &canvas](engine::Vec2 point) -> std::optional<Action> {
        for (const OverlayButton& b : buttons(ads, canvas))
            if (b.box.contains(point)) return b.action;
        return std::nullopt;
    };
    if (event.phase == PointerEvent::Phase::Down) {
        if (found != captures_.end()) captures_.erase(found);
        bool taken = modal(ads);
        if (!taken) {
            visibleBanners(ads, canvas, banners_);
            taken = std::any_of(banners_.begin(), banners_.end(), [&event](const engine::UiBox& b) {
                return b.contains(event.canvas);
            });
        }
        if (!taken) return false;
        captures_.push_back(
            {event.pointer, event.fromTouch ? std::nullopt : buttonAt(event.canvas)});
        return true;
    }
    // Once up, the overlay keeps every pointer from the game, even those pressed before.
    if (found == captures_.end()) return modal(ads);
    const std::optional<Action> now = buttonAt(event.canvas);
    found->over = found->action && now == found->action;
    if (event.phase == PointerEvent::Phase::Move) return true;
    const std::optional<Action> action = found->over ? found->action : std::nullopt;
    captures_.erase(found);
    if (action == Action::CloseAd) ads.closeFullScreen();
    if (action == Action::Consent) ads.answerConsentForm(true);
    if (action == Action::Decline) ads.answerConsentForm(false);
    return true;
}

std::optional<AdsOverlay::Action> AdsOverlay::pressing() const {
    for (const Capture& c : captures_)
        if (c.over && c.action) return c.action;
    return std::nullopt;
}

}  // namespace app
