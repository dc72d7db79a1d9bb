// Removing objects and colliders, which should cost in proportion to what is removed.
//
// Each case builds its world untimed (objects made, three frames played so colliders have
// settled in Bullet's trees), then times the removal and the two frames after it: destroys
// take effect at the end of the first, and the second one's physics step lets go of the
// removed colliders. Frames are 0.02 s with a 0.02 s physics step: one step each.
//
// destroyParentOfStatics/N   one destroy of a parent with N static box colliders below it.
// destroyTriggers/N          N destroys of static trigger boxes, every one inside a kinematic
//                            body (each has a trigger pair to drop).
// unloadColliderScene/N      installing an empty scene over one of N static box colliders.
// destroyPlainObjects/N      N destroys of root objects with nothing but their Transform.
// destroyKinematicBodies/N   N destroys of kinematic bodies with a box collider each.
// destroyDynamicBodies/N     the same with moving (not kinematic) bodies, falling apart.
// addStaticColliders/N       N static box colliders made at once, and the first three frames
//                            that bring them into Bullet (into its still tree in the second).
// unloadScene/N              installing an empty scene over one of N objects (roots with
//                            nine children each); the scene was installed and played a frame.
// sceneLifetime/N            what a level of N such objects costs from end to end: the scene
//                            built and installed, its first frame, and its unload.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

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
using engine::Scene;
using engine::Transform;

constexpr double kFrame = 0.02;

std::unique_ptr<Runtime> makeRuntime() {
    auto rt = std::make_unique<Runtime>();
    rt->clock().fixedDeltaTime = float(kFrame);
    return rt;
}

// A grid of unit boxes 1.5 apart in x and z, one per object.
void place(GameObject& o, int i) {
    o.transform().setLocalPosition({float(i % 256) * 1.5f, 0.5f, float(i / 256) * 1.5f});
}

// Times `remove` and the frame after it, building the world with `build` untimed each time.
template <class Build, class Remove>
void timeRemoval(benchmark::State& state, const Build& build, const Remove& remove) {
    engine::log().setEcho(false);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Runtime> rt = makeRuntime();
        auto built = build(*rt, int(state.range(0)));
        for (int i = 0; i < 3; ++i)
            rt->frame(kFrame);
        state.ResumeTiming();
        remove(*rt, built);
        rt->frame(kFrame);
        rt->frame(kFrame);
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
}

std::vector<GameObject*> staticBoxes(Runtime& rt, int count, bool trigger, Transform* parent) {
    std::vector<GameObject*> made;
    made.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        GameObject& o = rt.createObject("Box", parent);
        place(o, i);
        o.addComponent<BoxCollider>().setTrigger(trigger);
        made.push_back(&o);
    }
    return made;
}

void destroyEach(Runtime& rt, const std::vector<GameObject*>& objects) {
    for (GameObject* o : objects)
        rt.destroy(*o);
}

void destroyParentOfStatics(benchmark::State& state) {
    timeRemoval(
        state,
        [](Runtime& rt, int count) {
            GameObject& parent = rt.createObject("Fence");
            staticBoxes(rt, count, false, &parent.transform());
            return &parent;
        },
        [](Runtime& rt, GameObject* parent) { rt.destroy(*parent); });
}

void destroyTriggers(benchmark::State& state) {
    timeRemoval(
        state,
        [](Runtime& rt, int count) {
            GameObject& body = rt.createObject("Sweeper");
            body.transform().setPosition({192, 0.5f, float(count / 256) * 0.75f});
            body.addComponent<BoxCollider>().setSize({400, 2, float(count / 256) * 1.5f + 2});
            body.addComponent<Rigidbody>().isKinematic = true;
            return staticBoxes(rt, count, true, nullptr);
        },
        destroyEach);
}

void unloadColliderScene(benchmark::State& state) {
    timeRemoval(
        state, [](Runtime& rt, int count) { return staticBoxes(rt, count, false, nullptr); },
        [](Runtime& rt, const std::vector<GameObject*>&) {
            rt.installScene(std::make_unique<Scene>("Empty"));
        });
}

