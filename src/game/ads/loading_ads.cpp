#include "game/ads/loading_ads.h"

#include "engine/core/log.h"

namespace game {

namespace {

constexpr float kAskAfterSeconds = 0.2f;
constexpr float kNextScreenAfterSeconds = 0.1f;
constexpr float kHideAfterSeconds = 0.1f;

}  // namespace

void LoadingAds::onEnable() {
    invoke("ShowInt", kAskAfterSeconds);
}

// Before ShowNextScreen, the steps under way run the request's callback. After it the overlay
// only waits for DisableLoading, and the request's callback would never run: the hide is called
// off and the steps run again from ShowInt.
void LoadingAds::beginRequest() {
    const bool waitingToHide = isInvoking("DisableLoading");
    cancelInvoke("DisableLoading");
    if (!gameObject().activeSelf())
        gameObject().setActive(true);
    else if (waitingToHide)
        invoke("ShowInt", kAskAfterSeconds);
}

void LoadingAds::ShowInt() {
    if (!handler) {
        engine::log().error(gameObject().path() +
                            ": LoadingAds.handler is not set; no interstitial is asked for");
    } else if (MainMenuAD) {
        handler->IadShowAd_MainMenu();
    } else {
        handler->IadShowAd();
    }
    invoke("ShowNextScreen", kNextScreenAfterSeconds);
}

void LoadingAds::ShowNextScreen() {
    if (IsTimeScaled)
        gameObject().setActive(false);
    else
        invoke("DisableLoading", kHideAfterSeconds);
    // A copy: the callback may make the next request, which replaces Notify.
    const AdmobHandler::AfterLoading notify = Notify;
    notify.run();
}

void LoadingAds::DisableLoading() {
    gameObject().setActive(false);
}

void describe(engine::Type<LoadingAds>& t) {
    t.field("handler", &LoadingAds::handler)
        .field("IsTimeScaled", &LoadingAds::IsTimeScaled)
        .field("MainMenuAD", &LoadingAds::MainMenuAD)
        .operation("ShowInt", &LoadingAds::ShowInt)
        .operation("ShowNextScreen", &LoadingAds::ShowNextScreen)
        .operation("DisableLoading", &LoadingAds::DisableLoading);
}

}  // namespace game
