// The consent kit. The user's consent state is the simulation's `consentState` setting: a
// dismissed form writes the user's choice there, so whoever keeps the settings keeps the choice.

#include "kits/ads/consent.h"

#include <fmt/format.h>

#include "kits/ads/network_state.h"

namespace kits::ads {

namespace {

// A failed outcome without a code or text of its own becomes form_error::internal with "Internal
// error."; an outcome marked ok gives no error, whatever its other fields hold.
std::optional<FormError> formErrorOf(const AdSimulationSettings::Outcome& outcome) {
    if (outcome.ok) return std::nullopt;
    auto [code, message] = failureOf(outcome, form_error::internal, "Internal error.");
    return FormError{code, std::move(message)};
}

}  // namespace

// "FormError 1: Internal error."
std::string FormError::toString() const {
    return fmt::format("FormError {}: {}", errorCode, message);
}

void ConsentInformation::update(ConsentRequestParameters /*parameters*/,
                                std::function<void(std::optional<FormError>)> onUpdated) {
    NetworkState& network = AdNetworkSimulation::current().state();
    // The outcome is settled at the call, so a setting changed during the latency affects only
    // later requests.
    const std::optional<FormError> error = formErrorOf(network.settings().consentUpdate);
    network.after(network.settings().latencySeconds,
                  [&network, error, onUpdated = std::move(onUpdated)] {
                      // Raised before the callback, which may ask for the status or the form at
                      // once. A failed update does not clear it, so an earlier success still
                      // counts.
                      if (!error) network.consentUpdated = true;
                      if (onUpdated) onUpdated(error);
                  });
}

bool ConsentInformation::isConsentFormAvailable() {
    NetworkState& network = AdNetworkSimulation::current().state();
    return network.consentUpdated && network.settings().consentFormAvailable;
}

ConsentStatus ConsentInformation::consentStatus() {
    NetworkState& network = AdNetworkSimulation::current().state();
    // The setting holds a value from the beginning, but it is reported only after an update has
    // succeeded.
    return network.consentUpdated ? network.settings().consentState : ConsentStatus::Unknown;
}

void ConsentForm::load(LoadCallback onLoaded) {
    NetworkState& network = AdNetworkSimulation::current().state();
    const std::optional<FormError> error = formErrorOf(network.settings().consentLoad);
    network.after(network.settings().latencySeconds,
                  [&network, error, onLoaded = std::move(onLoaded)] {
                      // Without a callback nobody could own the form, so none is made and no
                      // identifier is used up.
                      if (!onLoaded) return;
                      if (error)
                          onLoaded(nullptr, error);
                      else
                          onLoaded(std::make_unique<ConsentForm>(network.nextId++), std::nullopt);
                  });
}

// The callback does not run inside this call: failures are queued as well, with the same latency
// as a dismissal. The choice is also fixed here, so changing the setting while the form is up does
// not alter the timed dismissal.
void ConsentForm::show(std::function<void(std::optional<FormError>)> onDismissed) {
    NetworkState& network = AdNetworkSimulation::current().state();
    using Choice = AdSimulationSettings::Choice;
    const Choice choice = network.settings().consentChoice;
    std::optional<FormError> error;
    // Tested before the setting, so showing a form twice is reported as reuse even when the choice
    // is Fail.
    if (network.shownForms.contains(id_))
        error = FormError{form_error::invalidOperation, "The form has already been shown."};
    else if (choice == Choice::Fail)
        error = FormError{form_error::invalidOperation, "The form could not be shown."};
    if (!error) {
        // Only a form that really goes up is recorded and counted. One refused by Choice::Fail can
        // be shown later, once the setting has changed.
        network.shownForms.insert(id_);
        ++network.consentShown;
    }
    if (error) {
        network.after(network.settings().latencySeconds,
                      [error, onDismissed = std::move(onDismissed)] {
                          if (onDismissed) onDismissed(error);
                      });
        return;
    }
    // The form is on screen from now on, with its callback kept under its identifier. With a
    // latency of 0.2 s, a viewer's answer given after 0.1 s dismisses it first, and the dismissal
    // queued below then finds no entry.
    network.formsOnScreen[id_] = std::move(onDismissed);
    network.after(network.settings().latencySeconds,
                  [&network, id = id_, choice] { network.dismissForm(id, choice); });
}

}  // namespace kits::ads
