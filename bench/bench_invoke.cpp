// Cost of scheduling and firing one delayed call while N others wait far in the future.
//
// schedulerScheduleAndFire/N  InvokeScheduler::schedule of a call due now, then fireDue:
//                             the scheduler alone.
// frameInvokeAndFire/N        Component::invoke("ping", 0), then Runtime::frame(), which
//                             fires it after the updates.
// frameWithPending/N          Runtime::frame() alone with the same N pending and nothing
//                             due: the frame's own cost, to subtract from the line above.
//
// The N pending calls are spread evenly over 1,000 components, so only the heap grows with N.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/reflect/type.h"

namespace {

constexpr int kComponents = 1000;
// Later than any clock a benchmark run reaches at 60 frames a second.
constexpr double kFarFuture = 1.0e7;

class Pinger : public engine::Component {
  public:
    void ping() { ++pings; }
    void farAway() { ++early; }
    int64_t pings = 0;
    int64_t early = 0;
};

void describe(engine::Type<Pinger>& t) {
    t.operation("ping", &Pinger::ping).operation("farAway", &Pinger::farAway);
}

struct Setup {
    engine::Runtime runtime;
    std::vector<Pinger*> pingers;
    const engine::OperationInfo* ping = nullptr;

    explicit Setup(int64_t pending) {
        const engine::TypeInfo& type = engine::registerType<Pinger>("BenchPinger");
        ping = type.operation("ping");
        const engine::OperationInfo* farAway = type.operation("farAway");
        for (int i = 0; i < kComponents; ++i)
            pingers.push_back(
                &runtime.createObject("Pinger" + std::to_string(i)).addComponent<Pinger>());
        // Random due times, so the heap has the shape of real traffic, not of a sorted list.
        std::mt19937_64 random(42);
        std::uniform_real_distribution<double> offset(0.0, kFarFuture);
        for (int64_t i = 0; i < pending; ++i)
            runtime.invokes().schedule(*pingers[size_t(i % kComponents)], *farAway,
                                       engine::toTicks(kFarFuture + offset(random)));
        runtime.frame();
    }

    [[nodiscard]] int64_t totalPings() const {
        int64_t total = 0;
        for (const Pinger* p : pingers)
            total += p->pings;
        return total;
    }
    [[nodiscard]] bool anyFiredEarly() const {
        for (const Pinger* p : pingers)
            if (p->early != 0) return true;
        return false;
    }
};

void check(benchmark::State& state, Setup& setup, int64_t expectedPings, int64_t pending) {
    if (setup.totalPings() != expectedPings)
        state.SkipWithError("a call due now did not fire exactly once");
    else if (setup.anyFiredEarly() || setup.runtime.invokes().pendingCount() != size_t(pending))
        state.SkipWithError("a far call fired or went missing");
}

void schedulerScheduleAndFire(benchmark::State& state) {
    const int64_t pending = state.range(0);
    Setup setup(pending);
    engine::InvokeScheduler& scheduler = setup.runtime.invokes();
    const engine::Ticks now = setup.runtime.clock().ticks;
    size_t next = 0;
    int64_t fired = 0;
    for (auto _ : state) {
        scheduler.schedule(*setup.pingers[next], *setup.ping, now);
        scheduler.fireDue(now);
        if (++next == setup.pingers.size()) next = 0;
        ++fired;
    }
    check(state, setup, fired, pending);
}

void frameInvokeAndFire(benchmark::State& state) {
    const int64_t pending = state.range(0);
    Setup setup(pending);
    size_t next = 0;
    int64_t fired = 0;
    for (auto _ : state) {
        setup.pingers[next]->invoke("ping", 0);
        setup.runtime.frame();
        if (++next == setup.pingers.size()) next = 0;
        ++fired;
    }
    check(state, setup, fired, pending);
}

void frameWithPending(benchmark::State& state) {
    const int64_t pending = state.range(0);
    Setup setup(pending);
    for (auto _ : state)
        setup.runtime.frame();
    check(state, setup, 0, pending);
}

BENCHMARK(schedulerScheduleAndFire)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(frameInvokeAndFire)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(frameWithPending)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
