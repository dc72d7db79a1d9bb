#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"
#include "game/ads/admob_handler.h"

namespace game {

// The ad loading overlay, inactive between requests. Each activation runs, in game time:
// ShowInt at 0.2 s (asks the handler for an interstitial), ShowNextScreen at 0.3 s (runs
// Notify; hides at once when IsTimeScaled) and, when not IsTimeScaled, DisableLoading at 0.4 s.
// A request while the overlay is up changes its flags and Notify; the steps start again only
// when ShowNextScreen has already run, so that every request's callback runs after the steps.
class LoadingAds final : public engine::Component {
  public:
    engine::Ref<AdmobHandler> handler;
    // Set by each request before the activation; replaced, never cleared, by the next one.
    static inline AdmobHandler::AfterLoading Notify;
    bool IsTimeScaled = false;
    bool MainMenuAD = false;

    void onEnable() override;

    // Brings the overlay up for a request whose flags and Notify are already set.
    void beginRequest();

    void ShowInt();
    void ShowNextScreen();
    void DisableLoading();
};

void describe(engine::Type<LoadingAds>& t);

}  // namespace game
