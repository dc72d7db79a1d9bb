// Delayed calls by name: when they fire, in what order, and what removes them.

#include "runtime_fixture.h"

namespace engine::test {
namespace {

class Invokes : public RuntimeTest {
  protected:
    Invokes() { useQuarterSecondFrames(); }
};

TEST_F(Invokes, FireAfterTheUpdatesOfTheFrameInWhichTheyFallDue) {
    Recorder& a = make("A");
    a.invoke("Ping", 0.5f);
    EXPECT_TRUE(a.isInvoking("Ping"));
    EXPECT_EQ(eventsOfFrames(), (Events{"A.start", "A.update", "A.lateUpdate"}));
    EXPECT_EQ(eventsOfFrames(), (Events{"A.update", "A.Ping", "A.lateUpdate"}));
    EXPECT_FALSE(a.isInvoking("Ping"));
    EXPECT_EQ(eventsOfFrames(), (Events{"A.update", "A.lateUpdate"}));
}

TEST_F(Invokes, CallsDueInOneFrameRunInSchedulingOrder) {
    Recorder& a = make("A");
    Recorder& b = make("B");
    a.invoke("Pong", 0.25f);
    b.invoke("Ping", 0.125f);  // due earlier, scheduled later
    a.invoke("Ping", 0.0f);
    b.invoke("Pong", 0.25f);
    Events got = eventsOfFrames();
    Events calls;
    for (const std::string& e : got)
        if (e.ends_with("Ping") || e.ends_with("Pong")) calls.push_back(e);
    EXPECT_EQ(calls, (Events{"A.Pong", "B.Ping", "A.Ping", "B.Pong"}));
}

TEST_F(Invokes, AreFrozenWhileTheTimeScaleIsZero) {
    Recorder& a = make("A");
    a.invoke("Ping", 0.25f);
    Time::setTimeScale(0);
    EXPECT_EQ(indexOf(eventsOfFrames(20), "A.Ping"), -1);
    EXPECT_TRUE(a.isInvoking("Ping"));
    Time::setTimeScale(1);
    EXPECT_NE(indexOf(eventsOfFrames(), "A.Ping"), -1);
}

struct SurvivalCase {
    const char* name;
    std::function<void(Runtime&, Recorder&)> act;
    bool fires;
};

class InvokeSurvival : public ::testing::TestWithParam<SurvivalCase> {};

TEST_P(InvokeSurvival, OnlyDestructionOrACancelRemovesAPendingCall) {
    World world;
    world.useQuarterSecondFrames();
    GameObject& parent = world.runtime.createObject("P");
    Recorder& a = world.make("A", &parent.transform());
    a.invoke("Ping", 0.5f);
    world.frames(1);
    GetParam().act(world.runtime, a);
    Events got = world.eventsOfFrames(2);
    EXPECT_EQ(indexOf(got, "A.Ping") != -1, GetParam().fires);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InvokeSurvival,
    ::testing::Values(
        SurvivalCase{"Nothing", [](Runtime&, Recorder&) {}, true},
        SurvivalCase{"ComponentDisabled", [](Runtime&, Recorder& a) { a.setEnabled(false); }, true},
        SurvivalCase{"ObjectDeactivated",
                     [](Runtime&, Recorder& a) { a.gameObject().setActive(false); }, true},
        SurvivalCase{
            "ParentDeactivated",
            [](Runtime&, Recorder& a) { a.transform().parent()->gameObject().setActive(false); },
            true},
        SurvivalCase{"ObjectDestroyed",
                     [](Runtime& rt, Recorder& a) { rt.destroy(a.gameObject()); }, false},
        SurvivalCase{
            "ParentDestroyed",
            [](Runtime& rt, Recorder& a) { rt.destroy(a.transform().parent()->gameObject()); },
            false},
        SurvivalCase{"ComponentDestroyed", [](Runtime& rt, Recorder& a) { rt.destroy(a); }, false},
        SurvivalCase{"Cancelled", [](Runtime&, Recorder& a) { a.cancelInvoke("Ping"); }, false},
        SurvivalCase{"AllCancelled", [](Runtime&, Recorder& a) { a.cancelInvoke(); }, false},
        SurvivalCase{"OtherNameCancelled", [](Runtime&, Recorder& a) { a.cancelInvoke("Pong"); },
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Invokes, CancelByNameRemovesOnlyThatNameOnThatComponent) {
    Recorder& a = make("A");
    Recorder& b = make("B");
    a.invoke("Ping", 0.25f);
    a.invoke("Ping", 0.5f);
    a.invoke("Pong", 0.25f);
    b.invoke("Ping", 0.25f);
    a.cancelInvoke("Ping");
    EXPECT_FALSE(a.isInvoking("Ping"));
    EXPECT_TRUE(a.isInvoking("Pong"));
    EXPECT_TRUE(b.isInvoking("Ping"));
    Events got = eventsOfFrames(3);
    EXPECT_EQ(std::count(got.begin(), got.end(), "A.Ping"), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), "A.Pong"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "B.Ping"), 1);
}

TEST_F(Invokes, ACallScheduledByADueCallWaitsForALaterFrame) {
    Recorder& a = make("A");
    hooks["A.Ping"] = [&] { a.invoke("Pong", 0); };
    a.invoke("Ping", 0);
    Events first = eventsOfFrames();
    EXPECT_NE(indexOf(first, "A.Ping"), -1);
    EXPECT_EQ(indexOf(first, "A.Pong"), -1);
    EXPECT_TRUE(a.isInvoking("Pong"));
    EXPECT_NE(indexOf(eventsOfFrames(), "A.Pong"), -1);
}

TEST_F(Invokes, ACallCancelledByAnEarlierCallOfTheSameFrameDoesNotRun) {
    Recorder& a = make("A");
    Recorder& b = make("B");
    hooks["A.Ping"] = [&] { b.cancelInvoke("Ping"); };
    a.invoke("Ping", 0.25f);
    b.invoke("Ping", 0.25f);
    Events got = eventsOfFrames(2);
    EXPECT_NE(indexOf(got, "A.Ping"), -1);
    EXPECT_EQ(indexOf(got, "B.Ping"), -1);
}

TEST_F(Invokes, ManyCancelledAndRescheduledCallsFireExactlyOnceEach) {
    Recorder& a = make("A");
    Recorder& b = make("B");
    for (int i = 0; i < 1000; ++i) {
        a.invoke("Ping", 100);
        a.cancelInvoke("Ping");
        b.invoke("Ping", 0.5f);
        b.cancelInvoke("Ping");
    }
    a.invoke("Pong", 0.25f);
    b.invoke("Pong", 0.5f);
    EXPECT_EQ(runtime.invokes().pendingCount(), 2u);
    Events got = eventsOfFrames(4);
    EXPECT_EQ(std::count(got.begin(), got.end(), "A.Pong"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "B.Pong"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "A.Ping"), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), "B.Ping"), 0);
    EXPECT_EQ(runtime.invokes().pendingCount(), 0u);
}

TEST_F(Invokes, AnUnknownOrArgumentTakingOperationIsAnError) {
    Recorder& a = make("A");
    a.invoke("Nope", 0.25f);
    EXPECT_TRUE(logged(LogLevel::Error, "Recorder.Nope"));
    a.invoke("Count", 0.25f);
    EXPECT_TRUE(logged(LogLevel::Error, "Recorder.Count"));
    EXPECT_FALSE(a.isInvoking("Nope"));
    EXPECT_FALSE(a.isInvoking("Count"));
    EXPECT_EQ(runtime.invokes().pendingCount(), 0u);
}

TEST_F(Invokes, ABaseTypesOperationCanBeInvokedOnADerivedComponent) {
    Sidecar& s = runtime.createObject("S").addComponent<Sidecar>();
    s.invoke("Ping", 0);
    EXPECT_NE(indexOf(eventsOfFrames(), "S#2.Ping"), -1);
}

TEST_F(Invokes, ANegativeDelayFiresInTheCurrentFrame) {
    Recorder& a = make("A");
    a.invoke("Ping", -5);
    EXPECT_NE(indexOf(eventsOfFrames(), "A.Ping"), -1);
}

}  // namespace
}  // namespace engine::test
