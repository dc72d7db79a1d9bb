// Loading the gameplay scene, assets/scenes/OffroadBusGamePlay.json: every level, bus, cut-scene
// and panel of the game.
//
// gameplaySceneParse   The file read, parsed and built whole (every variant, as validation
//                      builds it) into a scene that is never installed: objects, components and
//                      every field, references resolved (dropping the built scene afterwards is
//                      not timed).
// gameplaySceneRead    The file read and parsed into a document, as a fresh runtime's first load
//                      does before it builds.
// gameplaySceneStart   What a player waits for: a fresh runtime with the level and bus saved,
//                      the scene loaded (only the chosen level, intro and bus built; the rest
//                      are left out, or, in a scene without variants, removed by the controller
//                      at the end of the frame), and its first frame. The level index goes round
//                      the eleven levels, one per iteration; tearing the runtime down afterwards
//                      is not timed.
// gameplaySceneSwitch  A level switch in place, as Next or a restart makes it: in a runtime
//                      playing a level, the next level saved, the load asked for and the frame
//                      that completes it (the old scene unloaded, the new one built and started).
// largeSceneParse/N    The gameplay scene's objects N times over in one file (17 copies: 8,653
//                      objects and 4,590 references), each copy's roots renamed and its
//                      references pointing into the copy, parsed and built as above; the
//                      counter is the time per object.

#include <benchmark/benchmark.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/assets.h"
#include "app/play/headless_play.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_file.h"
#include "game/core/pref_keys.h"
#include "game/register_types.h"

namespace {

// Times `build` once an iteration; dropping the built scene is not timed. Gives the scene's
// object count, or 0 after skipping the benchmark with the builder's error.
template <class Build>
size_t timeBuilds(benchmark::State& state, const Build& build) {
    size_t objects = 0;
    for (auto _ : state) {
        engine::SceneFileResult built = build();
        if (!built.scene) {
            state.SkipWithError(built.error.c_str());
            return 0;
        }
        objects = built.scene->objects().size();
        benchmark::DoNotOptimize(built.scene.get());
        state.PauseTiming();
        built.scene.reset();
        state.ResumeTiming();
    }
    return objects;
}

void gameplaySceneParse(benchmark::State& state) {
    game::registerTypes();
    engine::Runtime runtime({{app::sceneDirectory()}});
    const auto file = runtime.scenePath(app::kGameplayScene);
    const size_t objects = timeBuilds(
        state, [&] { return engine::loadSceneFile(runtime, file, app::kGameplayScene); });
    state.counters["objects"] = double(objects);
}
BENCHMARK(gameplaySceneParse)->Unit(benchmark::kMillisecond);

void gameplaySceneRead(benchmark::State& state) {
    const auto file = app::sceneDirectory() / (std::string(app::kGameplayScene) + ".json");
    for (auto _ : state) {
        engine::SceneDocumentRead read = engine::readSceneDocument(file);
        if (!read.document) {
            state.SkipWithError(read.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(read.document.get());
    }
}
BENCHMARK(gameplaySceneRead)->Unit(benchmark::kMillisecond);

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

void gameplaySceneSwitch(benchmark::State& state) {
    game::registerTypes();
    engine::log().setEcho(false);
    engine::Runtime runtime(engine::RuntimeConfig{{app::sceneDirectory()}});
    runtime.setPrefs(engine::PreferenceStore::inMemory(engine::log()));
    if (std::string error = runtime.loadSceneNow(app::kGameplayScene); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    runtime.frame();
    int level = 0;
    for (auto _ : state) {
        state.PauseTiming();
        level = (level + 1) % 11;
        runtime.prefs().setInt(game::keys::kLevelSelected, level);
        runtime.prefs().setInt(game::keys::kSelectedVehicle, level % 5);
        engine::log().clearCapture();
        state.ResumeTiming();
        runtime.loadScene(app::kGameplayScene);
        runtime.frame();
    }
    engine::log().setEcho(true);
}
BENCHMARK(gameplaySceneSwitch)->Unit(benchmark::kMillisecond);

// Every text that names an object below root `from` names the one below `to` instead.
void renameRoot(engine::Json& value, const std::string& from, const std::string& to) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        const std::string prefix = "/" + from;
        if (text.starts_with(prefix) &&
            (text.size() == prefix.size() || text[prefix.size()] == '/'))
            value = "/" + to + text.substr(prefix.size());
    } else if (value.is_structured()) {
        for (auto& item : value)
            renameRoot(item, from, to);
    }
}

std::string copiesOfGameplayScene(const std::filesystem::path& file, int copies) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const engine::Json original = engine::Json::parse(text.str());
    engine::Json out = {{"objects", engine::Json::array()}};
    for (int k = 0; k < copies; ++k) {
        engine::Json objects = original["objects"];
        for (auto& root : objects) {
            const std::string name = root["name"].get<std::string>();
            const std::string renamed = name + " " + std::to_string(k);
            // Names hold no '/', so only references change.
            renameRoot(objects, name, renamed);
            root["name"] = renamed;
        }
        for (auto& root : objects)
            out["objects"].push_back(std::move(root));
    }
    return out.dump();
}

void largeSceneParse(benchmark::State& state) {
    game::registerTypes();
    engine::Runtime runtime({{app::sceneDirectory()}});
    const auto file = runtime.scenePath(app::kGameplayScene);
    const std::string text = copiesOfGameplayScene(file, int(state.range(0)));
    const size_t objects = timeBuilds(
        state, [&] { return engine::parseSceneText(runtime, text, "large.json", "Large"); });
    state.counters["objects"] = double(objects);
    state.counters["per_object"] =
        benchmark::Counter(double(objects), benchmark::Counter::kIsIterationInvariantRate |
                                                benchmark::Counter::kInvert);
}
BENCHMARK(largeSceneParse)->Arg(17)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
