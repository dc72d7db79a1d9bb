#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/reflect/type.h"
#include "game/ads/ad_unit.h"
#include "game/ads/admob_handler.h"
#include "kits/ads/mobile_ads.h"
#include "kits/ads/video_ads.h"

namespace game {

// The one ad manager: the facade over the first ad network (banners, interstitials, rewarded
// formats) and the video-ad network (the interstitial fall-back). It sits in the boot scene,
// keeps its object (and the loading overlay under it) across scene loads and lives for the run.
// Its work is split over tulvane_ads_manager_startup.cpp (creation, start, the video-ad
// network's callbacks), _banners.cpp (the three banner slots), _interstitials.cpp and
// _rewarded.cpp (the full-screen formats and reward delivery).
//
// Every callback handed to a kit holds a handle to the manager and does nothing once the
// manager is gone. A rewarded request's callback is run when the reward is granted, or when
// the interstitial that stood in for an unready rewarded ad closes or completes; one whose
// receiver is gone by then is dropped.
class TulvaneAdsManager final : public AdmobHandler {
  public:
    bool TestAds = false;
    ADUnit ADMOB_ID;
    ADUnit ADMOB_ID_TestAD;
    // The active set, chosen at creation; every network request reads its identifiers here.
    ADUnit ADMOB_IDS;
    static inline bool LeftSmallBannerLoaded = false;
    static inline bool RightSmallBannerLoaded = false;
    static inline bool isMediumBannerLoaded = false;
    // The first network has started; banner shows and interstitials wait for it.
    bool isAdmobInitialized = false;

  private:
    std::unique_ptr<kits::ads::BannerView> _LeftBannerView;
    std::unique_ptr<kits::ads::BannerView> _RightBannerView;
    std::unique_ptr<kits::ads::BannerView> _MediumBanner;
    std::unique_ptr<kits::ads::InterstitialAd> _interstitialAd;
    std::unique_ptr<kits::ads::InterstitialAd> _interstitialAd_MainMenu;
    std::unique_ptr<kits::ads::RewardedInterstitialAd> _rewardedInterstitialAd;
    std::unique_ptr<kits::ads::RewardedAd> _rewardedAd;

  public:
    // The pending reward callback: replaced by every rewarded show request, never cleared.
    static inline RewardAfterAd NotifyReward;
    // A rewarded request fell back to an interstitial whose end is still to come; a later show of
    // a rewarded format from its own handle ends it.
    bool RewardBaseIAD = false;
    // Shown when a rewarded format closes before its reward was earned: the player is told that
    // the video paid nothing. Its own button closes it.
    engine::Ref<engine::GameObject> NoRewardNotice;

    void awake() override;
    void start() override;

    void InitializeAds();

    bool LeftBannerReady() override;
    void LoadLeftBannerAd() override;
    void ShowLeftBannerAd() override;
    void HideLeftBanner() override;
    bool RightBannerReady() override;
    void LoadRightBannerAd() override;
    void PlayRightBannAd() override;
    void HideRightBanner() override;
    bool MediumBannerReady() override;
    void LoadMedBannAd() override;
    void ShowMediumBannerAd() override;
    void HideMediunBanner() override;

    void IadShowAd() override;
    void LoadIntAd() override;
    void IadShowAd_MainMenu() override;
    void Load_IAD_Ad_MainMenu() override;
    bool RAD_CanShowAd() override;
    void ShowRewardedInterstitiaiAd(RewardAfterAd _RewardafterAd) override;
    bool IRAD_CanShowAd() override;
    void RAD_ShowAd(RewardAfterAd rewardAfterAd) override;

    void RAD_Load_Ad();
    void RAD_DestroyAd();
    void LoadRewardedInterstitial();
    void DestroyRewardedInterstitiaAd();
    void IAD_DestroyAd();
    void IAD_DestroyAd_MainMenu();

    // The video-ad network's listener roles.
    void OnInitializationComplete();
    void OnInitializationFailed(kits::ads::VideoInitializationError error, std::string message);
    void OnUnitFailedToLoad(std::string unit, kits::ads::VideoLoadError error, std::string message);
    void OnShowFailure(std::string unit, kits::ads::VideoShowError error, std::string message);
    void OnShowComplete(std::string unit, kits::ads::VideoCompletionState state);

    // Where the three banner slots show their views (top left, top right, bottom left): what
    // the screens' layouts keep clear.
    struct BannerPlacement {
        std::string_view slot;
        kits::ads::AdSize size;
        kits::ads::AdPosition position;
    };
    [[nodiscard]] static std::array<BannerPlacement, 3> bannerPlacements();

  private:
    struct BannerSlot;
    // The log lines of one full-screen format.
    struct FullScreenTexts {
        std::string_view loadFailurePrefix;
        std::string_view unexpectedLoadLine;
        std::string_view loadSuccessPrefix;
        engine::LogLevel loadFailureLevel;
        std::string_view paidPrefix;
        std::string_view impressionLine;
        std::string_view clickedLine;
        std::string_view openedLine;
        std::string_view closedLine;
        std::string_view openFailedPrefix;
    };

    // Class-wide state is reset here for each new run; see the definition.
    static void resetClassStateForNewRun();

    // Start-up.
    void OnFirstNetworkInitialized();
    [[nodiscard]] kits::ads::VideoInitializationListener initializationListener();
    [[nodiscard]] kits::ads::VideoLoadListener loadListener();
    [[nodiscard]] kits::ads::VideoShowListener showListener();
    [[nodiscard]] bool isReachable() const;

