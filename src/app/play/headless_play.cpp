#include "app/play/headless_play.h"

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "app/analytics_command.h"
#include "app/options.h"
#include "app/play/level_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_file.h"
#include "game/core/pref_keys.h"
#include "game/gameplay/main_game_controller.h"
#include "game/register_types.h"
#include "kits/analytics/analytics.h"

namespace app {

namespace {

// After the finish, the complete panel opens 3 or 5 s later; the run waits for it this long.
constexpr double kPanelWait = 10;
// The interstitial step starts 0.1 s after the panel and shows its overlay 0.2 s before the ad;
// the run goes on until that ad has closed, or gives it up after the longer time.
constexpr double kAdStepStart = 0.5;
constexpr double kAdWait = 60;
// Game time a level may run past its countdown before the run gives it up.
constexpr double kOverrun = 60;

const game::MainGameController* controllerOf(const engine::Scene& scene) {
    for (const auto& object : scene.objects())
        if (auto* c = object->getComponent<game::MainGameController>()) return c;
    return nullptr;
}

std::unique_ptr<engine::PreferenceStore> openSave(const HeadlessPlayOptions& options) {
    if (options.dataDir.empty()) return engine::PreferenceStore::inMemory(engine::log());
    return engine::PreferenceStore::open(options.dataDir / kPrefsFileName, engine::log());
}

double peakMemoryMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

bool panelShown(const engine::Ref<engine::GameObject>& panel) {
    return panel && panel->activeSelf();
}

// The game's log while the levels play: echoed from errors on (everything when verbose), and
// written to the data directory when there is one, as the game's own log and analytics are.
class LogScope {
  public:
    explicit LogScope(const HeadlessPlayOptions& options) {
        engine::log().setEchoLevel(options.verbose ? engine::LogLevel::Info
                                                   : engine::LogLevel::Error);
        if (options.dataDir.empty()) return;
        std::error_code ec;
        std::filesystem::create_directories(options.dataDir, ec);
        engine::log().openFile(options.dataDir / kLogFileName);
        kits::analytics::openJournal(options.dataDir / kAnalyticsFileName);
        fileOpen_ = true;
    }
    ~LogScope() {
        engine::log().setEchoLevel(engine::LogLevel::Info);
        if (!fileOpen_) return;
        kits::analytics::closeJournal();
        engine::log().closeFile();
    }
    LogScope(const LogScope&) = delete;
    LogScope& operator=(const LogScope&) = delete;

