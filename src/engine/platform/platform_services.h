#pragma once

#include <memory>
#include <utility>

#include "engine/platform/application.h"
#include "engine/platform/captures.h"
#include "engine/platform/device_clock.h"
#include "engine/platform/listener.h"
#include "engine/platform/network_reachability.h"

namespace engine {

// The screen the game is shown on, in pixels. A headless run keeps the reference size; a
// window sets its drawable size every frame.
struct ScreenSize {
    int width = 1280;
    int height = 720;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// The platform as one runtime sees it. By default the device clock and the network come from
// the operating system; a headless run replaces them with settable ones, which it may share
// between the runtimes it starts one after another.
class PlatformServices {
  public:
    PlatformServices()
        : clock_(std::make_shared<SystemDeviceClock>()),
          reachability_(std::make_shared<SystemReachability>()) {}

    [[nodiscard]] DeviceClock& deviceClock() const { return *clock_; }
    void setDeviceClock(std::shared_ptr<DeviceClock> clock) {
        if (clock) clock_ = std::move(clock);
    }
    [[nodiscard]] NetworkReachability reachability() const { return reachability_->current(); }
    void setReachabilitySource(std::shared_ptr<ReachabilitySource> source) {
        if (source) reachability_ = std::move(source);
    }

    [[nodiscard]] ScreenSize screen() const { return screen_; }
    // Ignores a size without area (a minimised window keeps its last layout).
    void setScreen(ScreenSize size) {
        if (size.width > 0 && size.height > 0) screen_ = size;
    }

    [[nodiscard]] Listener& listener() { return listener_; }
    [[nodiscard]] const Listener& listener() const { return listener_; }
    [[nodiscard]] Application& application() { return application_; }
    [[nodiscard]] const Application& application() const { return application_; }
    [[nodiscard]] CaptureList<PlayedSound>& playedSounds() { return playedSounds_; }
    [[nodiscard]] const CaptureList<PlayedSound>& playedSounds() const { return playedSounds_; }
    [[nodiscard]] CaptureList<AnalyticsEvent>& sentEvents() { return sentEvents_; }
    [[nodiscard]] const CaptureList<AnalyticsEvent>& sentEvents() const { return sentEvents_; }

  private:
    std::shared_ptr<DeviceClock> clock_;
    std::shared_ptr<ReachabilitySource> reachability_;
    ScreenSize screen_;
    Listener listener_;
    Application application_;
    CaptureList<PlayedSound> playedSounds_;
    CaptureList<AnalyticsEvent> sentEvents_;
};

}  // namespace engine
