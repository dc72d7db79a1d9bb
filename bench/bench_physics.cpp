// Cost of the physics step and of queries.
//
// restingBoxes/N     one physics step with N dynamic boxes asleep on a static floor.
// slidingBoxes/N     one step with N boxes pushed along the floor (awake, in contact).
// staticTriggers/N   one step with one kinematic body driving past N static trigger boxes
//                    (a level's coins); the cost of the overlap queries.
// staticColliders/N  one step with one box sliding on a floor among N static boxes out of
//                    its way (a level's fences and rocks): what the static ones cost per step.
// vehicleStep        one step of a four-wheeled ray-cast vehicle on flat ground.
// raycast/N          one ray down onto a grid of N static boxes.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Rigidbody;
using engine::Runtime;
using engine::Vec3;

void floorOf(Runtime& rt, float size) {
    GameObject& floor = rt.createObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>().setSize({size, 1, size});
}

void boxes(Runtime& rt, int count, float height) {
    const int side = int(std::ceil(std::sqrt(double(count))));
    for (int i = 0; i < count; ++i) {
        GameObject& o = rt.createObject("Box");
        o.transform().setPosition({float(i % side) * 1.5f, height, float(i / side) * 1.5f});
        o.addComponent<BoxCollider>();
        o.addComponent<Rigidbody>();
    }
}

void restingBoxes(benchmark::State& state) {
    engine::log().setEcho(false);
    Runtime rt;
    floorOf(rt, 1000);
    boxes(rt, int(state.range(0)), 0.5f);
    for (int i = 0; i < 200; ++i)
        rt.physics().physicsStep(0.02f);
    for (auto _ : state)
        rt.physics().physicsStep(0.02f);
}
BENCHMARK(restingBoxes)->Arg(10)->Arg(100)->Arg(1000);

void slidingBoxes(benchmark::State& state) {
    engine::log().setEcho(false);
    Runtime rt;
    floorOf(rt, 1000);
    boxes(rt, int(state.range(0)), 0.5f);
    const std::vector<Rigidbody*> bodies = rt.findObjectsOfType<Rigidbody>();
    for (auto _ : state) {
        for (Rigidbody* rb : bodies)
            rb->velocity = {1, 0, 0};
        rt.physics().physicsStep(0.02f);
    }
}
BENCHMARK(slidingBoxes)->Arg(10)->Arg(100)->Arg(1000);

void staticTriggers(benchmark::State& state) {
    engine::log().setEcho(false);
    Runtime rt;
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& coin = rt.createObject("Coin");
        coin.transform().setPosition({float(i % 10) * 3, 0, float(i / 10) * 3});
        coin.addComponent<BoxCollider>().setTrigger(true);
    }
    GameObject& bus = rt.createObject("Bus");
    bus.addComponent<BoxCollider>().setSize({2, 2, 6});
    bus.addComponent<Rigidbody>().isKinematic = true;
    float z = 0;
    for (auto _ : state) {
        z = std::fmod(z + 0.3f, float(count / 10) * 3);
        bus.transform().setPosition({13, 0, z});
        rt.physics().physicsStep(0.02f);
    }
}
BENCHMARK(staticTriggers)->Arg(100)->Arg(1000);

void staticColliders(benchmark::State& state) {
    engine::log().setEcho(false);
    Runtime rt;
    floorOf(rt, 1000);
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& rock = rt.createObject("Rock");
        rock.transform().setPosition({float(i % 10) * 3 + 20, 0.5f, float(i / 10) * 3});
        rock.addComponent<BoxCollider>();
    }
    GameObject& crate = rt.createObject("Crate");
    crate.transform().setPosition({0, 0.5f, 0});
    crate.addComponent<BoxCollider>();
    auto& rb = crate.addComponent<Rigidbody>();
    rt.physics().physicsStep(0.02f);
    for (auto _ : state) {
        if (crate.transform().position().z > 200) crate.transform().setPosition({0, 0.5f, 0});
        rb.velocity = {0, 0, 2};
        rt.physics().physicsStep(0.02f);
    }
}
BENCHMARK(staticColliders)->Arg(100)->Arg(1000);

void vehicleStep(benchmark::State& state) {
    engine::log().setEcho(false);
    Runtime rt;
    floorOf(rt, 100000);
    GameObject& bus = rt.createObject("Bus");
    bus.transform().setPosition({0, 1, 0});
    bus.addComponent<BoxCollider>().setSize({2, 0.6f, 4});
    auto& rb = bus.addComponent<Rigidbody>();
    rb.mass = 1200;
    std::vector<engine::WheelSettings> wheels(4);
    for (int i = 0; i < 4; ++i) {
        wheels[size_t(i)].connectionPoint = {i % 2 ? 1.0f : -1.0f, -0.2f, i < 2 ? 1.5f : -1.5f};
        wheels[size_t(i)].radius = 0.4f;
        wheels[size_t(i)].suspensionRestLength = 0.5f;
    }
    auto vehicle = rt.physics().createRaycastVehicle(rb, wheels);
    for (int i = 2; i < 4; ++i)
        vehicle->setEngineForce(i, 500);
    for (auto _ : state)
        rt.physics().physicsStep(0.02f);
}
BENCHMARK(vehicleStep);

void raycast(benchmark::State& state) {
    engine::log().setEcho(false);
    Runtime rt;
    const int count = int(state.range(0));
    const int side = int(std::sqrt(double(count)));
    for (int i = 0; i < count; ++i) {
        GameObject& o = rt.createObject("Tile");
        o.transform().setPosition({float(i % side) * 2, 0, float(i / side) * 2});
        o.addComponent<BoxCollider>();
    }
    rt.physics().physicsStep(0.02f);
    int hits = 0;
    float x = 0;
    for (auto _ : state) {
        x = std::fmod(x + 0.7f, float(side) * 2);
        hits += rt.physics().raycast({x, 10, x}, {0, -1, 0}, 20).has_value();
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(raycast)->Arg(100)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
