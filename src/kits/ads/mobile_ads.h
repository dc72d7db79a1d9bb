#pragma once

// The first ad network: banners, interstitials, rewarded ads and rewarded interstitials,
// served by the simulation of ad_simulation.h. Every callback and event of this kit runs on
// the main thread, between frames, and always later than the call that asked for it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kits/ads/ad_types.h"

namespace kits::ads {

class MobileAds {
  public:
    MobileAds() = delete;
    // Events raised on the main thread. The simulation has no network thread of its own, so
    // events reach the main thread either way; the setting is kept and reported.
    static void setRaiseAdEventsOnMainThread(bool value);
    [[nodiscard]] static bool raiseAdEventsOnMainThread();
    // Starts the network; `onInitialized` runs once it has started (its outcome per `ads init
    // first`). A failed start never calls back.
    static void initialize(std::function<void()> onInitialized);
};

// A fresh default ad request.
struct AdRequest {};

// Predefined sizes and anchored positions of banner views.
struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize banner() { return {320, 50}; }
    static AdSize mediumRectangle() { return {300, 250}; }
};
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// The events every full-screen handle raises. Unset handlers are skipped.
struct FullScreenEvents {
    std::function<void(AdValue)> onAdPaid;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(AdError)> onAdFullScreenContentFailed;
};

// One banner slot's view. Destroying the view (or the object) drops its pending events.
class BannerView {
  public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    std::function<void()> onBannerAdLoaded;
    std::function<void(AdError)> onBannerAdLoadFailed;

    void loadAd(AdRequest request);
    void show();
    void hide();
    void setPosition(AdPosition position);
    void destroy();
    [[nodiscard]] std::optional<ResponseInfo> getResponseInfo() const;

  private:
    std::weak_ptr<NetworkState> network_;
    int id_;
    std::string unit_;
};

// Full-screen handles. A load callback receives (handle, none) on success, (none, error) on a
// failure; the simulation never sends both empty unless told to. The handle's events are
// dropped once it is destroyed or freed. What the three formats share is here; each adds its
// load and its show.
class FullScreenAd {
  public:
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    FullScreenEvents events;
    [[nodiscard]] bool canShowAd() const;
    void destroy();
    [[nodiscard]] std::optional<ResponseInfo> getResponseInfo() const;

  protected:
    FullScreenAd(std::weak_ptr<NetworkState> network, int id)
        : network_(std::move(network)), id_(id) {}
    ~FullScreenAd() { destroy(); }
    void showWith(std::function<void(Reward)> onReward, bool rewarded);

  private:
    std::weak_ptr<NetworkState> network_;
    int id_;
};

class InterstitialAd final : public FullScreenAd {
  public:
    using LoadCallback =
        std::function<void(std::unique_ptr<InterstitialAd>, std::optional<AdError>)>;
    static void load(std::string unitId, AdRequest request, LoadCallback callback);
    void show() { showWith(nullptr, false); }

    // Made by the simulation when a load fills.
    InterstitialAd(std::weak_ptr<NetworkState> network, int id)
        : FullScreenAd(std::move(network), id) {}
};

class RewardedAd final : public FullScreenAd {
  public:
    using LoadCallback = std::function<void(std::unique_ptr<RewardedAd>, std::optional<AdError>)>;
    static void load(std::string unitId, AdRequest request, LoadCallback callback);
    // `onReward` runs when the viewer has earned the reward (before the close event).
    void show(std::function<void(Reward)> onReward) { showWith(std::move(onReward), true); }

    RewardedAd(std::weak_ptr<NetworkState> network, int id)
        : FullScreenAd(std::move(network), id) {}
};

class RewardedInterstitialAd final : public FullScreenAd {
  public:
    using LoadCallback =
        std::function<void(std::unique_ptr<RewardedInterstitialAd>, std::optional<AdError>)>;
    static void load(std::string unitId, AdRequest request, LoadCallback callback);
    void show(std::function<void(Reward)> onReward) { showWith(std::move(onReward), true); }

    RewardedInterstitialAd(std::weak_ptr<NetworkState> network, int id)
        : FullScreenAd(std::move(network), id) {}
};

}  // namespace kits::ads
