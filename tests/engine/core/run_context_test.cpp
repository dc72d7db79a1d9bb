// The run context: one store per type, made only by an emplace, found by its exact type.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator_pass.h"
#include "engine/core/log.h"
#include "engine/core/random_source.h"
#include "engine/core/run_context.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/guides.h"

namespace engine::test {
namespace {

template <int N>
struct Store {
    int value = 0;
};
struct Derived : Store<0> {};

enum class Op { Emplace, Find, Erase };
enum class Kind { A, B, DerivedA };

struct Step {
    Op op;
    Kind kind;
    // What the step sees: Emplace, the value of the store it returns (the one made holds
    // `made`); Find, the value found or -1 for none; Erase, 1 when a store went, else 0.
    int sees;
    int made = 0;
};

struct ContextCase {
    const char* name;
    std::vector<Step> steps;
    size_t size;            // stores held at the end
    size_t secondEmplaces;  // errors logged for emplacing a type already there
};

// Runs one step on the context and returns what it saw, in the terms of Step::value.
template <class T>
int run(RunContext& context, const Step& step) {
    switch (step.op) {
        case Op::Emplace:
            return context.emplace<T>(T{{step.made}}).value;
        case Op::Find: {
            const T* found = context.find<T>();
            EXPECT_EQ(found != nullptr, context.contains<T>());
            return found ? found->value : -1;
        }
        case Op::Erase:
            return context.erase<T>() ? 1 : 0;
    }
    return -2;
}

int runStep(RunContext& context, const Step& step) {
    switch (step.kind) {
        case Kind::A:
            return run<Store<0>>(context, step);
        case Kind::B:
            return run<Store<1>>(context, step);
        case Kind::DerivedA:
            return run<Derived>(context, step);
    }
    return -2;
}

const ContextCase kContextCases[] = {
    {"NothingIsThereBeforeAnEmplace", {{Op::Find, Kind::A, -1}, {Op::Erase, Kind::A, 0}}, 0, 0},
    {"AnEmplacedStoreIsFound", {{Op::Emplace, Kind::A, 7, 7}, {Op::Find, Kind::A, 7}}, 1, 0},
    {"EraseRemovesTheStoreOnce",
     {{Op::Emplace, Kind::A, 7, 7},
      {Op::Erase, Kind::A, 1},
      {Op::Find, Kind::A, -1},
      {Op::Erase, Kind::A, 0}},
     0,
     0},
    {"AnErasedTypeCanBeEmplacedAgain",
     {{Op::Emplace, Kind::A, 1, 1},
      {Op::Erase, Kind::A, 1},
      {Op::Emplace, Kind::A, 2, 2},
      {Op::Find, Kind::A, 2}},
     1,
     0},
    {"DistinctTypesNeverAlias",
     {{Op::Emplace, Kind::A, 1, 1},
      {Op::Find, Kind::B, -1},
      {Op::Emplace, Kind::B, 2, 2},
      {Op::Find, Kind::A, 1},
      {Op::Find, Kind::B, 2},
      {Op::Erase, Kind::A, 1},
      {Op::Find, Kind::B, 2}},
     1,
     0},
    {"ADerivedTypeIsNotItsBase",
     {{Op::Emplace, Kind::DerivedA, 3, 3},
      {Op::Find, Kind::A, -1},
      {Op::Emplace, Kind::A, 4, 4},
      {Op::Find, Kind::DerivedA, 3},
      {Op::Find, Kind::A, 4}},
     2,
     0},
    {"ASecondEmplaceKeepsTheFirstAndIsReported",
     {{Op::Emplace, Kind::A, 1, 1}, {Op::Emplace, Kind::A, 1, 2}, {Op::Find, Kind::A, 1}},
     1,
     1},
};

class RunContextSemantics : public ::testing::TestWithParam<ContextCase> {};

TEST_P(RunContextSemantics, FollowsItsSteps) {
    const ContextCase& c = GetParam();
    log().setEcho(false);
    const size_t errorsBefore = log().errorCount();
    RunContext context;
    for (size_t i = 0; i < c.steps.size(); ++i)
        EXPECT_EQ(runStep(context, c.steps[i]), c.steps[i].sees) << "step " << i;
    EXPECT_EQ(context.size(), c.size);
    EXPECT_EQ(log().errorCount() - errorsBefore, c.secondEmplaces);
    log().setEcho(true);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunContextSemantics, ::testing::ValuesIn(kContextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunContext, ConstAndPlainNameTheSameStore) {
    RunContext context;
    context.emplace<Store<0>>(5);
    ASSERT_NE(context.find<const Store<0>>(), nullptr);
    EXPECT_EQ(&context.get<const Store<0>>(), context.find<Store<0>>());
}

// Appends its name to `into` as it is destroyed.
struct Noting {
    Noting(std::vector<std::string>& into, std::string name)
        : into_(into), name_(std::move(name)) {}
    ~Noting() { into_.push_back(name_); }
    std::vector<std::string>& into_;
    std::string name_;
};
struct FirstNoting : Noting {
    using Noting::Noting;
};
struct SecondNoting : Noting {
    using Noting::Noting;
};

TEST(RunContext, DestroysItsStoresInTheReverseOrderOfTheirEmplaces) {
    std::vector<std::string> destroyed;
    {
        RunContext context;
        context.emplace<SecondNoting>(destroyed, "second-type, made first");
        context.emplace<FirstNoting>(destroyed, "first-type, made last");
    }
    EXPECT_EQ(destroyed,
              (std::vector<std::string>{"first-type, made last", "second-type, made first"}));
}

using RunContextDeath = ::testing::Test;

TEST_F(RunContextDeath, GettingAStoreNobodyEmplacedStopsTheRunNamingTheType) {
    RunContext context;
    context.emplace<Store<1>>();
    EXPECT_DEATH((void)context.get<Store<0>>(), "no engine::test::.*Store<0>.* in this run");
}

// A frame system held as a store: it takes part in the frame while it is in the context.
struct PhaseCounter final : RuntimeSystem {
    explicit PhaseCounter(Runtime& /*runtime*/) {}
    void input() override { ++inputs; }
    int inputs = 0;
};

// A store every runtime holds once it is declared.
struct DeclaredCounter {
    explicit DeclaredCounter(Runtime& runtime) : owner(&runtime) {}
    Runtime* owner;
    int count = 0;
};

TEST(RuntimeContext, HoldsTheRuntimesOwnServicesFromItsConstruction) {
    Runtime runtime;
    EXPECT_TRUE(runtime.context().contains<Input>());
    EXPECT_TRUE(runtime.context().contains<Guides>());
    EXPECT_TRUE(runtime.context().contains<AnimatorPass>());
    EXPECT_TRUE(runtime.context().contains<RandomSource>());
    EXPECT_EQ(&runtime.input(), runtime.context().find<Input>());
}

TEST(RuntimeContext, AMistypedLookupFindsNothingAndMakesNothing) {
    Runtime runtime;
    const size_t before = runtime.context().size();
    EXPECT_EQ(runtime.context().find<Store<2>>(), nullptr);
    EXPECT_EQ(runtime.context().find<Store<2>>(), nullptr);
    EXPECT_FALSE(runtime.context().contains<Store<2>>());
    EXPECT_EQ(runtime.context().size(), before);
    EXPECT_DEATH((void)runtime.context().get<Store<2>>(), "no .*Store<2>.* in this run");
}

TEST(RuntimeContext, ASystemStoreTakesPartInTheFrameWhileItIsThere) {
    Runtime runtime;
    PhaseCounter& counter = runtime.context().emplace<PhaseCounter>(runtime);
    runtime.frame();
    runtime.frame();
    EXPECT_EQ(counter.inputs, 2);
    EXPECT_TRUE(runtime.context().erase<PhaseCounter>());
    runtime.frame();  // the erased system is no longer called (ASan would see the freed store)
    EXPECT_EQ(runtime.context().find<PhaseCounter>(), nullptr);
}

TEST(RuntimeContext, EachRuntimeHoldsItsOwnDeclaredStores) {
    Runtime first;  // running when the store is declared: it gets the store at once
    Runtime::declareStore<DeclaredCounter>();
    Runtime::declareStore<DeclaredCounter>();  // declaring again changes nothing
    Runtime second;
    DeclaredCounter& a = first.context().get<DeclaredCounter>();
    DeclaredCounter& b = second.context().get<DeclaredCounter>();
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.owner, &first);
    EXPECT_EQ(b.owner, &second);
    a.count = 3;
    EXPECT_EQ(b.count, 0);
    Runtime third;
    EXPECT_EQ(third.context().get<DeclaredCounter>().count, 0);
}

}  // namespace
}  // namespace engine::test
