// The scene switches of a player's run, as headless play makes them: one runtime, booted once
// (the boot scene's first frame: the ad manager, kept across loads, with the ad networks'
// units), then a scene loaded in place of the one before and its first frame.
//
// menuSceneStart       assets/scenes/MainMenu.json loaded (read, parsed, built, installed:
//                      awake, onEnable and start of every object) and its first frame, as after
//                      the complete panel's Next: the menu opens on its level list.
// gameplaySceneStart   assets/scenes/OffroadBusGamePlay.json the same way, as after the level
//                      list's NEXT; the level goes round the eleven levels, one per iteration.
//
// Removing the scene before (an empty scene installed in its place) is not timed.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/assets.h"
#include "app/play/headless_play.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/prefs/preference_store.h"
#include "game/core/pref_keys.h"
#include "game/register_types.h"
#include "kits/ads/ad_simulation.h"

namespace {

// A runtime past its boot scene's first frame, on a save past its first start.
std::unique_ptr<engine::Runtime> bootedRuntime(std::string& error) {
    game::registerTypes();
    app::HeadlessPlayOptions options;
    options.sceneDirectory = app::sceneDirectory();
    kits::ads::SettingsLoad ads = app::loadAdSettings(options);
    if (!ads.error.empty()) {
        error = ads.error;
        return nullptr;
    }
    auto runtime =
        std::make_unique<engine::Runtime>(engine::RuntimeConfig{{options.sceneDirectory}});
    runtime->setPrefs(engine::PreferenceStore::inMemory(engine::log()));
    kits::ads::AdNetworkSimulation::of(*runtime).setSettings(std::move(ads.settings));
    runtime->prefs().setInt(game::keys::kPolicy, 1);
    runtime->prefs().setInt(game::keys::kOnceAdded, 1);
    error = runtime->loadSceneNow(app::kBootScene);
    if (error.empty()) runtime->frame();
    return runtime;
}

void dropActiveScene(engine::Runtime& runtime) {
    runtime.installScene(std::make_unique<engine::Scene>("Empty"));
    runtime.frame();
    engine::log().clearCapture();
}

void menuSceneStart(benchmark::State& state) {
    engine::log().setEcho(false);
    std::string error;
    auto runtime = bootedRuntime(error);
    for (auto _ : state) {
        if (error.empty()) {
            state.PauseTiming();
            runtime->prefs().setInt(game::keys::kMenuAfterLvlCmplt, 1);
            dropActiveScene(*runtime);
            state.ResumeTiming();
            error = runtime->loadSceneNow(app::kMenuScene);
            runtime->frame();
        }
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    engine::log().setEcho(true);
}
BENCHMARK(menuSceneStart)->Unit(benchmark::kMillisecond);

void gameplaySceneStart(benchmark::State& state) {
    engine::log().setEcho(false);
    std::string error;
    auto runtime = bootedRuntime(error);
    int level = 0;
    for (auto _ : state) {
        if (error.empty()) {
            state.PauseTiming();
            runtime->prefs().setInt(game::keys::kLevelSelected, level);
            runtime->prefs().setInt(game::keys::kMode, 0);
            level = (level + 1) % 11;
            dropActiveScene(*runtime);
            state.ResumeTiming();
            error = runtime->loadSceneNow(app::kGameplayScene);
            runtime->frame();
        }
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    engine::log().setEcho(true);
}
BENCHMARK(gameplaySceneStart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
