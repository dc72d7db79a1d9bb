#pragma once

#include "engine/core/component.h"
#include "game/core/callback.h"

namespace game {

// The ad facade every screen asks for ads. A screen finds the one manager when it starts and
// checks that the handle is set before each request: with no manager the request and its
// callback are skipped. Callbacks are made anew for every request and run on the main thread,
// always later than the request.
class AdmobHandler : public engine::Component {
  public:
    // Run when a rewarded request grants its reward; never when the ad is skipped or fails.
    using RewardAfterAd = Callback;
    // Run when the interstitial step is over, whether or not an ad was shown.
    using AfterLoading = Callback;

    // An interstitial behind the loading overlay. `afterLoading` may be empty. `IsTimeScaled`
    // true: the overlay hides itself in the step in which it runs the callback, for callers
    // whose callback stops the game's time.
    virtual void PlayIntAd(AfterLoading afterLoading, bool IsTimeScaled) = 0;
    virtual void PlayRewAD(RewardAfterAd rewardAfterAd) = 0;
    virtual void ShowMediumBannerAd() = 0;
    virtual void HideMediunBanner() = 0;
};

}  // namespace game
