// The first network's start-up and banner views; full_screen_ads.cpp has the other formats.

#include "kits/ads/mobile_ads.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "kits/ads/network_state.h"

namespace kits::ads {

// The first failing test decides the error: reachability, a known unit, a fitting format, then the
// fill setting, which can only be indexed once the format is known. `kind` carries its article
// because it ends the message: a rewarded unit loaded as a banner is "of format rewarded, not a
// banner."
std::optional<AdError> firstNetworkLoadError(NetworkState& network, const std::string& unit,
                                             std::initializer_list<AdFormat> accepts,
                                             std::string_view kind) {
    if (!network.reachable()) return AdError{ad_error::networkError, "Network error."};
    const std::optional<AdFormat> format = network.unitFormat(unit);
    if (!format)
        return AdError{ad_error::invalidRequest,
                       fmt::format("Invalid request: unknown ad unit '{}'.", unit)};
    if (std::find(accepts.begin(), accepts.end(), *format) == accepts.end())
        return AdError{ad_error::invalidRequest,
                       fmt::format("Invalid request: ad unit '{}' is of format {}, not {}.", unit,
                                   adFormatName(*format), kind)};
    const AdSimulationSettings::Outcome& fill = network.settings().fill[size_t(*format)];
    if (fill.ok) return std::nullopt;
    // Only the text can come from the setting; its code is not used, and the error carries noFill.
    return AdError{ad_error::noFill, fill.message.empty() ? "No fill." : fill.message};
}

void MobileAds::setRaiseAdEventsOnMainThread(bool value) {
    AdNetworkSimulation::current().state().raiseOnMainThread = value;
}

bool MobileAds::raiseAdEventsOnMainThread() {
    return AdNetworkSimulation::current().state().raiseOnMainThread;
}

void MobileAds::initialize(std::function<void()> onInitialized) {
    NetworkState& network = AdNetworkSimulation::current().state();
    // A copy, so changing the settings before the answer is due does not alter this start.
    const AdSimulationSettings::Outcome outcome = network.settings().firstInit;
    network.after(network.settings().initSeconds, [&network, outcome, onInitialized] {
        // A failed start is only logged. onInitialized is not called, so a caller waiting for it
        // gets no signal.
        if (!outcome.ok) {
            const auto [code, message] = failureOf(outcome, ad_error::internal, "Internal error.");
            engine::log().info(fmt::format("ads simulation: the first ad network did not start: {}",
                                           AdError{code, message}.description()));
            return;
        }
        // Set before the callback, so that what it runs already finds the network started.
        network.firstStarted = true;
        if (onInitialized) onInitialized();
    });
}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position) {
    NetworkState& network = AdNetworkSimulation::current().state();
    network_ = network.weak_from_this();
    id_ = network.nextId++;
    // The entry keeps a plain pointer to this view, which load answers use to reach its handlers.
    // The destructor erases the entry, so the pointer does not outlast the view. A new view counts
    // as visible, and an unknown unit is accepted here and reported only by loadAd.
    network.banners.emplace(id_, NetworkState::Banner{this, network.unitFormat(unitId), position,
                                                      true, std::nullopt, size});
    // Moved last, since the format lookup above still reads unitId.
    unit_ = std::move(unitId);
}

BannerView::~BannerView() {
    destroy();
}

// The error is determined at the call and delivered after the latency. On a destroyed view, or
// once the simulation is gone, the call does nothing and no handler runs.
void BannerView::loadAd(AdRequest /*request*/) {
    const std::shared_ptr<NetworkState> network = network_.lock();
    if (!network || !network->banners.contains(id_)) return;
    std::optional<AdError> error = firstNetworkLoadError(
        *network, unit_, {AdFormat::BannerLeft, AdFormat::BannerRight, AdFormat::BannerMedium},
        "a banner");
    std::optional<ResponseInfo> response = error ? std::nullopt : network->nextResponse();
    NetworkState* state = network.get();
    network->after(network->settings().latencySeconds, [state, id = id_, error, response] {
        // The view is looked up again by identifier, because it may have been destroyed while the
        // answer was waiting.
        auto it = state->banners.find(id);
        if (it == state->banners.end()) return;
        BannerView& view = *it->second.view;
        if (error) {
            // A failed reload also discards what an earlier load left, so getResponseInfo returns
            // nothing afterwards.
            it->second.response.reset();
            it->second.loaded = false;
            // The handler is copied before it runs, as it may destroy the view that holds it. For
            // the same reason the entry is not touched after the call, here or in the success case
            // below.
            if (std::function<void(AdError)> failed = view.onBannerAdLoadFailed) failed(*error);
            return;
        }
        // Stored before the handler runs, so that it can already read the new response
        // information.
        it->second.response = response;
        it->second.loaded = true;
        if (std::function<void()> loaded = view.onBannerAdLoaded) loaded();
    });
}

namespace {

// The result points into the map and is valid only while the state and the entry last, so callers
// use it at once and do not keep it.
NetworkState::Banner* bannerOf(const std::weak_ptr<NetworkState>& weak, int id) {
    const std::shared_ptr<NetworkState> network = weak.lock();
    if (!network) return nullptr;
    auto it = network->banners.find(id);
    return it == network->banners.end() ? nullptr : &it->second;
}

}  // namespace

// Visibility is kept apart from loading: a view can be switched on or off before an ad has loaded,
// and a load does not change it.
void BannerView::show() {
    if (NetworkState::Banner* banner = bannerOf(network_, id_)) banner->visible = true;
}

void BannerView::hide() {
    if (NetworkState::Banner* banner = bannerOf(network_, id_)) banner->visible = false;
}

void BannerView::setPosition(AdPosition position) {
    if (NetworkState::Banner* banner = bannerOf(network_, id_)) banner->position = position;
}

// Removes the entry but not the object. Later calls on the view find no entry and do nothing, and
// a load still waiting is dropped without running a handler.
void BannerView::destroy() {
    if (const std::shared_ptr<NetworkState> network = network_.lock()) network->banners.erase(id_);
}

std::optional<ResponseInfo> BannerView::getResponseInfo() const {
    const NetworkState::Banner* banner = bannerOf(network_, id_);
    return banner ? banner->response : std::nullopt;
}

}  // namespace kits::ads
