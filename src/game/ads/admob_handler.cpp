/*
 * Picks which rewarded ad to show and hands interstitial requests to the loading overlay. The two
 * interstitial entry points differ only in the menu flag and end in requestInterstitial, which
 * gives LoadingAds the flags and the callback and then lets the overlay go on from there. The type
 * description at the end names the operations that scene wiring can call.
 */
#include "game/ads/admob_handler.h"

#include <utility>

#include "engine/core/log.h"
#include "game/ads/loading_ads.h"

namespace game {

// Takes turns between the two rewarded calls: from `a` at 0, three requests go to RAD_ShowAd,
// ShowRewardedInterstitiaiAd, RAD_ShowAd. `a` flips without looking at what came of the call.
void AdmobHandler::PlayRewAD(RewardAfterAd rewardAfterAd) {
    if (a == 0) {
        RAD_ShowAd(std::move(rewardAfterAd));
        a = 1;
    } else {
        ShowRewardedInterstitiaiAd(std::move(rewardAfterAd));
        a = 0;
    }
}

void AdmobHandler::PlayIntAd(AfterLoading afterLoading, bool IsTimeScaled) {
    requestInterstitial(std::move(afterLoading), IsTimeScaled, false);
}

void AdmobHandler::PlayIntMenu(AfterLoading afterLoading, bool IsTimeScaled) {
    requestInterstitial(std::move(afterLoading), IsTimeScaled, true);
}

void AdmobHandler::requestInterstitial(AfterLoading afterLoading, bool IsTimeScaled,
                                       bool mainMenuAD) {
    LoadingAds* overlay = loadingOverlay();
    // Without an overlay the new callback is dropped uncalled and the one stored earlier stays in
    // place.
    if (!overlay) return;
    // 1. The overlay's flags.
    overlay->IsTimeScaled = IsTimeScaled;
    overlay->MainMenuAD = mainMenuAD;
    // 2. The callback replaces the one stored before.
    LoadingAds::Notify = std::move(afterLoading);
    // 3. An overlay that is already up keeps its timeline unless its callback step is over.
    overlay->beginRequest();
}

// Logs the reason itself in both failing cases, so a caller has only to stop on null.
LoadingAds* AdmobHandler::loadingOverlay() const {
    if (!Loading) {
        engine::log().error(gameObject().path() + ": " + type().name +
                            ".Loading is not set; the interstitial request is skipped");
        return nullptr;
    }
    LoadingAds* overlay = Loading->getComponent<LoadingAds>();
    if (!overlay)
        engine::log().error(gameObject().path() + ": " + type().name + ".Loading: object " +
                            Loading->path() +
                            " has no LoadingAds; the interstitial request is skipped");
    return overlay;
}

// PlayRewAD, PlayIntAd and PlayIntMenu are not registered as operations: they take arguments that
// a wired step, which passes at most one number, cannot supply.
void describe(engine::Type<AdmobHandler>& t) {
    using H = AdmobHandler;
    t.staticField("smallBannerleftStatus", &H::smallBannerleftStatus)
        .staticField("smallBanneRightstatus", &H::smallBanneRightstatus)
        .staticField("Mediumstatus", &H::Mediumstatus)
        .field("Loading", &H::Loading)
        .field("a", &H::a)
        .field("NoAd", &H::NoAd)
        .operation("LoadLeftBannerAd", &H::LoadLeftBannerAd)
        .operation("ShowLeftBannerAd", &H::ShowLeftBannerAd)
        .operation("HideLeftBanner", &H::HideLeftBanner)
        .operation("LoadRightBannerAd", &H::LoadRightBannerAd)
        .operation("PlayRightBannAd", &H::PlayRightBannAd)
        .operation("HideRightBanner", &H::HideRightBanner)
        .operation("LoadMedBannAd", &H::LoadMedBannAd)
        .operation("ShowMediumBannerAd", &H::ShowMediumBannerAd)
        .operation("HideMediunBanner", &H::HideMediunBanner)
        .operation("IadShowAd", &H::IadShowAd)
        .operation("LoadIntAd", &H::LoadIntAd)
        .operation("IadShowAd_MainMenu", &H::IadShowAd_MainMenu)
        .operation("Load_IAD_Ad_MainMenu", &H::Load_IAD_Ad_MainMenu);
}

}  // namespace game
