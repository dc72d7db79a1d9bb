// Loading the gameplay scene, assets/scenes/OffroadBusGamePlay.json: every level, bus, cut-scene
// and panel of the game.
//
// gameplaySceneParse   The file read, parsed and built into a scene that is never installed:
//                      objects, components and every field, references resolved (dropping the
//                      built scene afterwards is not timed).
// gameplaySceneStart   What a player waits for: a fresh runtime with the level and bus saved,
//                      the scene loaded, and its first frame, in which the controller keeps the
//                      chosen level and bus and removes the others (removed at the end of that
//                      frame). The level index goes round the eleven levels, one per iteration;
//                      tearing the runtime down afterwards is not timed.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/assets.h"
#include "app/play/headless_play.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_file.h"
#include "game/core/pref_keys.h"
#include "game/register_types.h"

namespace {

void gameplaySceneParse(benchmark::State& state) {
    game::registerTypes();
    engine::Runtime runtime({{app::sceneDirectory()}});
    const auto file = runtime.scenePath(app::kGameplayScene);
    size_t objects = 0;
    for (auto _ : state) {
        engine::SceneFileResult built = engine::loadSceneFile(runtime, file, app::kGameplayScene);
        if (!built.scene) {
            state.SkipWithError(built.error.c_str());
            return;
        }
        objects = built.scene->objects().size();
        benchmark::DoNotOptimize(built.scene.get());
        state.PauseTiming();
        built.scene.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(objects);
}
BENCHMARK(gameplaySceneParse)->Unit(benchmark::kMillisecond);

void gameplaySceneStart(benchmark::State& state) {
    game::registerTypes();
    engine::log().setEcho(false);
    int level = 0;
    for (auto _ : state) {
        auto runtime =
            std::make_unique<engine::Runtime>(engine::RuntimeConfig{{app::sceneDirectory()}});
        runtime->setPrefs(engine::PreferenceStore::inMemory(engine::log()));
        runtime->prefs().setInt(game::keys::kLevelSelected, level);
        runtime->prefs().setInt(game::keys::kSelectedVehicle, level % 5);
        if (std::string error = runtime->loadSceneNow(app::kGameplayScene); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        runtime->frame();
        // Tearing the run down is not part of the wait.
        state.PauseTiming();
        runtime.reset();
        level = (level + 1) % 11;
        engine::log().clearCapture();
        state.ResumeTiming();
    }
    engine::log().setEcho(true);
}
BENCHMARK(gameplaySceneStart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
