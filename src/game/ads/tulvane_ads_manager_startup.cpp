// The ad manager's creation and start, and the video-ad network's listener callbacks.

#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/ads/loading_ads.h"
#include "game/ads/tulvane_ads_manager.h"

namespace game {

namespace ads = kits::ads;

// The banner states, loaded flags and pending callbacks are class-wide, as the screens expect,
// yet one process may hold several runs one after another (tests, a scenario's restart), and
// every run starts with nothing loaded and nothing pending. The manager is made once per run,
// before anything can ask it for an ad, so its creation is where a run's class-wide state
// begins.
void TulvaneAdsManager::resetClassStateForNewRun() {
    smallBannerleftStatus = AdsStatus::NotLoaded;
    smallBanneRightstatus = AdsStatus::NotLoaded;
    Mediumstatus = AdsStatus::NotLoaded;
    LeftSmallBannerLoaded = false;
    RightSmallBannerLoaded = false;
    isMediumBannerLoaded = false;
    NotifyReward = {};
    LoadingAds::Notify = {};
}

void TulvaneAdsManager::awake() {
    resetClassStateForNewRun();
    runtime().keepAcrossLoads(gameObject());
    ADMOB_IDS = TestAds ? ADMOB_ID_TestAD : ADMOB_ID;
}

void TulvaneAdsManager::start() {
    ads::MobileAds::setRaiseAdEventsOnMainThread(true);
    ads::MobileAds::initialize(bound(&TulvaneAdsManager::OnFirstNetworkInitialized));
    InitializeAds();
}

void TulvaneAdsManager::InitializeAds() {
    ads::VideoAds::initialize(ADMOB_IDS.VunoID, TestAds, initializationListener());
}

void TulvaneAdsManager::OnFirstNetworkInitialized() {
    isAdmobInitialized = true;
    LoadRightBannerAd();
    LoadMedBannAd();
    LoadRewardedInterstitial();
    RAD_Load_Ad();
}

void TulvaneAdsManager::OnInitializationComplete() {
    ads::VideoAds::load(ADMOB_IDS.Vuno_RAD_ID, loadListener());
    ads::VideoAds::load(ADMOB_IDS.Vuno_IAD_ID, loadListener());
}

void TulvaneAdsManager::OnInitializationFailed(ads::VideoInitializationError error,
                                               std::string message) {
    engine::log().info(std::string(ads::videoNetworkName) + " Initialization Failed: " +
                       std::string(ads::errorName(error)) + " - " + message);
}

void TulvaneAdsManager::OnUnitFailedToLoad(std::string unit, ads::VideoLoadError error,
                                           std::string message) {
    engine::log().info("Error loading Ad Unit: " + unit + " - " +
                       std::string(ads::errorName(error)) + " - " + message);
}

void TulvaneAdsManager::OnShowFailure(std::string unit, ads::VideoShowError error,
                                      std::string message) {
    engine::log().info("Error showing Ad Unit " + unit + ": " + std::string(ads::errorName(error)) +
                       " - " + message);
}

// Skipped or completed alike: the viewer sat through the stand-in for a rewarded ad.
void TulvaneAdsManager::OnShowComplete(std::string unit, ads::VideoCompletionState) {
    if (unit != ADMOB_IDS.Vuno_IAD_ID) return;
    payFallBackReward();
    ads::VideoAds::load(ADMOB_IDS.Vuno_IAD_ID, loadListener());
    engine::log().info("Ad_completed");
}

void TulvaneAdsManager::payFallBackReward() {
    if (!RewardBaseIAD) return;
    RewardBaseIAD = false;
    // A copy: the callback may make the next rewarded request, which replaces NotifyReward.
    const RewardAfterAd pending = NotifyReward;
    pending.run();
}

// Loaded units, show starts and clicks need nothing from the manager; the kit skips them unset.
ads::VideoInitializationListener TulvaneAdsManager::initializationListener() {
    return {bound(&TulvaneAdsManager::OnInitializationComplete),
            bound(&TulvaneAdsManager::OnInitializationFailed)};
}

ads::VideoLoadListener TulvaneAdsManager::loadListener() {
    ads::VideoLoadListener listener;
    listener.onUnitFailedToLoad = bound(&TulvaneAdsManager::OnUnitFailedToLoad);
    return listener;
}

ads::VideoShowListener TulvaneAdsManager::showListener() {
    ads::VideoShowListener listener;
    listener.onShowFailure = bound(&TulvaneAdsManager::OnShowFailure);
    listener.onShowComplete = bound(&TulvaneAdsManager::OnShowComplete);
    return listener;
}

bool TulvaneAdsManager::isReachable() const {
    const engine::NetworkReachability reach = runtime().reachability();
    return reach == engine::NetworkReachability::CarrierData ||
           reach == engine::NetworkReachability::LocalAreaNetwork;
}

void describe(engine::Type<TulvaneAdsManager>& t) {
    using M = TulvaneAdsManager;
    t.base<AdmobHandler>()
        .field("TestAds", &M::TestAds)
        .field("ADMOB_ID", &M::ADMOB_ID)
        .field("ADMOB_ID_TestAD", &M::ADMOB_ID_TestAD)
        .field("ADMOB_IDS", &M::ADMOB_IDS)
        .staticField("LeftSmallBannerLoaded", &M::LeftSmallBannerLoaded)
        .staticField("RightSmallBannerLoaded", &M::RightSmallBannerLoaded)
        .staticField("isMediumBannerLoaded", &M::isMediumBannerLoaded)
        .field("isAdmobInitialized", &M::isAdmobInitialized)
        .field("RewardBaseIAD", &M::RewardBaseIAD)
        .field("NoRewardNotice", &M::NoRewardNotice)
        .operation("InitializeAds", &M::InitializeAds)
        .operation("RAD_Load_Ad", &M::RAD_Load_Ad)
        .operation("RAD_DestroyAd", &M::RAD_DestroyAd)
        .operation("LoadRewardedInterstitial", &M::LoadRewardedInterstitial)
        .operation("DestroyRewardedInterstitiaAd", &M::DestroyRewardedInterstitiaAd)
        .operation("IAD_DestroyAd", &M::IAD_DestroyAd)
        .operation("IAD_DestroyAd_MainMenu", &M::IAD_DestroyAd_MainMenu);
}

}  // namespace game
