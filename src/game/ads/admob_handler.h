#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/reflect/codec.h"
#include "engine/reflect/type.h"
#include "game/core/callback.h"

namespace game {

class LoadingAds;

// Load state of one banner slot.
enum class AdsStatus : int32_t { NotLoaded = 0, Loading = 1, Loaded = 2, NoInventory = 3 };

// The ad facade every screen asks for ads; the one ad manager implements it. A screen finds the
// manager when it starts and checks that the handle is set before each request: with no
// manager the request and its callback are skipped. Callbacks are made anew for every request
// and run on the main thread, always later than the request; one whose receiver is gone by
// then is dropped.
class AdmobHandler : public engine::Component {
  public:
    // Run when a rewarded request grants its reward; never when the ad is skipped or fails.
    using RewardAfterAd = Callback;
    // Run when the overlay's interstitial step is over, whether or not an ad was shown.
    using AfterLoading = Callback;

    // Banner slot states, class-wide; written only by the manager.
    static inline AdsStatus smallBannerleftStatus = AdsStatus::NotLoaded;
    static inline AdsStatus smallBanneRightstatus = AdsStatus::NotLoaded;
    static inline AdsStatus Mediumstatus = AdsStatus::NotLoaded;

    // The loading overlay object; it carries a LoadingAds whose handler is this facade.
    engine::Ref<engine::GameObject> Loading;

  private:
    // The rewarded format PlayRewAD uses next: 0 the rewarded ad, 1 the rewarded interstitial.
    int a = 0;

  public:
    engine::Ref<engine::GameObject> NoAd;

    virtual bool LeftBannerReady() = 0;
    virtual void LoadLeftBannerAd() = 0;
    virtual void ShowLeftBannerAd() = 0;
    virtual void HideLeftBanner() = 0;
    virtual bool RightBannerReady() = 0;
    virtual void LoadRightBannerAd() = 0;
    virtual void PlayRightBannAd() = 0;
    virtual void HideRightBanner() = 0;
    virtual bool MediumBannerReady() = 0;
    virtual void LoadMedBannAd() = 0;
    virtual void ShowMediumBannerAd() = 0;
    virtual void HideMediunBanner() = 0;
    virtual void IadShowAd() = 0;
    virtual void LoadIntAd() = 0;
    virtual void IadShowAd_MainMenu() = 0;
    virtual void Load_IAD_Ad_MainMenu() = 0;
    virtual bool RAD_CanShowAd() = 0;
    virtual void ShowRewardedInterstitiaiAd(RewardAfterAd rewardAfterAd) = 0;
    virtual bool IRAD_CanShowAd() = 0;
    virtual void RAD_ShowAd(RewardAfterAd rewardAfterAd) = 0;

    // The requests the facade makes itself. Virtual so that a recording double can take the
    // requests over in tests of the screens.
    //
    // Alternates between the rewarded ad and the rewarded interstitial, whether or not the
    // chosen one is ready (each falls back to an interstitial).
    virtual void PlayRewAD(RewardAfterAd rewardAfterAd);
    // An interstitial behind the loading overlay; `afterLoading` (may be empty) runs 0.3 s later.
    // `IsTimeScaled` true: the overlay hides in the step that runs the callback, for callers
    // whose callback stops the game's time; false: 0.1 s after it.
    virtual void PlayIntAd(AfterLoading afterLoading, bool IsTimeScaled);
    // The same with the main-menu interstitial, which has no fall-back.
    virtual void PlayIntMenu(AfterLoading afterLoading, bool IsTimeScaled);

  private:
    // The LoadingAds of `Loading`, or none (with an error in the log) when the scene lacks it.
    [[nodiscard]] LoadingAds* loadingOverlay() const;
    // PlayIntAd and PlayIntMenu, which differ only in the interstitial the overlay asks for.
    void requestInterstitial(AfterLoading afterLoading, bool IsTimeScaled, bool mainMenuAD);

    friend void describe(engine::Type<AdmobHandler>& t);
};

void describe(engine::Type<AdmobHandler>& t);

}  // namespace game

namespace engine {

// A slot state crosses the registry as its number.
template <>
struct Codec<game::AdsStatus> {
    static std::string kind() { return "a banner state 0 to 3"; }
    static Json toJson(game::AdsStatus v) { return int32_t(v); }
    static std::string fromJson(game::AdsStatus& out, const Json& j, const RefResolver&) {
        if (!j.is_number_integer() || j.get<int64_t>() < 0 || j.get<int64_t>() > 3)
            return expected(kind(), j);
        out = game::AdsStatus(j.get<int32_t>());
        return {};
    }
};

}  // namespace engine