    // Banner slots: the public operations run these steps on the slot's description.
    static const BannerSlot& leftSlot();
    static const BannerSlot& rightSlot();
    static const BannerSlot& mediumSlot();
    void loadBanner(const BannerSlot& slot);
    void showBanner(const BannerSlot& slot);
    void hideBanner(const BannerSlot& slot);
    void createBannerView(const BannerSlot& slot);
    void subscribeBannerEvents(const BannerSlot& slot);
    void destroyBannerView(const BannerSlot& slot);
    void OnBannerLoaded(const BannerSlot& slot);
    void OnBannerLoadFailed(const BannerSlot& slot, std::optional<kits::ads::AdError> error);
    void CreateLeftBannerView();
    void CreateRightBannerView();
    void CreateMediumBannerView();
    void LeftBannersEvents();
    void RightBannersEvents();
    void MediumBannersEvents();
    void DestroyAd();
    void DestroyRightBannerAd();
    void DestroyMediumBannerAd();

    // Full-screen formats.
    static const FullScreenTexts& interstitialTexts();
    static const FullScreenTexts& menuInterstitialTexts();
    static const FullScreenTexts& rewardedTexts();
    static const FullScreenTexts& rewardedInterstitialTexts();
    // Steps 1 to 3 of every load callback: whether `ad` came and is to be stored.
    template <class Ad>
    static bool acceptLoaded(const std::unique_ptr<Ad>& ad,
                             const std::optional<kits::ads::AdError>& error,
                             const FullScreenTexts& texts);
    // The manager owns what it stores: the handle held before is destroyed first.
    template <class Ad>
    static void replaceHandle(std::unique_ptr<Ad>& field, std::unique_ptr<Ad> ad);
    // The six events of a stored handle; `onClosed` runs after the closed line.
    void subscribeFullScreenEvents(kits::ads::FullScreenEvents& events,
                                   const FullScreenTexts& texts,
                                   void (TulvaneAdsManager::*onClosed)());
    using InterstitialLoaded = void (TulvaneAdsManager::*)(
        std::unique_ptr<kits::ads::InterstitialAd>, std::optional<kits::ads::AdError>);
    // The steps both interstitial loads share, for the unit, the destroy and the load callback
    // of one of them.
    void loadInterstitial(const std::string& unit, void (TulvaneAdsManager::*destroyStored)(),
                          InterstitialLoaded onLoaded);
    void OnInterstitialLoaded(std::unique_ptr<kits::ads::InterstitialAd> ad,
                              std::optional<kits::ads::AdError> error);
    void OnMenuInterstitialLoaded(std::unique_ptr<kits::ads::InterstitialAd> ad,
                                  std::optional<kits::ads::AdError> error);
    void OnRewardedAdLoaded(std::unique_ptr<kits::ads::RewardedAd> ad,
                            std::optional<kits::ads::AdError> error);
    void OnRewardedInterstitialLoaded(std::unique_ptr<kits::ads::RewardedInterstitialAd> ad,
                                      std::optional<kits::ads::AdError> error);
    void IADRegisterEventHandlers(kits::ads::InterstitialAd& ad);
    void IADRegisterEventHandlers_MainMenu(kits::ads::InterstitialAd& ad);
    void RAD_RegisterEventHandlers(kits::ads::RewardedAd& ad);
    void RewardedInterstialRegisterEventHandlers(kits::ads::RewardedInterstitialAd& ad);
    void OnInterstitialClosed();
    void OnRewardedAdEarned(kits::ads::Reward reward);
    void OnRewardedInterstitialEarned(kits::ads::Reward reward);
    // The close of each rewarded format: the notice when the show earned nothing, then the
    // format's reload.
    void OnRewardedAdClosed();
    void OnRewardedInterstitialClosed();
    void tellWhenNotRewarded(bool earned);
    // Whether the format's show now on screen (or last shown) has earned its reward.
    bool rewardedAdEarned_ = false;
    bool rewardedInterstitialEarned_ = false;
    // The stand-in interstitial has ended: pays a pending fall-back reward.
    void payFallBackReward();

    // A kit callback that calls `fn` on this manager while it exists, and otherwise nothing.
    template <class... Args>
    [[nodiscard]] auto bound(void (TulvaneAdsManager::*fn)(Args...)) {
        return [self = engine::Ref<TulvaneAdsManager>(this), fn](Args... args) {
            if (TulvaneAdsManager* manager = self.get()) (manager->*fn)(std::move(args)...);
        };
    }

    friend void describe(engine::Type<TulvaneAdsManager>& t);
};

void describe(engine::Type<TulvaneAdsManager>& t);

template <class Ad>
bool TulvaneAdsManager::acceptLoaded(const std::unique_ptr<Ad>& ad,
                                     const std::optional<kits::ads::AdError>& error,
                                     const FullScreenTexts& texts) {
    if (error) {
        engine::log().write(texts.loadFailureLevel,
                            std::string(texts.loadFailurePrefix) + error->description());
        return false;
    }
    if (!ad) {
        engine::log().write(texts.loadFailureLevel, texts.unexpectedLoadLine);
        return false;
    }
    const std::optional<kits::ads::ResponseInfo> response = ad->getResponseInfo();
    engine::log().info(std::string(texts.loadSuccessPrefix) +
                       (response ? response->description() : std::string()));
    return true;
}

template <class Ad>
void TulvaneAdsManager::replaceHandle(std::unique_ptr<Ad>& field, std::unique_ptr<Ad> ad) {
    if (field) field->destroy();
    field = std::move(ad);
}

}  // namespace game
