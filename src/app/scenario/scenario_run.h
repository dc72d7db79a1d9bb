#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenario/pointer_device.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/device_clock.h"
#include "engine/platform/network_reachability.h"
#include "engine/prefs/preference_store.h"
#include "kits/ads/ad_simulation.h"

namespace app::scenario {

// How a run boots: the scene to load at once, or none for the player's way (boot scene, menu).
struct Boot {
    std::string scene;
    bool noAds = false;  // the scene alone, without the boot scene and its ad manager
};

// One scenario file's run: the game's runtime once started, and what outlives a restart (the
// save in the data directory, the device clock, the network, the ad networks' knobs, the frame
// length). The process log captures while it lives: expectations read the lines.
class ScenarioRun {
  public:
    // The clock the device shows when a run begins.
    static constexpr const char* kStartTime = "2026-01-01T12:00:00";
    // The frame lengths a run takes: up to the runtime's cap on a frame, and no shorter than
    // a frame that still counts whole ticks of game time to a few parts in a million.
    static constexpr double kShortestFrame = 0.0001;
    static constexpr double kLongestFrame = 1.0 / 3.0;
    // The most frames one command runs: more than a scenario ever needs, and few enough that
    // a mistyped wait ends with a reason instead of running for days.
    static constexpr int64_t kMostFrames = 1'000'000;

    // `unitCatalogue` is the ad networks' units.json, read at the first start.
    ScenarioRun(std::filesystem::path dataDir, std::vector<std::filesystem::path> sceneDirectories,
                std::filesystem::path unitCatalogue);
    ScenarioRun(const ScenarioRun&) = delete;
    ScenarioRun& operator=(const ScenarioRun&) = delete;
    ~ScenarioRun();

    // Null until the first start.
    [[nodiscard]] engine::Runtime* runtime() const { return runtime_.get(); }
    // The running game's store, or before the first start the store it will open.
    [[nodiscard]] engine::PreferenceStore& prefs();
    // Ends the game as the script's end does; the number of changes its store could not save.
    size_t finish();
    [[nodiscard]] engine::SettableDeviceClock& clock() { return *clock_; }
    [[nodiscard]] engine::SettableReachability& network() { return *network_; }

    // Changes a knob of the simulated ad networks: for every run from now on, and at once in the
    // running one.
    void changeAds(const std::function<void(kits::ads::AdSimulationSettings&)>& change);

    [[nodiscard]] double frameLength() const { return frameLength_; }
    void setFrameLength(double seconds);
    // Frames a wait of `seconds` takes: ceil(seconds / frame length), counted in whole ticks
    // so that a wait of exactly k frames is k frames. Past kMostFrames, the reason it is refused.
    struct FrameCount {
        int64_t frames = 0;
        std::string refused;
    };
    [[nodiscard]] FrameCount framesFor(double seconds, std::string_view what) const;

    // Ends the running game, if any, and boots a new one; returns why it did not boot, or "".
    [[nodiscard]] std::string start(const Boot& boot);
    // Boots again the way the last start did, on the same save and clock.
    [[nodiscard]] std::string restart();
    [[nodiscard]] bool hasStarted() const { return lastBoot_ != nullptr; }

    // One frame of the frame length; the device clock moves with it.
    void frame();

    // What `press`, `slide` and `touch` act through: the widgets themselves unless a window's
    // pointer replaces them.
    [[nodiscard]] PointerDevice& pointer() { return *pointer_; }
    void setPointer(std::unique_ptr<PointerDevice> pointer) { pointer_ = std::move(pointer); }
    // Run around every frame of a run that draws: a window takes its events before the frame
    // and draws the frame's state after it.
    struct FrameHooks {
        std::function<void(engine::Runtime&)> before;
        std::function<void(engine::Runtime&)> after;
    };
    void setFrameHooks(FrameHooks hooks) { frameHooks_ = std::move(hooks); }

    // Empties the log's capture; the log watcher sees its lines first.
    void clearLog();
    // Called after every frame with false, and with true just before the capture is emptied.
    void setLogWatcher(std::function<void(bool clearing)> watcher) {
        logWatcher_ = std::move(watcher);
    }

  private:
    void endRuntime();
    void makeRuntime();
    [[nodiscard]] std::string boot(const Boot& boot);
    [[nodiscard]] std::string loadFirst(const std::string& scene);
    [[nodiscard]] std::string readUnitCatalogue();
    [[nodiscard]] bool hasScene(const std::string& name) const;
    [[nodiscard]] std::string noScene(const std::string& name) const;

    // First, so that it ends last: what the game logs while it ends is still captured.
    engine::LogCaptureScope logCapture_;
    std::filesystem::path dataDir_;
    std::vector<std::filesystem::path> sceneDirectories_;
    std::shared_ptr<engine::SettableDeviceClock> clock_;
    std::shared_ptr<engine::SettableReachability> network_;
    std::filesystem::path unitCatalogue_;
    bool unitsRead_ = false;
    kits::ads::AdSimulationSettings ads_;
    double frameLength_ = 1.0 / 60.0;
    std::unique_ptr<engine::PreferenceStore> store_;  // while no runtime holds it
    size_t lostChanges_ = 0;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<Boot> lastBoot_;
    std::function<void(bool clearing)> logWatcher_;
    std::unique_ptr<PointerDevice> pointer_ = std::make_unique<DirectPointer>();
    FrameHooks frameHooks_;
};

}  // namespace app::scenario
