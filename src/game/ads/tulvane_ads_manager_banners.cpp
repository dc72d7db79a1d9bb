// The three banner slots. They share their load, show and hide steps; a BannerSlot defines
// what differs, field by field by name.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/ads/tulvane_ads_manager.h"

namespace game {

namespace ads = kits::ads;

// Describes one slot as pointers into the manager, so that a single set of shared steps can serve
// any of the slots. The steps resolve the member pointers with this->* on the manager they run
// for. Event callbacks keep a reference to the slot, so a slot must outlive every view made from
// it; the slot functions below ensure this with static objects.
struct TulvaneAdsManager::BannerSlot {
    using M = TulvaneAdsManager;
    // The slot's name in ADUnit and in the screens' layout rules.
    std::string_view name;
    std::unique_ptr<ads::BannerView> M::*view = nullptr;
    // Read from ADMOB_IDS when the view is created, so the slot follows whichever id set awake()
    // has picked by then.
    std::string ADUnit::*unit = nullptr;
    ads::AdSize size;
    ads::AdPosition position = ads::AdPosition::TopLeft;
    // The state and the loaded flag are class-wide, hence plain pointers, while the view belongs
    // to one manager and needs a member pointer.
    AdsStatus* state = nullptr;
    bool* loaded = nullptr;
    // The slot's own operations, which the shared steps call.
    bool (M::*ready)() = nullptr;
    // These point at the slot's named methods, which only hand the same slot back to the shared
    // step. loadBanner thus reaches createBannerView through create, and that reaches
    // destroyBannerView and subscribeBannerEvents.
    void (M::*create)() = nullptr;
    void (M::*subscribe)() = nullptr;
    void (M::*destroy)() = nullptr;
    void (M::*hide)() = nullptr;
    // The view hides as soon as its load is asked for; otherwise once it has loaded.
    bool hiddenAfterLoadRequest = false;
    // What the steps log; a line left out is not written.
    std::optional<std::string_view> createLine = std::nullopt;
    std::optional<std::string_view> loadLine = std::nullopt;
    std::optional<std::string_view> showLine = std::nullopt;
    std::optional<std::string_view> hideLine = std::nullopt;
    std::string_view loadedPrefix;
    std::string_view failedPrefix;
    engine::LogLevel failedLevel = engine::LogLevel::Info;
};

namespace {

constexpr std::string_view kDestroyLine = "Destroying banner ad.";

void logIfAny(std::optional<std::string_view> line) {
    if (line) engine::log().info(*line);
}

}  // namespace

// Built on the first call and kept until the program ends, which lets event handlers hold a
// reference to it. No createLine or showLine is given, so those two steps add no line of their own
// for this slot.
const TulvaneAdsManager::BannerSlot& TulvaneAdsManager::leftSlot() {
    using M = TulvaneAdsManager;
    static const BannerSlot slot{
        .name = "LeftSmallBanner",
        .view = &M::_LeftBannerView,
        .unit = &ADUnit::LeftSmallBanner,
        .size = ads::AdSize::banner(),
        .position = ads::AdPosition::TopLeft,
        .state = &smallBannerleftStatus,
        .loaded = &LeftSmallBannerLoaded,
        .ready = &M::LeftBannerReady,
        .create = &M::CreateLeftBannerView,
        .subscribe = &M::LeftBannersEvents,
        .destroy = &M::DestroyAd,
        .hide = &M::HideLeftBanner,
        .hiddenAfterLoadRequest = true,
        .loadLine = "Load Left banner.",
        .hideLine = "Hide Left banner.",
        .loadedPrefix = "Left Banner view loaded an ad with response : ",
        .failedPrefix = "Left Banner view failed to load an ad with error : ",
    };
    return slot;
}

const TulvaneAdsManager::BannerSlot& TulvaneAdsManager::rightSlot() {
    using M = TulvaneAdsManager;
    static const BannerSlot slot{
        .name = "RightSmallBanner",
        .view = &M::_RightBannerView,
        .unit = &ADUnit::RightSmallBanner,
        .size = ads::AdSize::banner(),
        .position = ads::AdPosition::TopRight,
        .state = &smallBanneRightstatus,
        .loaded = &RightSmallBannerLoaded,
        .ready = &M::RightBannerReady,
        .create = &M::CreateRightBannerView,
        .subscribe = &M::RightBannersEvents,
        .destroy = &M::DestroyRightBannerAd,
        .hide = &M::HideRightBanner,
        .hiddenAfterLoadRequest = true,
        .createLine = "Create  Load banner view.",
        .loadLine = "Load  Right banner view.",
        .showLine = "Showing  Right banner view.",
        .hideLine = "Hide  Right banner view.",
        .loadedPrefix = "Rigt Banner view loaded an ad with response : ",
        .failedPrefix = "Right Banner view failed to load an ad with error : ",
    };
    return slot;
}

// The one slot that stays unhidden when its load is asked for: OnBannerLoaded hides it once the ad
// has arrived. Its load failures are logged as errors, while the other slots keep the default Info
// level.
const TulvaneAdsManager::BannerSlot& TulvaneAdsManager::mediumSlot() {
    using M = TulvaneAdsManager;
    static const BannerSlot slot{
        .name = "MediumBanner",
        .view = &M::_MediumBanner,
        .unit = &ADUnit::MediumBannerId,
        .size = ads::AdSize::mediumRectangle(),
        .position = ads::AdPosition::BottomLeft,
        .state = &Mediumstatus,
        .loaded = &isMediumBannerLoaded,
        .ready = &M::MediumBannerReady,
        .create = &M::CreateMediumBannerView,
        .subscribe = &M::MediumBannersEvents,
        .destroy = &M::DestroyMediumBannerAd,
        .hide = &M::HideMediunBanner,
        .hiddenAfterLoadRequest = false,
        .showLine = "Showing banner view.",
        .loadedPrefix = "Banner view loaded an ad with response : ",
        .failedPrefix = "Banner view failed to load an ad with error : ",
        .failedLevel = engine::LogLevel::Error,
    };
    return slot;
}

// Gives the layout code each slot's name, size and position in the order left, right, medium. The
// array length must grow with the list in the loop, since the index is not checked.
std::array<TulvaneAdsManager::BannerPlacement, 3> TulvaneAdsManager::bannerPlacements() {
    std::array<BannerPlacement, 3> placements;
    size_t i = 0;
    for (const BannerSlot* slot : {&leftSlot(), &rightSlot(), &mediumSlot()})
        placements[i++] = {slot->name, slot->size, slot->position};
    return placements;
}

// The flag is set by OnBannerLoaded and cleared by OnBannerLoadFailed and by the reset at the
// start of a run. While it is true, loadBanner does nothing for this slot.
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

// Starts a load unless one is under way or an ad is already loaded. After a failure the state is
// NoInventory and the flag false, so the next call gets through and builds a fresh view.
void TulvaneAdsManager::loadBanner(const BannerSlot& slot) {
    if ((this->*slot.ready)() || *slot.state == AdsStatus::Loading) return;
    // Leaves before the old view or the state is touched, so a call made offline changes nothing
    // and can simply be repeated later.
    if (!isReachable()) return;
    (this->*slot.create)();
    *slot.state = AdsStatus::Loading;
    // Taken only after create has run, because create replaces the view object and an earlier
    // reference would dangle. The state is already Loading here, so a result delivered from within
    // loadAd would not be overwritten.
    ads::BannerView& view = *(this->*slot.view);
    view.loadAd(ads::AdRequest{});
    if (slot.hiddenAfterLoadRequest) {
        view.hide();
        logIfAny(slot.loadLine);
    }
}

// Shows whatever view the slot has, loaded or still loading.
void TulvaneAdsManager::showBanner(const BannerSlot& slot) {
    // The view exists only once loadBanner has created it, so a show request before the first load
    // is dropped, not remembered.
    if (!isAdmobInitialized || !(this->*slot.view)) return;
    // The hide step that follows logs too. Showing the right banner writes its show line and then
    // its hide line; showing the left one writes only "Hide Left banner."
    logIfAny(slot.showLine);
    (this->*slot.hide)();
    ads::BannerView& view = *(this->*slot.view);
    view.show();
    view.setPosition(slot.position);
}

void TulvaneAdsManager::hideBanner(const BannerSlot& slot) {
    // The view is null before the first load and after a destroy; then nothing is hidden or
    // logged.
    if (!(this->*slot.view)) return;
    (this->*slot.view)->hide();
    logIfAny(slot.hideLine);
}

// Destroys the previous view first, so that it gets its destroy() call; the assignment below would
// otherwise just delete it.
void TulvaneAdsManager::createBannerView(const BannerSlot& slot) {
    (this->*slot.destroy)();
    logIfAny(slot.createLine);
    // The view must be stored before subscribe runs, because subscribeBannerEvents dereferences
    // the slot's view.
    this->*slot.view =
        std::make_unique<ads::BannerView>(ADMOB_IDS.*slot.unit, slot.size, slot.position);
    (this->*slot.subscribe)();
}

void TulvaneAdsManager::subscribeBannerEvents(const BannerSlot& slot) {
    ads::BannerView& view = *(this->*slot.view);
    // The handlers hold a Ref and test it on each event, so an event that arrives after the
    // manager is gone is ignored. Capturing slot by reference is valid beyond this call because it
    // refers to the static slot object, not to the parameter.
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
    // The view is told to destroy itself while it is still owned; reset() then frees the object
    // and leaves null, which the other steps test for.
    view->destroy();
    view.reset();
}

void TulvaneAdsManager::OnBannerLoaded(const BannerSlot& slot) {
    const ads::BannerView* view = (this->*slot.view).get();
    // Without a view or a response, the log line is the prefix alone.
    const std::optional<ads::ResponseInfo> response = view ? view->getResponseInfo() : std::nullopt;
    engine::log().info(std::string(slot.loadedPrefix) +
                       (response ? response->description() : std::string()));
    *slot.state = AdsStatus::Loaded;
    *slot.loaded = true;
    // Hides through the owning pointer, since the local one is const. This is the counterpart of
    // the early hide in loadBanner, so a slot is hidden by one of the two places, not both.
    if (!slot.hiddenAfterLoadRequest && view) (this->*slot.view)->hide();
}

// Records the failure but starts no new load; the next loadBanner call for the slot does that.
void TulvaneAdsManager::OnBannerLoadFailed(const BannerSlot& slot,
                                           std::optional<ads::AdError> error) {
    engine::log().write(slot.failedLevel, std::string(slot.failedPrefix) +
                                              (error ? error->description() : std::string()));
    *slot.state = AdsStatus::NoInventory;
    *slot.loaded = false;
}

}  // namespace game
