#pragma once

// The simulated ad and consent networks behind mobile_ads.h, consent.h and video_ads.h.
// One simulation per runtime (AdNetworkSimulation::of). Requests are answered after their
// latency in unscaled time, between frames, in request order; with no network reachability
// every load fails with a network error.

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/runtime.h"
#include "engine/platform/outside_file.h"
#include "kits/ads/ad_types.h"
#include "kits/ads/consent.h"

namespace kits::ads {

// The knobs of the simulation. Defaults: both networks start after 0.1 s, every load fills
// after 0.2 s, a full-screen ad stays up 1 s and is closed with the reward earned (video:
// completed), every ad opens, consent is not required.
struct AdSimulationSettings {
    struct Outcome {
        bool ok = true;
        int code = 0;
        std::string message;  // error text of a failure; empty: the network's own text
    };
    Outcome firstInit;  // `ads init first ok|fail [CODE "MESSAGE"]`
    Outcome videoInit;  // `ads init video ...`
    double initSeconds = 0.1;
    std::array<Outcome, adFormatCount> fill{};  // `ads fill FORMAT yes|no ["ERROR TEXT"]`
    std::array<Outcome, adFormatCount> open{};  // `ads open FORMAT ok|fail ["ERROR TEXT"]`
    double latencySeconds = 0.2;                // `ads latency`
    double viewSeconds = 1.0;                   // `ads view`
    bool viewerEarns = true;                    // `ads viewer earn|skip`

    ConsentStatus consentState = ConsentStatus::NotRequired;  // `consent state`
    Outcome consentUpdate;                                    // `consent update`
    bool consentFormAvailable = true;                         // `consent form`
    Outcome consentLoad;                                      // `consent load`
    // `consent choice obtained|required|fail`: the state a dismissed form leaves, or a failure
    // to show.
    enum class Choice { Obtained, Required, Fail } consentChoice = Choice::Obtained;

    // Whether served ads carry response information; without it the game logs its prefix alone.
    bool responseInfo = true;

    // Unit identifiers and their formats, as the networks' dashboards know them; a unit not
    // listed fails to load as an invalid request. Filled from assets/ads/units.json.
    std::map<std::string, AdFormat> units;
};

// Reads an ads.json settings file over `base`: the knobs above by name (formats as
// adFormatName spells them). An error names the file, the place and the reason.
inline constexpr engine::FileLimit kAdsSettingsLimit{1 * engine::kMiB, "ads settings files"};
inline constexpr engine::FileLimit kUnitCatalogueLimit{1 * engine::kMiB, "unit catalogues"};
struct SettingsLoad {
    AdSimulationSettings settings;
    std::string error;
};
[[nodiscard]] SettingsLoad loadSimulationSettings(const std::filesystem::path& file,
                                                  AdSimulationSettings base);
// The unit catalogue (assets/ads/units.json): {"unit-id": "format", ...}.
[[nodiscard]] std::string loadUnitCatalogue(const std::filesystem::path& file,
                                            AdSimulationSettings& into);

enum class BannerVisibility { None, Hidden, Visible };

// What the game asked the video-ad network to start with.
struct VideoStartRequest {
    std::string gameId;
    bool testMode = false;
};

class AdNetworkSimulation final : public engine::RuntimeSystem {
  public:
    explicit AdNetworkSimulation(engine::Runtime& runtime);
    [[nodiscard]] static AdNetworkSimulation& of(engine::Runtime& runtime);
    [[nodiscard]] static AdNetworkSimulation& current();  // of Runtime::current()

    [[nodiscard]] AdSimulationSettings& settings() { return settings_; }
    void setSettings(AdSimulationSettings settings) { settings_ = std::move(settings); }

    // What a headless run checks: the live banner view of a slot (the newest view of that
    // format), the full-screen ad on screen now, and how often the consent form was shown.
    [[nodiscard]] BannerVisibility banner(AdFormat slot) const;
    [[nodiscard]] std::optional<AdFormat> showing() const;
    [[nodiscard]] int consentShownCount() const;
    // What a window shows and the viewer answers: the seconds until the full-screen ad on
    // screen closes by itself; closing it sooner (the viewer's close button: a rewarded ad
    // closed before its end earns nothing, a video is skipped); the consent form waiting for
    // an answer, and answering the oldest such form (consenting leaves the state obtained, closing
    // it without consent leaves the state as it was). The answers run between frames, as the
    // networks'.
    [[nodiscard]] std::optional<double> fullScreenSecondsLeft() const;
    bool closeFullScreen();
    [[nodiscard]] bool consentFormShowing() const;
    bool answerConsentForm(bool consents);
    // The latest start request of the video-ad network, if any.
    [[nodiscard]] std::optional<VideoStartRequest> videoStartRequest() const;

    void beginFrame() override;  // delivers what fell due

    // Used by the kits' classes: queue `deliver` to run `seconds` of unscaled time from now,
    // after everything queued before it that falls due no later.
    void answerAfter(double seconds, std::function<void()> deliver);

  private:
    AdSimulationSettings settings_;
    // The rest is the implementation's: the answer queue, the live views and handles, the
    // networks' started flags, the consent state and form count. Shared, so that kit objects
    // which outlive the runtime find it gone instead of dangling.
    using State = NetworkState;
    std::shared_ptr<State> state_;

  public:
    ~AdNetworkSimulation() override;
    [[nodiscard]] State& state() { return *state_; }
};

}  // namespace kits::ads
