// The game and main-menu interstitials, what the full-screen formats share (load outcome,
// handle events), and the interstitial ends that pay a pending fall-back reward.

#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/ads/tulvane_ads_manager.h"

namespace game {

namespace ads = kits::ads;

// Built on the first call and kept for the life of the program. The handlers set in
// subscribeFullScreenEvents hold a pointer to the table, so it must not become a temporary or a
// local copy.
const TulvaneAdsManager::FullScreenTexts& TulvaneAdsManager::interstitialTexts() {
    static const FullScreenTexts texts{
        "Interstitial ad failed to load an ad with error : ",
        "Unexpected error: Interstitial load event fired with null ad and null error.",
        "Interstitial ad loaded with response : ",
        engine::LogLevel::Error,
        "Interstitial ad paid ",
        "Interstitial ad recorded an impression.",
        "Interstitial ad was clicked.",
        "Interstitial ad full screen content opened.",
        "Interstitial ad full screen content closed.",
        "Interstitial ad failed to open full screen content with error : "};
    return texts;
}

// The main-menu interstitial writes its load failures as information.
const TulvaneAdsManager::FullScreenTexts& TulvaneAdsManager::menuInterstitialTexts() {
    // The lambda runs once. It copies the game interstitial's texts and changes only the level, so
    // a new wording in interstitialTexts reaches the menu as well.
    static const FullScreenTexts texts = [] {
        FullScreenTexts t = interstitialTexts();
        t.loadFailureLevel = engine::LogLevel::Info;
        return t;
    }();
    return texts;
}

// Closing is the one event that acts on the manager, through onClosed. The others, a failed
// opening included, only write a log line.
void TulvaneAdsManager::subscribeFullScreenEvents(ads::FullScreenEvents& events,
                                                  const FullScreenTexts& texts,
                                                  void (TulvaneAdsManager::*onClosed)()) {
    // Each handler keeps its own copy of this reference and tests it before use, so an event that
    // finds no manager does nothing.
    const engine::Ref<TulvaneAdsManager> self(this);
    // The handlers copy this pointer, not the texts, so callers must pass a table that outlives
    // the ad, as the static ones do.
    const FullScreenTexts* lines = &texts;
    // The amount is logged in micros, undivided: 1250000 with the code USD reads "paid 1250000
    // USD.", which is 1.25 dollars.
    events.onAdPaid = [self, lines](ads::AdValue value) {
        if (self)
            engine::log().info(std::string(lines->paidPrefix) + std::to_string(value.valueMicros) +
                               " " + value.currencyCode + ".");
    };
    events.onAdImpressionRecorded = [self, lines] {
        if (self) engine::log().info(lines->impressionLine);
    };
    events.onAdClicked = [self, lines] {
        if (self) engine::log().info(lines->clickedLine);
    };
    events.onAdFullScreenContentOpened = [self, lines] {
        if (self) engine::log().info(lines->openedLine);
    };
    // Closing reloads the format, which frees this handle and these handlers: nothing of the
    // handler is touched after the call.
    events.onAdFullScreenContentClosed = [self, lines, onClosed] {
        // Taken out of the capture first, so the member call does not depend on a capture that the
        // reload frees while it runs.
        TulvaneAdsManager* manager = self.get();
        if (!manager) return;
        engine::log().info(lines->closedLine);
        (manager->*onClosed)();
    };
    events.onAdFullScreenContentFailed = [self, lines](ads::AdError error) {
        if (self) engine::log().error(std::string(lines->openFailedPrefix) + error.description());
    };
}

void TulvaneAdsManager::LoadIntAd() {
    loadInterstitial(ADMOB_IDS.IntAdId, &TulvaneAdsManager::IAD_DestroyAd,
                     &TulvaneAdsManager::OnInterstitialLoaded);
}

void TulvaneAdsManager::Load_IAD_Ad_MainMenu() {
    loadInterstitial(ADMOB_IDS.MenuIntAdId, &TulvaneAdsManager::IAD_DestroyAd_MainMenu,
                     &TulvaneAdsManager::OnMenuInterstitialLoaded);
}

// destroyStored and onLoaded must belong to the same stored ad. A mixed pair would empty one slot
// and fill the other.
void TulvaneAdsManager::loadInterstitial(const std::string& unit,
                                         void (TulvaneAdsManager::*destroyStored)(),
                                         InterstitialLoaded onLoaded) {
    if (!isAdmobInitialized) return;
    // Both checks come before the stored ad is destroyed, so a call made too early or offline
    // keeps an ad that could still be shown.
    if (!isReachable()) {
        engine::log().error("No internet connection. Cannot load ad.");
        return;
    }
    (this->*destroyStored)();
    engine::log().info("Loading interstitial ad.");
    // The slot stays empty until onLoaded delivers an ad. In the meantime IadShowAd turns to the
    // video network, and IadShowAd_MainMenu shows nothing.
    ads::InterstitialAd::load(unit, ads::AdRequest{}, bound(onLoaded));
}

// Resetting after destroy() makes a second call a no-op, so callers need not check for a stored ad
// first.
void TulvaneAdsManager::IAD_DestroyAd() {
    if (!_interstitialAd) return;
    engine::log().info("Destroying interstitial ad.");
    _interstitialAd->destroy();
    _interstitialAd.reset();
}

void TulvaneAdsManager::IAD_DestroyAd_MainMenu() {
    if (!_interstitialAd_MainMenu) return;
    engine::log().info("Destroying interstitial ad.");
    _interstitialAd_MainMenu->destroy();
    _interstitialAd_MainMenu.reset();
}

// When acceptLoaded refuses the outcome, the slot is left as it was and no new load is started
// from here.
void TulvaneAdsManager::OnInterstitialLoaded(std::unique_ptr<ads::InterstitialAd> ad,
                                             std::optional<ads::AdError> error) {
    if (!acceptLoaded(ad, error, interstitialTexts())) return;
    replaceHandle(_interstitialAd, std::move(ad));
    // Handlers go on the stored ad because the parameter has been moved from by now.
    IADRegisterEventHandlers(*_interstitialAd);
}

void TulvaneAdsManager::OnMenuInterstitialLoaded(std::unique_ptr<ads::InterstitialAd> ad,
                                                 std::optional<ads::AdError> error) {
    if (!acceptLoaded(ad, error, menuInterstitialTexts())) return;
    replaceHandle(_interstitialAd_MainMenu, std::move(ad));
    IADRegisterEventHandlers_MainMenu(*_interstitialAd_MainMenu);
}

void TulvaneAdsManager::IADRegisterEventHandlers(ads::InterstitialAd& ad) {
    subscribeFullScreenEvents(ad.events, interstitialTexts(),
                              &TulvaneAdsManager::OnInterstitialClosed);
}

// Closing the menu interstitial goes straight to the next load. It pays nothing, so a fall-back
// reward still pending stays pending.
void TulvaneAdsManager::IADRegisterEventHandlers_MainMenu(ads::InterstitialAd& ad) {
    subscribeFullScreenEvents(ad.events, menuInterstitialTexts(),
                              &TulvaneAdsManager::Load_IAD_Ad_MainMenu);
}

// Usually no reward is pending and this only reloads. After RAD_ShowAd has fallen back,
// RewardBaseIAD is true: the first closing clears it and pays once, and the next pays nothing.
void TulvaneAdsManager::OnInterstitialClosed() {
    payFallBackReward();
    LoadIntAd();
}

// Both routes can end in payFallBackReward: the stored interstitial through OnInterstitialClosed,
// the video unit through OnShowComplete. The first network's flag gates both, so before it is set
// not even the video unit is tried.
void TulvaneAdsManager::IadShowAd() {
    if (!isAdmobInitialized) return;
    if (_interstitialAd && _interstitialAd->canShowAd()) {
        engine::log().info("Showing interstitial ad.");
        _interstitialAd->show();
        return;
    }
    ads::VideoAds::show(ADMOB_IDS.Vuno_IAD_ID, showListener());
}

// Unlike IadShowAd, this has no video unit to turn to, and it starts no load when the ad is not
// ready.
void TulvaneAdsManager::IadShowAd_MainMenu() {
    if (!isAdmobInitialized) return;
    if (_interstitialAd_MainMenu && _interstitialAd_MainMenu->canShowAd()) {
        engine::log().info("Showing interstitial ad.");
        _interstitialAd_MainMenu->show();
    }
}

}  // namespace game
