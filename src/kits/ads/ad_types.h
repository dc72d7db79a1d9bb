#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kits::ads {

// The simulation's shared state, which every kit object reaches through a weak reference.
struct NetworkState;

// The formats the simulated networks tell apart; a unit identifier is of exactly one format
// (the network's unit catalogue says which). Names as scenarios and ads.json spell them.
enum class AdFormat {
    BannerLeft,
    BannerRight,
    BannerMedium,
    Interstitial,
    MenuInterstitial,
    Rewarded,
    RewardedInterstitial,
    VideoInterstitial,
    VideoRewarded,
};
inline constexpr int adFormatCount = 9;

// "banner-left", ..., "video-rewarded".
[[nodiscard]] std::string_view adFormatName(AdFormat format);
[[nodiscard]] std::optional<AdFormat> parseAdFormatName(std::string_view name);

// An error of the first ad network: a code, a message and its own text description.
struct AdError {
    int code = 0;
    std::string message;
    // "Code: 3, Message: No fill." -- the form the game logs after its prefixes.
    [[nodiscard]] std::string description() const;
};

// What the network says about the ad it served; absent for some responses.
struct ResponseInfo {
    std::string responseId;
    std::string adapter;
    [[nodiscard]] std::string description() const;
};

// The value of one paid event: micro-units of the currency.
struct AdValue {
    long long valueMicros = 0;
    std::string currencyCode;
};

// The reward a rewarded format grants.
struct Reward {
    double amount = 0;
    std::string type;
};

}  // namespace kits::ads
