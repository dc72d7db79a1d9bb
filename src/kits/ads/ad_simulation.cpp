/*
 * Runs the simulated ad networks on one queue of delayed answers. NetworkState keeps that queue
 * together with the ad on screen and the open consent forms, and AdNetworkSimulation is the outer
 * face that reads this state and passes on the viewer's actions. Those actions are queued like the
 * network answers, so they take effect in a later beginFrame, not inside the call.
 */
#include "kits/ads/ad_simulation.h"

#include <algorithm>

#include <fmt/format.h>

#include "kits/ads/network_state.h"

namespace kits::ads {

// The network's own code and text apply when the outcome sets neither. Once either is set, the
// outcome's code stands, even 0: with own values 3 and "No fill.", {7, ""} gives 7 and "No fill.",
// while {0, "Busy"} gives 0 and "Busy".
std::pair<int, std::string> failureOf(const AdSimulationSettings::Outcome& outcome, int ownCode,
                                      std::string ownMessage) {
    if (outcome.code == 0 && outcome.message.empty()) return {ownCode, std::move(ownMessage)};
    return {outcome.code, outcome.message.empty() ? std::move(ownMessage) : outcome.message};
}

double NetworkState::now() const {
    return runtime.clock().unscaledTime;
}

bool NetworkState::reachable() const {
    return runtime.reachability() != engine::NetworkReachability::None;
}

std::optional<AdFormat> NetworkState::unitFormat(const std::string& unit) const {
    const auto& units = settings().units;
    if (auto it = units.find(unit); it != units.end()) return it->second;
    return std::nullopt;
}

std::optional<ResponseInfo> NetworkState::nextResponse() {
    // Counted even when no info is returned, so the numbering skips the responses served without
    // it.
    ++responses;
    if (!settings().responseInfo) return std::nullopt;
    return ResponseInfo{fmt::format("sim-response-{}", responses), "SimulatedNetworkAdapter"};
}

void NetworkState::after(double seconds, std::function<void()> deliver) {
    // Sorted by due time, then by order of queueing: 0.2 s asked at 10.0 falls due at 10.2, behind
    // a later request due at 10.1.
    queue.emplace(std::pair{now() + seconds, nextSequence++}, std::move(deliver));
}

void NetworkState::deliverDue() {
    const double time = now();
    // Answers queued by the deliveries below wait for the next frame.
    const uint64_t end = nextSequence;
    while (!queue.empty()) {
        auto first = queue.begin();
        // A new entry with no negative delay sorts behind the older due ones, so stopping at the
        // first new one leaves none of those waiting.
        if (first->first.first > time || first->first.second >= end) break;
        std::function<void()> deliver = std::move(first->second);
        // Removed before it runs, since the answer may itself change the queue.
        queue.erase(first);
        deliver();
    }
}

// Drops the ad without running its `close` callback, unlike closeScreen.
void NetworkState::leaveScreen(int owner) {
    if (screen && screen->owner == owner) screen.reset();
}

void NetworkState::closeScreen(int owner, bool early) {
    // A queued close can arrive after its ad has gone or another owner's has replaced it; it then
    // does nothing.
    if (!screen || screen->owner != owner) return;
    const std::function<void(bool)> close = std::move(screen->close);
    // Cleared before the callback, which therefore finds the screen free.
    screen.reset();
    if (close) close(early);
}

void NetworkState::dismissForm(int id, AdSimulationSettings::Choice choice) {
    auto it = formsOnScreen.find(id);
    if (it == formsOnScreen.end()) return;
    const std::function<void(std::optional<FormError>)> onDismissed = std::move(it->second);
    formsOnScreen.erase(it);
    // Stored before the callback runs, so the handler already finds the new state in the settings.
    if (choice == AdSimulationSettings::Choice::Obtained)
        settings().consentState = ConsentStatus::Obtained;
    if (onDismissed) onDismissed(std::nullopt);
}

AdNetworkSimulation::AdNetworkSimulation(engine::Runtime& runtime)
    : state_(std::make_shared<State>(*this, runtime)) {}

AdNetworkSimulation::~AdNetworkSimulation() = default;

AdNetworkSimulation& AdNetworkSimulation::of(engine::Runtime& runtime) {
    return runtime.context().get<AdNetworkSimulation>();
}

AdNetworkSimulation& AdNetworkSimulation::current() {
    return of(engine::Runtime::current());
}

BannerVisibility AdNetworkSimulation::banner(AdFormat slot) const {
    // The first match from the back decides: a hidden newest view gives Hidden even if an older
    // one of that format is visible.
    for (auto it = state_->banners.rbegin(); it != state_->banners.rend(); ++it)
        if (it->second.format == slot)
            return it->second.visible ? BannerVisibility::Visible : BannerVisibility::Hidden;
    return BannerVisibility::None;
}

std::optional<AdFormat> AdNetworkSimulation::showing() const {
    if (!state_->screen) return std::nullopt;
    return state_->screen->format;
}

int AdNetworkSimulation::consentShownCount() const {
    return state_->consentShown;
}

std::optional<VideoStartRequest> AdNetworkSimulation::videoStartRequest() const {
    return state_->videoStartRequest;
}

std::optional<double> AdNetworkSimulation::fullScreenSecondsLeft() const {
    if (!state_->screen) return std::nullopt;
    // Closing waits for a frame, so the time may have passed `closesAt`: 12.0 read at 12.1 gives
    // 0, not -0.1.
    return std::max(0.0, state_->screen->closesAt - state_->now());
}

bool AdNetworkSimulation::closeFullScreen() {
    if (!state_->screen) return false;
    // The queue holding this lambda belongs to the state, so a plain pointer is enough; a shared
    // one would let the state keep itself alive.
    state_->after(0, [state = state_.get(), owner = state_->screen->owner] {
        state->closeScreen(owner, true);
    });
    return true;
}

bool AdNetworkSimulation::consentFormShowing() const {
    return !state_->formsOnScreen.empty();
}

bool AdNetworkSimulation::answerConsentForm(bool consents) {
    if (state_->formsOnScreen.empty()) return false;
    const auto choice =
        consents ? AdSimulationSettings::Choice::Obtained : AdSimulationSettings::Choice::Required;
    // The form's id is fixed now; a second answer before the next frame names the same form and
    // finds it gone.
    state_->after(0, [state = state_.get(), id = state_->formsOnScreen.begin()->first, choice] {
        state->dismissForm(id, choice);
    });
    return true;
}

void AdNetworkSimulation::beginFrame() {
    state_->deliverDue();
}

void AdNetworkSimulation::answerAfter(double seconds, std::function<void()> deliver) {
    state_->after(seconds, std::move(deliver));
}

}  // namespace kits::ads
