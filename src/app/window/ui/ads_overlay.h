#pragma once

#include <array>
#include <optional>
#include <vector>

#include "app/window/ui/pointer_event.h"
#include "app/window/ui/press_behaviour.h"
#include "engine/ui/ui_layout.h"
#include "kits/ads/mobile_ads.h"

namespace engine {
class Runtime;
}
namespace kits::ads {
class AdNetworkSimulation;
}

namespace app {

// What the simulated ad networks put on screen, laid out on the canvas (banners keep their
// size in canvas pixels, so they cover the same part of the game at any window size), and the
// pointer routing of those overlays: while a full-screen ad or a consent form is up, it takes
// every pointer, as on a phone; a banner takes the presses that land on it.
class AdsOverlay {
  public:
    enum class Action { CloseAd, Consent, Decline };
    struct OverlayButton {
        Action action;
        engine::UiBox box;
        const char* label;
    };

    // The full-screen ad's close button, and the consent dialog's panel and buttons, on the
    // reference canvas; `placed` puts them on another canvas: the close button keeps to the
    // top-right corner, the rest to the middle.
    static constexpr engine::UiBox kCloseBox{1280 - 24 - 64, 720 - 24 - 64, 64, 64};
    static constexpr engine::UiBox kDialogBox{340, 160, 600, 400};
    static constexpr std::array<OverlayButton, 2> kConsentButtons{{
        {Action::Consent, {700, 190, 210, 70}, "Consent"},
        {Action::Decline, {370, 190, 210, 70}, "Close"},
    }};
    static constexpr OverlayButton kCloseButton{Action::CloseAd, kCloseBox, "X"};

    [[nodiscard]] static OverlayButton placed(const OverlayButton& button,
                                              const engine::UiBox& canvas);
    [[nodiscard]] static engine::UiBox centred(const engine::UiBox& box,
                                               const engine::UiBox& canvas);

    // A banner view of that size at its anchored position, on the canvas: banners keep their
    // size in canvas pixels and anchor to the canvas's corners and edges.
    [[nodiscard]] static engine::UiBox bannerBox(kits::ads::AdSize size,
                                                 kits::ads::AdPosition position,
                                                 const engine::UiBox& canvas);
    // The boxes of the visible, filled banner views, oldest first.
    static void visibleBanners(kits::ads::AdNetworkSimulation& ads, const engine::UiBox& canvas,
                               std::vector<engine::UiBox>& out);
    // Whether the overlay takes every pointer now: a full-screen ad or a consent form is up.
    [[nodiscard]] static bool modal(const kits::ads::AdNetworkSimulation& ads);
    // The buttons the overlay shows now, on that canvas.
    [[nodiscard]] static std::vector<OverlayButton> buttons(
        const kits::ads::AdNetworkSimulation& ads, const engine::UiBox& canvas);

    // Tells whether the event (on that canvas) was taken. A button acts when the pointer that
    // pressed it lifts over it, through the networks' own close and answer, in the runtime's
    // UI events phase.
    bool handle(const PointerEvent& event, engine::Runtime& runtime, const engine::UiBox& canvas);
    // The button a pointer holds down over it now, if any.
    [[nodiscard]] std::optional<Action> pressing() const;

  private:
    // What a press on the overlay holds: a button, or none (a banner, a touch's mouse copy).
    struct Press {
        std::optional<Action> action;
    };
    PressBehaviour<Press> presses_;
    std::vector<engine::UiBox> banners_;
};

}  // namespace app
