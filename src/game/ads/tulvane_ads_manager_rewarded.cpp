// The rewarded ad and the rewarded interstitial: loads, shows with their fall-back to the
// game interstitial, and the reward handlers that run the pending reward callback.

#include <fmt/format.h>

#include <string>

#include "engine/core/log.h"
#include "game/ads/tulvane_ads_manager.h"

namespace game {

namespace ads = kits::ads;

const TulvaneAdsManager::FullScreenTexts& TulvaneAdsManager::rewardedTexts() {
    static const FullScreenTexts texts{
        "Rewarded ad failed to load an ad with error : ",
        "Unexpected error: Rewarded load event fired with null ad and null error.",
        "Rewarded ad loaded with response : ",
        engine::LogLevel::Error,
        "Rewarded ad paid ",
        "Rewarded ad recorded an impression.",
        "Rewarded ad was clicked.",
        "Rewarded ad full screen content opened.",
        "Rewarded ad full screen content closed.",
        "Rewarded ad failed to open full screen content with error : "};
    return texts;
}

const TulvaneAdsManager::FullScreenTexts& TulvaneAdsManager::rewardedInterstitialTexts() {
    static const FullScreenTexts texts{
        "Rewarded interstitial ad failed to load an ad with error : ",
        "Unexpected error: Rewarded interstitial load event fired with null ad and null error.",
        "Rewarded interstitial ad loaded with response : ",
        engine::LogLevel::Error,
        "Rewarded interstitial ad paid ",
        "Rewarded interstitial ad recorded an impression.",
        "Rewarded interstitial ad was clicked.",
        "Rewarded interstitial ad full screen content opened.",
        "Rewarded interstitial ad full screen content closed.",
        "Rewarded interstitial ad failed to open full screen content with error : "};
    return texts;
}

// Rewarded loads wait neither for the first network's start nor for reachability: a failure
// comes back through the load callback.
void TulvaneAdsManager::RAD_Load_Ad() {
    RAD_DestroyAd();
    engine::log().info("Loading rewarded ad.");
    ads::RewardedAd::load(ADMOB_IDS.RewAdId, ads::AdRequest{},
                          bound(&TulvaneAdsManager::OnRewardedAdLoaded));
}

void TulvaneAdsManager::LoadRewardedInterstitial() {
    DestroyRewardedInterstitiaAd();
    engine::log().info("Loading rewarded interstitial ad.");
    ads::RewardedInterstitialAd::load(ADMOB_IDS.RewIntAdId, ads::AdRequest{},
                                      bound(&TulvaneAdsManager::OnRewardedInterstitialLoaded));
}

void TulvaneAdsManager::RAD_DestroyAd() {
    if (!_rewardedAd) return;
    engine::log().info("Destroying rewarded ad.");
    _rewardedAd->destroy();
    _rewardedAd.reset();
}

void TulvaneAdsManager::DestroyRewardedInterstitiaAd() {
    if (!_rewardedInterstitialAd) return;
    engine::log().info("Destroying rewarded interstitial ad.");
    _rewardedInterstitialAd->destroy();
    _rewardedInterstitialAd.reset();
}

void TulvaneAdsManager::OnRewardedAdLoaded(std::unique_ptr<ads::RewardedAd> ad,
                                           std::optional<ads::AdError> error) {
    if (!acceptLoaded(ad, error, rewardedTexts())) return;
    replaceHandle(_rewardedAd, std::move(ad));
    RAD_RegisterEventHandlers(*_rewardedAd);
}

void TulvaneAdsManager::OnRewardedInterstitialLoaded(
    std::unique_ptr<ads::RewardedInterstitialAd> ad, std::optional<ads::AdError> error) {
    if (!acceptLoaded(ad, error, rewardedInterstitialTexts())) return;
    replaceHandle(_rewardedInterstitialAd, std::move(ad));
    RewardedInterstialRegisterEventHandlers(*_rewardedInterstitialAd);
}

void TulvaneAdsManager::RAD_RegisterEventHandlers(ads::RewardedAd& ad) {
    subscribeFullScreenEvents(ad.events, rewardedTexts(), &TulvaneAdsManager::OnRewardedAdClosed);
}

void TulvaneAdsManager::RewardedInterstialRegisterEventHandlers(ads::RewardedInterstitialAd& ad) {
    subscribeFullScreenEvents(ad.events, rewardedInterstitialTexts(),
                              &TulvaneAdsManager::OnRewardedInterstitialClosed);
}

bool TulvaneAdsManager::RAD_CanShowAd() {
    return _rewardedAd && _rewardedAd->canShowAd();
}

bool TulvaneAdsManager::IRAD_CanShowAd() {
    return _rewardedInterstitialAd && _rewardedInterstitialAd->canShowAd();
}

// A format shown from its own handle pays only from its reward handler. The callback it stores
// has replaced the one of an earlier request that showed nothing, so a fall-back still pending
// from that request would pay this one a second time when the next interstitial closes (or pay
// it for a skipped ad): the pending fall-back ends here.
void TulvaneAdsManager::RAD_ShowAd(RewardAfterAd rewardAfterAd) {
    NotifyReward = std::move(rewardAfterAd);
    if (_rewardedAd && _rewardedAd->canShowAd()) {
        RewardBaseIAD = false;
        engine::log().info("Showing rewarded ad.");
        rewardedAdEarned_ = false;
        _rewardedAd->show(bound(&TulvaneAdsManager::OnRewardedAdEarned));
        return;
    }
    RewardBaseIAD = true;
    IadShowAd();
}

void TulvaneAdsManager::ShowRewardedInterstitiaiAd(RewardAfterAd _RewardafterAd) {
    NotifyReward = std::move(_RewardafterAd);
    if (_rewardedInterstitialAd && _rewardedInterstitialAd->canShowAd()) {
        RewardBaseIAD = false;
        rewardedInterstitialEarned_ = false;
        _rewardedInterstitialAd->show(bound(&TulvaneAdsManager::OnRewardedInterstitialEarned));
        return;
    }
    RewardBaseIAD = true;
    IadShowAd();
}

void TulvaneAdsManager::OnRewardedAdEarned(ads::Reward reward) {
    engine::log().info(
        fmt::format("Rewarded ad granted a reward: {} {}", reward.amount, reward.type));
    rewardedAdEarned_ = true;
    const RewardAfterAd pending = NotifyReward;
    pending.run();
}

void TulvaneAdsManager::OnRewardedInterstitialEarned(ads::Reward reward) {
    engine::log().info(fmt::format("Rewarded interstitial ad rewarded : {}", reward.amount));
    rewardedInterstitialEarned_ = true;
    const RewardAfterAd pending = NotifyReward;
    pending.run();
}

void TulvaneAdsManager::OnRewardedAdClosed() {
    tellWhenNotRewarded(rewardedAdEarned_);
    RAD_Load_Ad();
}

void TulvaneAdsManager::OnRewardedInterstitialClosed() {
    tellWhenNotRewarded(rewardedInterstitialEarned_);
    LoadRewardedInterstitial();
}

// A video closed before its end pays nothing; the player is told so rather than left waiting.
void TulvaneAdsManager::tellWhenNotRewarded(bool earned) {
    if (!earned && NoRewardNotice) NoRewardNotice->setActive(true);
}

}  // namespace game
