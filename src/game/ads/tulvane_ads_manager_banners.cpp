// The three banner slots. They share their load, show and hide steps; BannerSlot says what
// differs: the view field, unit, size, position, state, loaded flag and log lines.

#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/ads/tulvane_ads_manager.h"

namespace game {

namespace ads = kits::ads;

struct TulvaneAdsManager::BannerSlot {
    std::unique_ptr<ads::BannerView> TulvaneAdsManager::*view;
    std::string ADUnit::*unit;
    ads::AdSize size;
    ads::AdPosition position;
    AdsStatus* state;
    bool* loaded;
    bool (TulvaneAdsManager::*ready)();
    void (TulvaneAdsManager::*create)();
    void (TulvaneAdsManager::*subscribe)();
    void (TulvaneAdsManager::*destroy)();
    void (TulvaneAdsManager::*hide)();
    bool hiddenAfterLoadRequest;                                // else hidden once loaded
    std::string_view createLine, loadLine, showLine, hideLine;  // empty: none
    std::string_view loadedPrefix, failedPrefix;
    engine::LogLevel failedLevel;
};

namespace {

constexpr std::string_view kDestroyLine = "Destroying banner ad.";

void logIfAny(std::string_view line) {
    if (!line.empty()) engine::log().info(line);
}

}  // namespace

const TulvaneAdsManager::BannerSlot& TulvaneAdsManager::leftSlot() {
    using M = TulvaneAdsManager;
    static const BannerSlot slot{&M::_LeftBannerView,
                                 &ADUnit::LeftSmallBanner,
                                 ads::AdSize::banner(),
                                 ads::AdPosition::TopLeft,
                                 &smallBannerleftStatus,
                                 &LeftSmallBannerLoaded,
                                 &M::LeftBannerReady,
                                 &M::CreateLeftBannerView,
                                 &M::LeftBannersEvents,
                                 &M::DestroyAd,
                                 &M::HideLeftBanner,
                                 true,
                                 "",
                                 "Load Left banner.",
                                 "",
                                 "Hide Left banner.",
                                 "Left Banner view loaded an ad with response : ",
                                 "Left Banner view failed to load an ad with error : ",
                                 engine::LogLevel::Info};
    return slot;
}

const TulvaneAdsManager::BannerSlot& TulvaneAdsManager::rightSlot() {
    using M = TulvaneAdsManager;
    static const BannerSlot slot{&M::_RightBannerView,
                                 &ADUnit::RightSmallBanner,
                                 ads::AdSize::banner(),
                                 ads::AdPosition::TopRight,
                                 &smallBanneRightstatus,
                                 &RightSmallBannerLoaded,
                                 &M::RightBannerReady,
                                 &M::CreateRightBannerView,
                                 &M::RightBannersEvents,
                                 &M::DestroyRightBannerAd,
                                 &M::HideRightBanner,
                                 true,
                                 "Create  Load banner view.",
                                 "Load  Right banner view.",
                                 "Showing  Right banner view.",
                                 "Hide  Right banner view.",
                                 "Rigt Banner view loaded an ad with response : ",
                                 "Right Banner view failed to load an ad with error : ",
                                 engine::LogLevel::Info};
    return slot;
}

const TulvaneAdsManager::BannerSlot& TulvaneAdsManager::mediumSlot() {
    using M = TulvaneAdsManager;
    static const BannerSlot slot{&M::_MediumBanner,
                                 &ADUnit::MediumBannerId,
                                 ads::AdSize::mediumRectangle(),
                                 ads::AdPosition::BottomLeft,
                                 &Mediumstatus,
                                 &isMediumBannerLoaded,
                                 &M::MediumBannerReady,
                                 &M::CreateMediumBannerView,
                                 &M::MediumBannersEvents,
                                 &M::DestroyMediumBannerAd,
                                 &M::HideMediunBanner,
                                 false,
                                 "",
                                 "",
                                 "Showing banner view.",
                                 "",
                                 "Banner view loaded an ad with response : ",
                                 "Banner view failed to load an ad with error : ",
                                 engine::LogLevel::Error};
    return slot;
}

std::array<TulvaneAdsManager::BannerPlacement, 3> TulvaneAdsManager::bannerPlacements() {
    return {{{"LeftSmallBanner", leftSlot().size, leftSlot().position},
             {"RightSmallBanner", rightSlot().size, rightSlot().position},
             {"MediumBanner", mediumSlot().size, mediumSlot().position}}};
}

bool TulvaneAdsManager::LeftBannerReady() {
    return LeftSmallBannerLoaded;
}
bool TulvaneAdsManager::RightBannerReady() {
    return RightSmallBannerLoaded;
}
bool TulvaneAdsManager::MediumBannerReady() {
    return isMediumBannerLoaded;
}

void TulvaneAdsManager::LoadLeftBannerAd() {
    loadBanner(leftSlot());
}
void TulvaneAdsManager::LoadRightBannerAd() {
    loadBanner(rightSlot());
}
void TulvaneAdsManager::LoadMedBannAd() {
    loadBanner(mediumSlot());
}

void TulvaneAdsManager::ShowLeftBannerAd() {
    showBanner(leftSlot());
}
void TulvaneAdsManager::PlayRightBannAd() {
    showBanner(rightSlot());
}
void TulvaneAdsManager::ShowMediumBannerAd() {
    showBanner(mediumSlot());
}

void TulvaneAdsManager::HideLeftBanner() {
    hideBanner(leftSlot());
}
void TulvaneAdsManager::HideRightBanner() {
    hideBanner(rightSlot());
}
void TulvaneAdsManager::HideMediunBanner() {
    hideBanner(mediumSlot());
}

void TulvaneAdsManager::CreateLeftBannerView() {
    createBannerView(leftSlot());
}
void TulvaneAdsManager::CreateRightBannerView() {
    createBannerView(rightSlot());
}
void TulvaneAdsManager::CreateMediumBannerView() {
    createBannerView(mediumSlot());
}

void TulvaneAdsManager::LeftBannersEvents() {
    subscribeBannerEvents(leftSlot());
}
void TulvaneAdsManager::RightBannersEvents() {
    subscribeBannerEvents(rightSlot());
}
void TulvaneAdsManager::MediumBannersEvents() {
    subscribeBannerEvents(mediumSlot());
}

void TulvaneAdsManager::DestroyAd() {
    destroyBannerView(leftSlot());
}
void TulvaneAdsManager::DestroyRightBannerAd() {
    destroyBannerView(rightSlot());
}
void TulvaneAdsManager::DestroyMediumBannerAd() {
    destroyBannerView(mediumSlot());
}

void TulvaneAdsManager::loadBanner(const BannerSlot& slot) {
    if ((this->*slot.ready)() || *slot.state == AdsStatus::Loading) return;
    if (!isReachable()) return;
    (this->*slot.create)();
    *slot.state = AdsStatus::Loading;
    ads::BannerView& view = *(this->*slot.view);
    view.loadAd(ads::AdRequest{});
    if (slot.hiddenAfterLoadRequest) {
        view.hide();
        logIfAny(slot.loadLine);
    }
}

// Shows whatever view the slot has, loaded or still loading.
void TulvaneAdsManager::showBanner(const BannerSlot& slot) {
    if (!isAdmobInitialized || !(this->*slot.view)) return;
    logIfAny(slot.showLine);
    (this->*slot.hide)();
    ads::BannerView& view = *(this->*slot.view);
    view.show();
    view.setPosition(slot.position);
}

void TulvaneAdsManager::hideBanner(const BannerSlot& slot) {
    if (!(this->*slot.view)) return;
    (this->*slot.view)->hide();
    logIfAny(slot.hideLine);
}

void TulvaneAdsManager::createBannerView(const BannerSlot& slot) {
    (this->*slot.destroy)();
    logIfAny(slot.createLine);
    this->*slot.view =
        std::make_unique<ads::BannerView>(ADMOB_IDS.*slot.unit, slot.size, slot.position);
    (this->*slot.subscribe)();
}

void TulvaneAdsManager::subscribeBannerEvents(const BannerSlot& slot) {
    ads::BannerView& view = *(this->*slot.view);
    const engine::Ref<TulvaneAdsManager> self(this);
    view.onBannerAdLoaded = [self, &slot] {
        if (TulvaneAdsManager* manager = self.get()) manager->OnBannerLoaded(slot);
    };
    view.onBannerAdLoadFailed = [self, &slot](ads::AdError error) {
        if (TulvaneAdsManager* manager = self.get()) manager->OnBannerLoadFailed(slot, error);
    };
}

void TulvaneAdsManager::destroyBannerView(const BannerSlot& slot) {
    std::unique_ptr<ads::BannerView>& view = this->*slot.view;
    if (!view) return;
    engine::log().info(kDestroyLine);
    view->destroy();
    view.reset();
}

void TulvaneAdsManager::OnBannerLoaded(const BannerSlot& slot) {
    const ads::BannerView* view = (this->*slot.view).get();
    const std::optional<ads::ResponseInfo> response = view ? view->getResponseInfo() : std::nullopt;
    engine::log().info(std::string(slot.loadedPrefix) +
                       (response ? response->description() : std::string()));
    *slot.state = AdsStatus::Loaded;
    *slot.loaded = true;
    if (!slot.hiddenAfterLoadRequest && view) (this->*slot.view)->hide();
}

void TulvaneAdsManager::OnBannerLoadFailed(const BannerSlot& slot,
                                           std::optional<ads::AdError> error) {
    engine::log().write(slot.failedLevel, std::string(slot.failedPrefix) +
                                              (error ? error->description() : std::string()));
    *slot.state = AdsStatus::NoInventory;
    *slot.loaded = false;
}

}  // namespace game
