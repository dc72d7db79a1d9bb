#include "app/scenario/scenario_run.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/options.h"
#include "app/scenario/step.h"

namespace app::scenario {

ScenarioRun::ScenarioRun(std::filesystem::path dataDir,
                         std::vector<std::filesystem::path> sceneDirectories)
    : dataDir_(std::move(dataDir)),
      sceneDirectories_(std::move(sceneDirectories)),
      clock_(std::make_shared<engine::SettableDeviceClock>(*engine::parseLocalTime(kStartTime))),
      network_(std::make_shared<engine::SettableReachability>()) {}

ScenarioRun::~ScenarioRun() {
    endRuntime();
}

engine::PreferenceStore& ScenarioRun::prefs() {
    if (runtime_) return runtime_->prefs();
    if (!store_) store_ = engine::PreferenceStore::open(dataDir_ / kPrefsFileName, engine::log());
    return *store_;
}

void ScenarioRun::setFrameLength(double seconds) {
    frameLength_ = seconds;
    if (runtime_) runtime_->setFrameLength(float(seconds));
}

int64_t ScenarioRun::framesFor(double seconds) const {
    // A wait of exactly k frames must not become k + 1 through the rounding of the division.
    const double frames = std::ceil(seconds / frameLength_ - 1e-9);
    return frames > 0 ? int64_t(frames) : 0;
}

void ScenarioRun::endRuntime() {
    if (!runtime_) return;
    runtime_->quit();
    runtime_.reset();
}

std::string ScenarioRun::start(const Boot& boot) {
    if (boot.scene.empty()) return notAvailable("the boot scene");
    endRuntime();
    lastBoot_ = std::make_unique<Boot>(boot);

    engine::RuntimeConfig config;
    config.sceneDirectories = sceneDirectories_;
    config.frameLength = float(frameLength_);
    runtime_ = std::make_unique<engine::Runtime>(std::move(config));
    runtime_->setPrefs(
        store_ ? std::move(store_)
               : engine::PreferenceStore::open(dataDir_ / kPrefsFileName, engine::log()));
    runtime_->platform().setDeviceClock(clock_);
    runtime_->platform().setReachabilitySource(network_);
    clearLog();

    if (runtime_->scenePath(boot.scene).empty()) {
        std::string folders;
        for (const auto& dir : sceneDirectories_)
            folders += (folders.empty() ? "" : ", ") + dir.string();
        return fmt::format("no scene \"{}\" in {}", boot.scene, folders);
    }
    runtime_->loadScene(boot.scene);
    frame();
    const engine::Scene* loaded = runtime_->activeScene();
    if (loaded && loaded->name() == boot.scene) return {};
    // The runtime logs why a scene file was refused.
    std::string why = "see the log";
    for (auto it = engine::log().lines().rbegin(); it != engine::log().lines().rend(); ++it)
        if (it->level == engine::LogLevel::Error) {
            why = it->text;
            break;
        }
    return fmt::format("scene \"{}\" did not load: {}", boot.scene, why);
}

std::string ScenarioRun::restart() {
    if (!lastBoot_) return "nothing to restart: no start before this line";
    const Boot boot = *lastBoot_;
    return start(boot);
}

void ScenarioRun::frame() {
    if (!runtime_) return;
    // The runtime caps a long frame; the device clock moves by the frame the game sees.
    const double step = std::min(frameLength_, double(runtime_->clock().maximumDeltaTime));
    clock_->advance(step);
    runtime_->frame(frameLength_);
    if (logWatcher_) logWatcher_(false);
}

void ScenarioRun::clearLog() {
    if (logWatcher_) logWatcher_(true);
    engine::log().clearCapture();
}

}  // namespace app::scenario
