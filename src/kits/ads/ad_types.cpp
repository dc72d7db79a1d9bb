/*
 * Converts ad formats to and from their text names through one table indexed by the enumerator's
 * value, and builds the text form of errors and responses.
 */
#include "kits/ads/ad_types.h"

#include <array>

#include <fmt/format.h>

namespace kits::ads {

namespace {

// The order must match AdFormat, as names are found by position: AdFormat::Rewarded is 5 and
// yields "rewarded". A missing entry would still compile and leave an empty name at the end.
constexpr std::array<std::string_view, adFormatCount> kFormatNames = {
    "banner-left",           "banner-right",       "banner-medium",
    "interstitial",          "menu-interstitial",  "rewarded",
    "rewarded-interstitial", "video-interstitial", "video-rewarded",
};

}  // namespace

std::string_view adFormatName(AdFormat format) {
    const auto index = size_t(format);
    return index < kFormatNames.size() ? kFormatNames[index] : "unknown";
}

std::optional<AdFormat> parseAdFormatName(std::string_view name) {
    for (size_t i = 0; i < kFormatNames.size(); ++i)
        if (kFormatNames[i] == name) return AdFormat(i);
    return std::nullopt;
}

std::string AdError::description() const {
    return fmt::format("Code: {}, Message: {}", code, message);
}

// "Response ID: sim-response-4, Adapter: SimulatedNetworkAdapter"
std::string ResponseInfo::description() const {
    return fmt::format("Response ID: {}, Adapter: {}", responseId, adapter);
}

}  // namespace kits::ads
