// Interstitials, rewarded ads and rewarded interstitials of the first network. A handle exists
// once its load has filled; it shows once, and its events stop when it is destroyed or freed.

#include <array>

#include "kits/ads/mobile_ads.h"
#include "kits/ads/network_state.h"

namespace kits::ads {

namespace {

// What one paid event is worth, in micro-units of US dollars, by format.
long long paidMicros(AdFormat format) {
    // In dollars these are 0.025, 0.02 and 0.0125; the last serves both interstitial formats.
    switch (format) {
        case AdFormat::Rewarded:
            return 25000;
        case AdFormat::RewardedInterstitial:
            return 20000;
        default:
            return 12500;
    }
}

const Reward kReward{10, "coins"};

// Settles the result at the call but builds the ad only when the answer is due, so a failed load
// creates no handle and uses no identifier. Ad must be constructible from the weak state and an
// identifier, and must have an `events` member.
template <class Ad>
void loadFullScreen(const std::string& unit, std::initializer_list<AdFormat> accepts,
                    std::string_view kind, typename Ad::LoadCallback callback) {
    NetworkState& network = AdNetworkSimulation::current().state();
    const std::optional<AdError> error = firstNetworkLoadError(network, unit, accepts, kind);
    const std::optional<AdFormat> format = network.unitFormat(unit);
    // A failed load does not use up a response number.
    const std::optional<ResponseInfo> response = error ? std::nullopt : network.nextResponse();
    network.after(network.settings().latencySeconds, [&network, error, format, response,
                                                      callback = std::move(callback)] {
        if (error) {
            if (callback) callback(nullptr, error);
            return;
        }
        const int id = network.nextId++;
        auto ad = std::make_unique<Ad>(network.weak_from_this(), id);
        // The entry points at the events inside the ad, so it must be erased before the ad is
        // freed; moving the unique_ptr leaves that address unchanged. `*format` holds a value
        // here, because a unit without one was refused with an error. The entry is made before the
        // callback, which may show the ad right away.
        network.handles.emplace(
            id, NetworkState::FullScreen{&ad->events, *format, response, false, nullptr});
        if (callback) callback(std::move(ad), std::nullopt);
    });
}

// Runs one of a live handle's event handlers; a copy, since the handler may free the handle.
template <class Handler, class... Args>
void raise(NetworkState& network, int id, Handler FullScreenEvents::*event, Args... args) {
    // Found by identifier at delivery time, since the ad may have been destroyed after the event
    // was queued; the event is then dropped.
    auto it = network.handles.find(id);
    if (it == network.handles.end()) return;
    const Handler handler = it->second.events->*event;
    if (handler) handler(args...);
}

// Queues either one failure event or the whole run of a showing: opened, impression, paid, the
// reward if earned, then closed. That order rests on the order of the `after` calls below, as
// entries with equal due times run in the order they were queued.
void showFullScreen(const std::weak_ptr<NetworkState>& weak, int id,
                    std::function<void(Reward)> onReward, bool rewarded) {
    const std::shared_ptr<NetworkState> shared = weak.lock();
    if (!shared) return;
    NetworkState& network = *shared;
    auto it = network.handles.find(id);
    if (it == network.handles.end()) return;
    NetworkState::FullScreen& ad = it->second;
    const AdSimulationSettings& settings = network.settings();
    const AdSimulationSettings::Outcome& open = settings.open[size_t(ad.format)];

    std::optional<AdError> failure;
    // Reuse is tested first, so showing an ad again while it is itself on screen reports adReused
    // and not alreadyShowing.
    if (ad.shown)
        failure = AdError{ad_error::adReused, "The ad has already been shown."};
    else if (network.screen)
        failure = AdError{ad_error::alreadyShowing, "Another full-screen ad is showing."};
    else if (!open.ok)
        failure = AdError{ad_error::internal, open.message.empty()
                                                  ? "The ad failed to show full screen content."
                                                  : open.message};
    if (failure) {
        network.after(0, [&network, id, error = *failure] {
            raise(network, id, &FullScreenEvents::onAdFullScreenContentFailed, error);
        });
        return;
    }

    // Set only once the tests have passed, so an ad refused because the screen was taken can still
    // be shown later.
    ad.shown = true;
    ad.onReward = std::move(onReward);
    // The screen is taken at once, although the opened event comes later, so a second ad shown in
    // the same frame is refused.
    network.screen = NetworkState::Screen{
        ad.format, id, network.now() + settings.viewSeconds, [&network, id](bool /*early*/) {
            raise(network, id, &FullScreenEvents::onAdFullScreenContentClosed);
        }};
    network.after(
        0, [&network, id] { raise(network, id, &FullScreenEvents::onAdFullScreenContentOpened); });
    network.after(
        0, [&network, id] { raise(network, id, &FullScreenEvents::onAdImpressionRecorded); });
    // The value is worked out now, because `ad` refers to a map entry that may be gone when the
    // event is delivered.
    network.after(0, [&network, id, value = AdValue{paidMicros(ad.format), "USD"}] {
        raise(network, id, &FullScreenEvents::onAdPaid, value);
    });
    if (rewarded && settings.viewerEarns) {
        // Must be queued before the closing below, which has the same due time. Run the other way
        // round, the closing would empty the screen first and the owner test would withhold every
        // reward.
        network.after(settings.viewSeconds, [&network, id] {
            // A viewer who closed the ad early has not earned the reward.
            if (!network.screen || network.screen->owner != id) return;
            auto entry = network.handles.find(id);
            if (entry == network.handles.end()) return;
            // Copied, because the handler may destroy the ad and with it the entry that holds the
            // function.
            const std::function<void(Reward)> handler = entry->second.onReward;
            if (handler) handler(kReward);
        });
    }
    // Finds nothing to do when the viewer has closed the ad already or the ad was destroyed.
    network.after(settings.viewSeconds, [&network, id] { network.closeScreen(id, false); });
}

}  // namespace

// Says only that the ad still exists and has not been shown. Showing it can still fail, for
// instance while another ad is on screen.
bool FullScreenAd::canShowAd() const {
    const std::shared_ptr<NetworkState> network = network_.lock();
    if (!network) return false;
    auto it = network->handles.find(id_);
    return it != network->handles.end() && !it->second.shown;
}

// Events still queued for the ad are dropped once its entry is gone, and an ad on screen vanishes
// without a closed event. A second call changes nothing.
void FullScreenAd::destroy() {
    const std::shared_ptr<NetworkState> network = network_.lock();
    if (!network) return;
    network->handles.erase(id_);
    network->leaveScreen(id_);
}

std::optional<ResponseInfo> FullScreenAd::getResponseInfo() const {
    const std::shared_ptr<NetworkState> network = network_.lock();
    if (!network) return std::nullopt;
    auto it = network->handles.find(id_);
    return it == network->handles.end() ? std::nullopt : it->second.response;
}

void FullScreenAd::showWith(std::function<void(Reward)> onReward, bool rewarded) {
    showFullScreen(network_, id_, std::move(onReward), rewarded);
}

// Units of both interstitial formats are accepted. The handle keeps the unit's own format, which
// later selects the `open` setting that applies when the ad is shown.
void InterstitialAd::load(std::string unitId, AdRequest /*request*/, LoadCallback callback) {
    loadFullScreen<InterstitialAd>(unitId, {AdFormat::Interstitial, AdFormat::MenuInterstitial},
                                   "an interstitial", std::move(callback));
}

void RewardedAd::load(std::string unitId, AdRequest /*request*/, LoadCallback callback) {
    loadFullScreen<RewardedAd>(unitId, {AdFormat::Rewarded}, "a rewarded ad", std::move(callback));
}

void RewardedInterstitialAd::load(std::string unitId, AdRequest /*request*/,
                                  LoadCallback callback) {
    loadFullScreen<RewardedInterstitialAd>(unitId, {AdFormat::RewardedInterstitial},
                                           "a rewarded interstitial", std::move(callback));
}

}  // namespace kits::ads
