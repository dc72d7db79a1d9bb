/*
 * Works out where ads and their buttons lie on a canvas and decides which pointers they take from
 * the game. The layout functions are static and read the simulation's current state, so drawing
 * and hit testing agree. A pointer runs through handle(), where PressBehaviour remembers what was
 * pressed until release; a completed click is then posted to the runtime's UI events instead of
 * acting at once. pressing() exposes the same held state for drawing.
 */
#include "app/window/ui/ads_overlay.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "kits/ads/ad_simulation.h"
#include "kits/ads/network_state.h"

namespace app {

using kits::ads::AdNetworkSimulation;
using kits::ads::AdPosition;

engine::UiBox AdsOverlay::centred(const engine::UiBox& box, const engine::UiBox& canvas) {
    // Shifts by half the size difference and never scales: on a canvas 1600 wide against a
    // reference of 1280, the dialog moves from x 340 to 500 and stays 600 wide.
    return {box.x + (canvas.width - engine::kCanvasWidth) / 2,
            box.y + (canvas.height - engine::kCanvasHeight) / 2, box.width, box.height};
}

AdsOverlay::OverlayButton AdsOverlay::placed(const OverlayButton& button,
                                             const engine::UiBox& canvas) {
    if (button.action != Action::CloseAd)
        return {button.action, centred(button.box, canvas), button.label};
    const engine::UiBox& b = button.box;
    // Adding the full size difference keeps the gaps to the right and top edges. On a 1600 wide
    // canvas the close button moves from x 1192 to 1512, ending at 1576, still 24 from the edge.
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
    // The canvas's y grows upwards, so the bottom is at canvas.y. A 320 x 50 banner at the top of
    // a 1280 x 720 canvas at the origin lands at x 480, y 670.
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
    // Center leaves the switch and ends here, as would a value outside the enumeration.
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
    // The ad comes before the form, so while both are up the form's buttons cannot be hit.
    if (ads.showing()) return {placed(kCloseButton, canvas)};
    if (ads.consentFormShowing())
        return {placed(kConsentButtons[0], canvas), placed(kConsentButtons[1], canvas)};
    return {};
}

bool AdsOverlay::handle(const PointerEvent& event, engine::Runtime& runtime,
                        const engine::UiBox& canvas) {
    AdNetworkSimulation& ads = AdNetworkSimulation::of(runtime);
    // Looks at the buttons present at the time of the call, so a button that went away during a
    // press no longer matches on release.
    auto buttonAt = [&ads, &canvas](engine::Vec2 point) -> std::optional<Action> {
        for (const OverlayButton& b : buttons(ads, canvas))
            if (b.box.contains(point)) return b.action;
        return std::nullopt;
    };
    // An empty result leaves the press to the game; a Press without an action takes it but can
    // never click.
    auto pressAt = [&](engine::Vec2 point) -> std::optional<Press> {
        bool taken = modal(ads);
        if (!taken) {
            visibleBanners(ads, canvas, banners_);
            taken = std::any_of(banners_.begin(), banners_.end(),
                                [point](const engine::UiBox& b) { return b.contains(point); });
        }
        if (!taken) return std::nullopt;
        // SDL can send a mouse copy of a touch. It is taken like the touch but holds no button, so
        // one tap does not answer twice.
        return Press{event.fromTouch ? std::nullopt : buttonAt(point)};
    };
    const PressBehaviour<Press>::Step step =
        presses_.step(event, pressAt, [&buttonAt](const Press& press, engine::Vec2 point) {
            // The release must be over the same action that was pressed; sliding off, or from
            // Consent to Decline, clicks nothing.
            return press.action && buttonAt(point) == press.action;
        });
    // Once up, the overlay keeps every pointer from the game, even those pressed before.
    if (!step.captured) return event.phase != PointerEvent::Phase::Down && modal(ads);
    // The action is copied into the closure because step is gone when it runs, and the simulation
    // is looked up again at that time.
    if (step.clicked && step.clicked->action)
        runtime.uiEvents().post([&runtime, action = *step.clicked->action] {
            AdNetworkSimulation& live = AdNetworkSimulation::of(runtime);
            if (action == Action::CloseAd) live.closeFullScreen();
            if (action == Action::Consent) live.answerConsentForm(true);
            if (action == Action::Decline) live.answerConsentForm(false);
        });
    return true;
}

std::optional<AdsOverlay::Action> AdsOverlay::pressing() const {
    // Presses without an action are passed over, so a held banner or a touch's mouse copy does not
    // count as a button.
    const Press* held = presses_.heldOver([](const Press& p) { return p.action.has_value(); });
    return held ? held->action : std::nullopt;
}

}  // namespace app
