/*
 * Runs the ads kit's consent steps as a chain of callbacks: start() sends the update request, its
 * answer may lead to LoadForm, and the loaded form is shown while consent is required. A dismissal
 * without an error loads the next form. An error reported at any step ends the chain, with no
 * retry here.
 */
#include "game/ads/gdpr_consent_message.h"

#include <string>

#include "engine/core/log.h"

namespace game {

namespace ads = kits::ads;

void GDPRConsentMessage::start() {
    ads::ConsentDebugSettings debugSettings;
    debugSettings.debugGeography = ads::DebugGeography::EEA;
    debugSettings.testDeviceHashedIds = {""};
    ads::ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    request.consentDebugSettings = debugSettings;
    ads::ConsentInformation::update(request, bound(&GDPRConsentMessage::OnConsentInfoUpdated));
}

void GDPRConsentMessage::OnConsentInfoUpdated(std::optional<ads::FormError> error) {
    if (error) {
        engine::log().info(error->toString());
        engine::log().error(error->toString() + " " + error->message + " " +
                            std::to_string(error->errorCode));
        return;
    }
    if (ads::ConsentInformation::isConsentFormAvailable()) LoadForm();
}

void GDPRConsentMessage::LoadForm() {
    ads::ConsentForm::load(bound(&GDPRConsentMessage::OnLoadConsentForm));
}

void GDPRConsentMessage::OnLoadConsentForm(std::unique_ptr<ads::ConsentForm> consentForm,
                                           std::optional<ads::FormError> error) {
    if (error) {
        engine::log().error(error->toString());
        return;
    }
    // The move destroys the form held before, so at most one is owned at a time.
    _consentForm = std::move(consentForm);
    // This check ends the loop of showing and reloading: once the status is no longer Required,
    // the new form is kept but not shown.
    if (ads::ConsentInformation::consentStatus() == ads::ConsentStatus::Required)
        _consentForm->show(bound(&GDPRConsentMessage::OnShowForm));
}

// Dismissed: load a fresh form, which is shown again while consent is still required.
void GDPRConsentMessage::OnShowForm(std::optional<ads::FormError> error) {
    if (!error) LoadForm();
}

void describe(engine::Type<GDPRConsentMessage>& t) {
    t.operation("LoadForm", &GDPRConsentMessage::LoadForm);
}

}  // namespace game
