#pragma once

// A runtime with the simulated ad networks and a unit catalogue holding one unit of each format,
// "unit-FORMAT". Frames are 1/64 s, so the latencies the tests set (multiples of 1/64 s) fall on
// exact frames. Every callback the tests hand out appends a line to `heard`.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/network_reachability.h"
#include "kits/ads/ad_simulation.h"
#include "kits/ads/consent.h"
#include "kits/ads/mobile_ads.h"
#include "kits/ads/video_ads.h"
#include "kits/register_kits.h"

namespace kits::ads::test {

inline constexpr double kFrame = 1.0 / 64;

inline std::string unitOf(AdFormat format) {
    return "unit-" + std::string(adFormatName(format));
}

inline constexpr AdFormat kAllFormats[] = {
    AdFormat::BannerLeft,           AdFormat::BannerRight,       AdFormat::BannerMedium,
    AdFormat::Interstitial,         AdFormat::MenuInterstitial,  AdFormat::Rewarded,
    AdFormat::RewardedInterstitial, AdFormat::VideoInterstitial, AdFormat::VideoRewarded,
};

class AdsWorld {
  public:
    AdsWorld() {
        kits::registerTypes();  // the runtime's ad networks are a store the kits declare
        engine::log().setEcho(false);
        engine::log().clearCapture();
        runtime.platform().setReachabilitySource(network);
        for (AdFormat format : kAllFormats)
            settings().units[unitOf(format)] = format;
        settings().initSeconds = 0.125;    // 8 frames
        settings().latencySeconds = 0.25;  // 16 frames
        settings().viewSeconds = 0.5;      // 32 frames
    }
    AdsWorld(const AdsWorld&) = delete;
    AdsWorld& operator=(const AdsWorld&) = delete;
    ~AdsWorld() { engine::log().setEcho(true); }

    [[nodiscard]] AdNetworkSimulation& simulation() { return AdNetworkSimulation::of(runtime); }
    [[nodiscard]] AdSimulationSettings& settings() { return simulation().settings(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.frame(kFrame);
    }
    // Frames until something was heard (at most `limit`); how many ran.
    int framesUntilHeard(int limit = 200) {
        const size_t before = heard.size();
        int ran = 0;
        while (heard.size() == before && ran < limit) {
            frames(1);
            ++ran;
        }
        return ran;
    }

    void startVideo() {
        VideoAds::initialize("game", true, {[this] { hear("video started"); }, nullptr});
        frames(8);
    }

    void hear(std::string line) { heard.push_back(std::move(line)); }
    std::function<void()> note(std::string line) {
        return [this, line] { hear(line); };
    }
    // Every event of a full-screen handle, as "NAME opened", "NAME paid 12500 USD", ...
    void listen(FullScreenEvents& events, const std::string& name) {
        events.onAdPaid = [this, name](AdValue v) {
            hear(fmt::format("{} paid {} {}", name, v.valueMicros, v.currencyCode));
        };
        events.onAdImpressionRecorded = note(name + " impression");
        events.onAdClicked = note(name + " clicked");
        events.onAdFullScreenContentOpened = note(name + " opened");
        events.onAdFullScreenContentClosed = note(name + " closed");
        events.onAdFullScreenContentFailed = [this, name](AdError e) {
            hear(name + " failed " + e.description());
        };
    }
    [[nodiscard]] VideoShowListener videoShowListener() {
        VideoShowListener listener;
        listener.onShowFailure = [this](std::string unit, VideoShowError e, std::string message) {
            hear(fmt::format("{} show failed {} {}", unit, errorName(e), message));
        };
        listener.onShowStart = [this](std::string unit) { hear(unit + " started"); };
        listener.onShowComplete = [this](std::string unit, VideoCompletionState state) {
            hear(unit + (state == VideoCompletionState::Completed ? " completed" : " skipped"));
        };
        return listener;
    }
    [[nodiscard]] VideoLoadListener videoLoadListener() {
        return {[this](std::string unit) { hear(unit + " loaded"); },
                [this](std::string unit, VideoLoadError e, std::string message) {
                    hear(fmt::format("{} failed {} {}", unit, errorName(e), message));
                }};
    }

    std::shared_ptr<engine::SettableReachability> network =
        std::make_shared<engine::SettableReachability>();
    engine::Runtime runtime;
    std::vector<std::string> heard;
};

// Loads of every kind, with the handle or view kept until the answer came.
template <class Ad>
typename Ad::LoadCallback keepInto(AdsWorld& world, std::unique_ptr<Ad>& slot) {
    return [&world, &slot](std::unique_ptr<Ad> ad, std::optional<AdError> error) {
        if (error) {
            world.hear("failed " + error->description());
        } else if (ad) {
            world.hear("loaded");
            slot = std::move(ad);
        } else {
            world.hear("neither");
        }
    };
}

}  // namespace kits::ads::test