  private:
    bool fileOpen_ = false;
};

// The boot scene's first frame, then the gameplay scene at once in its place.
std::string bootIntoGameplay(engine::Runtime& runtime) {
    if (std::string error = runtime.loadSceneNow(kBootScene); !error.empty()) return error;
    runtime.frame();
    return runtime.loadSceneNow(kGameplayScene);
}

}  // namespace

kits::ads::SettingsLoad loadAdSettings(const HeadlessPlayOptions& options) {
    kits::ads::SettingsLoad load;
    load.error = kits::ads::loadUnitCatalogue(options.unitCatalogue, load.settings);
    if (!load.error.empty() || options.dataDir.empty()) return load;
    const std::filesystem::path file = options.dataDir / kAdsSettingsFileName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return load;
    return kits::ads::loadSimulationSettings(file, std::move(load.settings));
}

GameplayContent readGameplayContent(const std::filesystem::path& sceneDirectory) {
    game::registerTypes();
    engine::Runtime runtime({{sceneDirectory}});
    GameplayContent content;
    const std::filesystem::path file = runtime.scenePath(kGameplayScene);
    if (file.empty()) {
        content.error =
            fmt::format("no scene \"{}\" in {}", kGameplayScene, sceneDirectory.string());
        return content;
    }
    engine::SceneFileResult loaded = engine::loadSceneFile(runtime, file, kGameplayScene);
    if (!loaded.scene) {
        content.error = loaded.error;
        return content;
    }
    const game::MainGameController* c = controllerOf(*loaded.scene);
    if (!c) {
        content.error = fmt::format("{}: no object carries a MainGameController", file.string());
        return content;
    }
    content.levelCount = int(c->Levels.size());
    content.busCount = int(c->PlayerCar.size());
    if (content.levelCount == 0 || content.busCount == 0)
        content.error = fmt::format("{}: MainGameController lists {} levels and {} buses",
                                    file.string(), content.levelCount, content.busCount);
    return content;
}

LevelResult playLevel(const HeadlessPlayOptions& options, int index, int bus) {
    game::registerTypes();
    LevelResult result;
    result.index = index;
    kits::ads::SettingsLoad ads = loadAdSettings(options);
    if (!ads.error.empty()) {
        result.problem = ads.error;
        return result;
    }
    engine::RuntimeConfig config;
    config.sceneDirectories = {options.sceneDirectory};
    engine::Runtime runtime(std::move(config));
    runtime.setPrefs(openSave(options));
    engine::PreferenceStore& prefs = runtime.prefs();
    prefs.setInt(game::keys::kLevelSelected, index);
    prefs.setInt(game::keys::kSelectedVehicle, bus);
    prefs.setInt(game::keys::kMode, 0);
    prefs.setFloat(game::keys::kSoundVolume, 1.0f);
    kits::ads::AdNetworkSimulation::of(runtime).setSettings(std::move(ads.settings));

    if (std::string error = bootIntoGameplay(runtime); !error.empty()) {
        result.problem = error;
        return result;
    }
    auto* controller = runtime.findObjectOfType<game::MainGameController>(true);
    if (!controller) {
        result.problem = "the gameplay scene has no MainGameController";
        return result;
    }
    engine::Ref<game::MainGameController> watched(controller);
    LevelDriver driver(*controller);
    const size_t slot = size_t(index);
    const double countdown =
        slot < controller->levelTime.size() ? double(controller->levelTime[slot]) : 0.0;
    const double giveUpAt = countdown + kOverrun;
    double completedAt = -1;
    double panelAt = -1;
    const kits::ads::AdNetworkSimulation& network = kits::ads::AdNetworkSimulation::of(runtime);
    for (;;) {
        runtime.frame();
        driver.afterFrame();
        const double now = runtime.clock().time;
        if (driver.phase() == LevelDriver::Phase::Failed) break;
        if (driver.phase() == LevelDriver::Phase::Completed) {
            if (completedAt < 0) completedAt = now;
            const game::MainGameController* c = watched.get();
            if (panelAt < 0 && (!c || panelShown(c->levelCmpltPanel))) panelAt = now;
            if (panelAt >= 0) {
                if (now - panelAt >= kAdStepStart && !network.showing()) break;
                if (now - panelAt > kAdWait) {
                    result.problem = "the ad after the complete panel never closed";
                    break;
                }
            } else if (now - completedAt > kPanelWait) {
                result.problem = "the level was completed but its complete panel never opened";
                break;
            }
        } else if (now > giveUpAt) {
            result.problem =
                fmt::format("the level did not end within {:.0f} s of game time", giveUpAt);
            break;
        }
    }
    result.completed = driver.phase() == LevelDriver::Phase::Completed && result.problem.empty();
    if (result.problem.empty()) result.problem = driver.problem();
    result.countdownSeconds = driver.countdownUsed();
    result.coins = driver.coinsTaken();
    result.gameSeconds = runtime.clock().time;
    runtime.quit();
    return result;
}

int playHeadless(const HeadlessPlayOptions& options, std::ostream& out, std::ostream& err) {
    const auto started = std::chrono::steady_clock::now();
    const LogScope logScope(options);

    const GameplayContent content = readGameplayContent(options.sceneDirectory);
    if (!content.error.empty()) {
        err << "play: " << content.error << "\n";
        return 2;
    }
    if (const kits::ads::SettingsLoad ads = loadAdSettings(options); !ads.error.empty()) {
        err << "play: " << ads.error << "\n";
        return 2;
    }
    std::vector<int> indexes;
    for (int number : options.levels) {
        if (number < 1 || number > content.levelCount) {
            err << fmt::format("play: --level {}: the gameplay scene has levels 1 to {}\n", number,
                               content.levelCount);
            return 2;
        }
        indexes.push_back(number - 1);
    }
    if (indexes.empty())
        for (int i = 0; i < content.levelCount; ++i)
            indexes.push_back(i);

    int completed = 0;
    double gameSeconds = 0;
    for (int index : indexes) {
        const LevelResult r = playLevel(options, index, index % content.busCount);
        gameSeconds += r.gameSeconds;
        completed += r.completed ? 1 : 0;
        out << fmt::format("level {}: {} in {:.1f} s, coins {}", index + 1,
                           r.completed ? "completed" : "failed", r.countdownSeconds, r.coins);
        if (!r.problem.empty()) out << " (" << r.problem << ")";
        out << "\n" << std::flush;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const int failed = int(indexes.size()) - completed;
    out << fmt::format("{} levels: {} completed, {} failed; wall {:.2f} s; game/wall {:.0f}\n",
                       indexes.size(), completed, failed, wall, wall > 0 ? gameSeconds / wall : 0);
    out << fmt::format("peak memory {:.0f} MB\n", peakMemoryMb());
    return failed == 0 ? 0 : 1;
}

}  // namespace app
