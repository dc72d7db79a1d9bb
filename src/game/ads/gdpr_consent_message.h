#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/component.h"
#include "engine/reflect/type.h"
#include "kits/ads/consent.h"

namespace game {

// The consent flow, once per start: update the consent information, load the form when one is
// available, and show it for as long as consent stays required. Nothing is stored by the game
// (the consent kit keeps the user's choice) and nothing is shown of its own.
class GDPRConsentMessage final : public engine::Component {
  public:
    void start() override;

    void OnConsentInfoUpdated(std::optional<kits::ads::FormError> error);
    void LoadForm();
    void OnLoadConsentForm(std::unique_ptr<kits::ads::ConsentForm> consentForm,
                           std::optional<kits::ads::FormError> error);
    void OnShowForm(std::optional<kits::ads::FormError> error);

  private:
    // The form the kit loaded last.
    std::unique_ptr<kits::ads::ConsentForm> _consentForm;

    // A kit callback that calls `fn` while this component exists, and otherwise nothing.
    template <class... Args>
    [[nodiscard]] auto bound(void (GDPRConsentMessage::*fn)(Args...)) {
        return [self = engine::Ref<GDPRConsentMessage>(this), fn](Args... args) {
            if (GDPRConsentMessage* message = self.get()) (message->*fn)(std::move(args)...);
        };
    }
};

void describe(engine::Type<GDPRConsentMessage>& t);

}  // namespace game