void destroyPlainObjects(benchmark::State& state) {
    timeRemoval(
        state,
        [](Runtime& rt, int count) {
            std::vector<GameObject*> made;
            for (int i = 0; i < count; ++i)
                made.push_back(&rt.createObject("Plain"));
            return made;
        },
        destroyEach);
}

// Destroys `count` bodies with a box collider each, none touching another.
void destroyBodies(benchmark::State& state, bool kinematic) {
    timeRemoval(
        state,
        [kinematic](Runtime& rt, int count) {
            std::vector<GameObject*> made;
            for (int i = 0; i < count; ++i) {
                GameObject& o = rt.createObject("Mover");
                place(o, i);
                o.addComponent<BoxCollider>();
                o.addComponent<Rigidbody>().isKinematic = kinematic;
                made.push_back(&o);
            }
            return made;
        },
        destroyEach);
}

void destroyKinematicBodies(benchmark::State& state) {
    destroyBodies(state, true);
}

void destroyDynamicBodies(benchmark::State& state) {
    destroyBodies(state, false);
}

void addStaticColliders(benchmark::State& state) {
    engine::log().setEcho(false);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Runtime> rt = makeRuntime();
        (void)rt->physics();
        state.ResumeTiming();
        staticBoxes(*rt, int(state.range(0)), false, nullptr);
        for (int i = 0; i < 3; ++i)
            rt->frame(kFrame);
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
}

// Roots with nine children each, `count` objects in all, in a scene not yet installed.
std::unique_ptr<Scene> sceneOf(Runtime& rt, int count) {
    auto scene = std::make_unique<Scene>("Level");
    GameObject* root = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0)
            root = &rt.createObject(*scene, "Group");
        else
            rt.createObject(*scene, "Item", &root->transform());
    }
    return scene;
}

void unloadScene(benchmark::State& state) {
    engine::log().setEcho(false);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Runtime> rt = makeRuntime();
        rt->installScene(sceneOf(*rt, int(state.range(0))));
        rt->frame(kFrame);
        state.ResumeTiming();
        rt->installScene(std::make_unique<Scene>("Empty"));
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(state.range(0));
}

void sceneLifetime(benchmark::State& state) {
    engine::log().setEcho(false);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Runtime> rt = makeRuntime();
        state.ResumeTiming();
        rt->installScene(sceneOf(*rt, int(state.range(0))));
        rt->frame(kFrame);
        rt->installScene(std::make_unique<Scene>("Empty"));
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(state.range(0));
}

// Fewer iterations for the larger sizes, so that building the worlds (untimed) stays short.
void sizes(benchmark::internal::Benchmark* b, std::initializer_list<int> counts, int iterations) {
    b->Unit(benchmark::kMillisecond);
    for (int count : counts)
        b->Arg(count);
    b->Iterations(iterations);
}

void registerAll() {
    using Case = void (*)(benchmark::State&);
    const std::pair<const char*, Case> removals[] = {
        {"destroyParentOfStatics", destroyParentOfStatics},
        {"destroyTriggers", destroyTriggers},
        {"unloadColliderScene", unloadColliderScene},
        {"destroyPlainObjects", destroyPlainObjects},
        {"destroyKinematicBodies", destroyKinematicBodies},
        {"destroyDynamicBodies", destroyDynamicBodies},
        {"addStaticColliders", addStaticColliders},
    };
    for (const auto& [name, run] : removals) {
        sizes(benchmark::RegisterBenchmark(name, run), {1000, 4000}, 20);
        sizes(benchmark::RegisterBenchmark(name, run), {16000, 64000}, 5);
    }
    sizes(benchmark::RegisterBenchmark("unloadScene", unloadScene), {10000, 100000}, 5);
    sizes(benchmark::RegisterBenchmark("unloadScene", unloadScene), {1000000}, 3);
    sizes(benchmark::RegisterBenchmark("sceneLifetime", sceneLifetime), {10000, 100000}, 5);
    sizes(benchmark::RegisterBenchmark("sceneLifetime", sceneLifetime), {1000000}, 3);
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
