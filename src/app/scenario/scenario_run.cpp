#include "app/scenario/scenario_run.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/assets.h"
#include "app/game_store.h"
#include "app/options.h"
#include "app/scenario/step.h"

namespace app::scenario {

ScenarioRun::ScenarioRun(std::filesystem::path dataDir,
                         std::vector<std::filesystem::path> sceneDirectories,
                         std::filesystem::path unitCatalogue)
    : logCapture_(engine::log(), true),
      dataDir_(std::move(dataDir)),
      sceneDirectories_(std::move(sceneDirectories)),
      clock_(std::make_shared<engine::SettableDeviceClock>(*engine::parseLocalTime(kStartTime))),
      network_(std::make_shared<engine::SettableReachability>()),
      unitCatalogue_(std::move(unitCatalogue)) {}

ScenarioRun::~ScenarioRun() {
    endRuntime();
}

engine::PreferenceStore& ScenarioRun::prefs() {
    if (runtime_) return runtime_->prefs();
    if (!store_) store_ = openGameStore(dataDir_);
    return *store_;
}

void ScenarioRun::setFrameLength(double seconds) {
    frameLength_ = seconds;
    if (runtime_) runtime_->setFrameLength(seconds);
}

ScenarioRun::FrameCount ScenarioRun::framesFor(double seconds, std::string_view what) const {
    // The runtime counts game time in the same ticks, so a wait ends on the frame at which a
    // delayed call of the same length falls due. The division comes first: a wait of 1e300 s
    // holds more ticks than a tick count does.
    const engine::Ticks frame = engine::toTicks(frameLength_);
    const bool tooLong = frame <= 0 || !(seconds / frameLength_ < double(kMostFrames) + 1);
    const int64_t frames = tooLong ? 0 : (engine::toTicks(seconds) + frame - 1) / frame;
    if (tooLong || frames > kMostFrames)
        return {0, fmt::format("{} of {} s is more than {} frames of {} s", what, seconds,
                               kMostFrames, frameLength_)};
    return {frames, {}};
}

void ScenarioRun::endRuntime() {
    if (!runtime_) return;
    // The device keeps the user's consent choice from one run to the next.
    ads_.consentState = kits::ads::AdNetworkSimulation::of(*runtime_).settings().consentState;
    runtime_->quit();
    if (lostWritesStatus(runtime_->prefs()) != 0)
        lostChanges_ += runtime_->prefs().unsavedChanges();
    runtime_.reset();
}

size_t ScenarioRun::finish() {
    endRuntime();
    if (store_ && lostWritesStatus(*store_) != 0) lostChanges_ += store_->unsavedChanges();
    store_.reset();
    return lostChanges_;
}

std::string ScenarioRun::start(const Boot& boot) {
    if (!boot.scene.empty() && !hasScene(boot.scene)) return noScene(boot.scene);
    if (boot.scene.empty() && !hasScene(kMenuScene)) return noScene(kMenuScene);
    if (std::string error = readUnitCatalogue(); !error.empty()) return error;
    endRuntime();
    lastBoot_ = std::make_unique<Boot>(boot);
    makeRuntime();
    return this->boot(boot);
}

void ScenarioRun::makeRuntime() {
    engine::RuntimeConfig config;
    config.sceneDirectories = sceneDirectories_;
    config.frameLength = frameLength_;
    runtime_ = std::make_unique<engine::Runtime>(std::move(config));
    runtime_->setPrefs(store_ ? std::move(store_) : openGameStore(dataDir_));
    runtime_->platform().setDeviceClock(clock_);
    runtime_->platform().setReachabilitySource(network_);
    kits::ads::AdNetworkSimulation::of(*runtime_).setSettings(ads_);
    clearLog();
}

// The boot scene's first frame makes the ad manager, which stays across loads; the named scene
// then replaces the boot scene at once, before the boot scene's own load of the menu.
std::string ScenarioRun::boot(const Boot& boot) {
    if (boot.noAds) return loadFirst(boot.scene);
    if (std::string error = loadFirst(kBootScene); !error.empty()) return error;
    if (boot.scene.empty()) return {};
    if (std::string error = runtime_->loadSceneNow(boot.scene); !error.empty())
        return fmt::format("scene \"{}\" did not load: {}", boot.scene, error);
    frame();
    return {};
}

std::string ScenarioRun::loadFirst(const std::string& scene) {
    if (!hasScene(scene)) return noScene(scene);
    runtime_->loadScene(scene);
    frame();
    const engine::Scene* loaded = runtime_->activeScene();
    if (loaded && loaded->name() == scene) return {};
    // The runtime logs why a scene file was refused.
    std::string why = "see the log";
    for (auto it = engine::log().lines().rbegin(); it != engine::log().lines().rend(); ++it)
        if (it->level == engine::LogLevel::Error) {
            why = it->text;
            break;
        }
    return fmt::format("scene \"{}\" did not load: {}", scene, why);
}

std::string ScenarioRun::readUnitCatalogue() {
    if (unitsRead_) return {};
    kits::ads::AdSimulationSettings catalogue;
    std::string error = kits::ads::loadUnitCatalogue(unitCatalogue_, catalogue);
    if (!error.empty()) return "the ad networks' units: " + error;
    ads_.units = std::move(catalogue.units);
    unitsRead_ = true;
    return {};
}

bool ScenarioRun::hasScene(const std::string& name) const {
    return !engine::findSceneFile(sceneDirectories_, name).empty();
}

std::string ScenarioRun::noScene(const std::string& name) const {
    std::string folders;
    for (const auto& dir : sceneDirectories_)
        folders += (folders.empty() ? "" : ", ") + dir.string();
    return fmt::format("no scene \"{}\" in {}", name, folders);
}

void ScenarioRun::changeAds(const std::function<void(kits::ads::AdSimulationSettings&)>& change) {
    change(ads_);
    if (runtime_) change(kits::ads::AdNetworkSimulation::of(*runtime_).settings());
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
    if (frameHooks_.before) frameHooks_.before(*runtime_);
    runtime_->frame(frameLength_);
    if (frameHooks_.after) frameHooks_.after(*runtime_);
    if (logWatcher_) logWatcher_(false);
}

void ScenarioRun::clearLog() {
    if (logWatcher_) logWatcher_(true);
    engine::log().clearCapture();
}

}  // namespace app::scenario
