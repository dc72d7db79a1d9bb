// Frames per second of the headless scenario runner.
//
// scenarioFrames   One scenario file run through app::runScenarios, the code path of
//                  `offroad-bus scenario`: it starts a scene of 1,000 objects, each with a live
//                  behaviour that overrides update(), runs 10,000 frames and checks that the first
//                  and the last behaviour saw every frame. One iteration is the whole file: a fresh
//                  data directory and save, the scene load, the frames and the report.
//
// The counter "frames_per_second" counts the 10,000 frames of the file (the start's frame
// aside) per second of the iteration.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/scenario/scenario_command.h"
#include "engine/core/component.h"
#include "engine/reflect/type.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBehaviours = 1000;
constexpr int kFrames = 10000;

class BenchBehaviour final : public engine::Component {
  public:
    void update() override { ++updates; }
    int updates = 0;
};

void describe(engine::Type<BenchBehaviour>& t) {
    t.field("updates", &BenchBehaviour::updates);
}

// A folder with the scene and the scenario, removed afterwards.
class Workspace {
  public:
    Workspace() {
        dir_ = fs::temp_directory_path() / ("offroad-bench-scenario-" + std::to_string(getpid()));
        fs::create_directories(dir_ / "scenes");
        std::ofstream scene(dir_ / "scenes" / "BenchBehaviours.json");
        scene << "{\"objects\": [";
        for (int i = 0; i < kBehaviours; ++i)
            scene << (i ? "," : "") << "{\"name\": \"B" << i
                  << "\", \"components\": [{\"type\": \"BenchBehaviour\"}]}";
        scene << "]}";
        std::ofstream(dir_ / "frames.scenario")
            << "start BenchBehaviours\n"
            << "frames " << kFrames << "\n"
            << "expect field /B0 > BenchBehaviour updates " << kFrames + 1 << "\n"
            << "expect field /B" << kBehaviours - 1 << " > BenchBehaviour updates " << kFrames + 1
            << "\n";
    }
    ~Workspace() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    [[nodiscard]] fs::path scenario() const { return dir_ / "frames.scenario"; }

  private:
    fs::path dir_;
};

void scenarioFrames(benchmark::State& state) {
    engine::registerType<BenchBehaviour>("BenchBehaviour");
    Workspace workspace;
    for (auto _ : state) {
        std::ostringstream out, err;
        const int status = app::runScenarios({workspace.scenario()}, {}, out, err);
        if (status != 0) {
            state.SkipWithError(("the scenario failed:\n" + out.str() + err.str()).c_str());
            break;
        }
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(double(kFrames), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["behaviours"] = kBehaviours;
}

BENCHMARK(scenarioFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
