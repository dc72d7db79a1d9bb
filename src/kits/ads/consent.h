#pragma once

// The first ad network's consent kit, answered by the simulation (`consent ...` knobs).
// Callbacks run on the main thread, later than the call.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kits::ads {

enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings consentDebugSettings;
};

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

struct FormError {
    int errorCode = 0;
    std::string message;
    // The error's default text form, e.g. "FormError 2: Network error.".
    [[nodiscard]] std::string toString() const;
};

class ConsentInformation {
  public:
    ConsentInformation() = delete;
    static void update(ConsentRequestParameters parameters,
                       std::function<void(std::optional<FormError>)> onUpdated);
    [[nodiscard]] static bool isConsentFormAvailable();
    [[nodiscard]] static ConsentStatus consentStatus();
};

class ConsentForm {
  public:
    using LoadCallback =
        std::function<void(std::unique_ptr<ConsentForm>, std::optional<FormError>)>;
    static void load(LoadCallback onLoaded);
    // Runs once the user dismissed the form (no error) or it failed to show (an error).
    void show(std::function<void(std::optional<FormError>)> onDismissed);

    explicit ConsentForm(int id) : id_(id) {}  // made by the simulation

  private:
    int id_;
};

}  // namespace kits::ads
