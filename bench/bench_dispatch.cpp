// Cost of the per-frame update dispatch, per live behaviour, against plain virtual calls.
//
// runtimeFrame/N        Runtime::frame() with N objects, each with one behaviour that
//                       overrides update(); N = 0 is the frame's fixed cost.
// runtimeComponentsLoop Those same N components called straight through a loop of
//                       virtual calls: the runtime's memory layout without its bookkeeping.
// plainVirtualLoop/N    N small heap objects called through a loop of virtual calls.
//
// The counter "per_behaviour" is the time of one iteration divided by N.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/reflect/type.h"

namespace {

class Ticker : public engine::Component {
  public:
    void update() override { ++ticks; }
    int64_t ticks = 0;
};

}  // namespace

// Outside the anonymous namespace, so the compiler cannot prove PlainTicker is the only
// override and turn the loop into direct calls.
namespace bench {

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void update() = 0;
};

struct PlainTicker : PlainBase {
    void update() override { ++ticks; }
    int64_t ticks = 0;
};

}  // namespace bench

namespace {

using bench::PlainBase;
using bench::PlainTicker;

void setCount(benchmark::State& state, int64_t count) {
    if (count > 0)
        state.counters["per_behaviour"] =
            benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}

// N objects in the active scene, each with a transform and one ticking behaviour.
std::vector<Ticker*> populate(engine::Runtime& runtime, int64_t count) {
    engine::registerType<Ticker>("BenchTicker");
    std::vector<Ticker*> tickers;
    tickers.reserve(size_t(count));
    for (int64_t i = 0; i < count; ++i) {
        engine::GameObject& object = runtime.createObject("Ticker" + std::to_string(i));
        tickers.push_back(&object.addComponent<Ticker>());
    }
    // The first frame runs the starts and fills the update list.
    runtime.frame();
    return tickers;
}

bool everyTickerRan(const std::vector<Ticker*>& tickers, int64_t frames) {
    for (const Ticker* t : tickers)
        if (t->ticks != frames) return false;
    return true;
}

void runtimeFrame(benchmark::State& state) {
    const int64_t count = state.range(0);
    engine::Runtime runtime;
    std::vector<Ticker*> tickers = populate(runtime, count);
    if (runtime.dispatchCount() != size_t(count)) {
        state.SkipWithError("the update list does not hold every behaviour");
        return;
    }
    int64_t frames = 1;
    for (auto _ : state) {
        runtime.frame();
        ++frames;
    }
    if (!everyTickerRan(tickers, frames)) state.SkipWithError("a behaviour missed an update");
    setCount(state, count);
}

void runtimeComponentsLoop(benchmark::State& state) {
    const int64_t count = state.range(0);
    engine::Runtime runtime;
    std::vector<Ticker*> tickers = populate(runtime, count);
    std::vector<engine::Component*> components(tickers.begin(), tickers.end());
    int64_t frames = 1;
    for (auto _ : state) {
        for (engine::Component* c : components)
            c->update();
        benchmark::ClobberMemory();
        ++frames;
    }
    if (!everyTickerRan(tickers, frames)) state.SkipWithError("a behaviour missed an update");
    setCount(state, count);
}

// Speculative devirtualisation would turn the calls into an inlined increment behind a
// vtable compare; the runtime makes true indirect calls, so the limit must too. Clang does not
// devirtualise speculatively and has no such attribute.
#if defined(__clang__)
#define NO_SPECULATIVE_DEVIRTUALISATION
#else
#define NO_SPECULATIVE_DEVIRTUALISATION [[gnu::optimize("no-devirtualize-speculatively")]]
#endif
NO_SPECULATIVE_DEVIRTUALISATION void plainVirtualLoop(benchmark::State& state) {
    const int64_t count = state.range(0);
    std::vector<std::unique_ptr<PlainBase>> owned;
    std::vector<PlainBase*> objects;
    for (int64_t i = 0; i < count; ++i) {
        owned.push_back(std::make_unique<PlainTicker>());
        objects.push_back(owned.back().get());
    }
    benchmark::DoNotOptimize(objects.data());
    int64_t frames = 0;
    for (auto _ : state) {
        for (PlainBase* o : objects)
            o->update();
        benchmark::ClobberMemory();
        ++frames;
    }
    for (const auto& o : owned)
        if (static_cast<const PlainTicker&>(*o).ticks != frames) {
            state.SkipWithError("an object missed an update");
            break;
        }
    setCount(state, count);
}

BENCHMARK(runtimeFrame)->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(runtimeComponentsLoop)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(plainVirtualLoop)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
