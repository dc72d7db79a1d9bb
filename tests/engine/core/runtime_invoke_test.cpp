// Delayed calls by name: when they fire, in what order, and what removes them.

#include "runtime_fixture.h"

namespace engine::test {
namespace {

class Invokes : public RuntimeTest {
  protected:
    // A quarter of a second is exact in binary, and the delays below can be read in frames: 0.5 s
    // falls due in the second frame from the start.
    Invokes() { useQuarterSecondFrames(); }
};

TEST_F(Invokes, FireAfterTheUpdatesOfTheFrameInWhichTheyFallDue) {
    Recorder& a = make("A");
    a.invoke("Ping", 0.5f);
    EXPECT_TRUE(a.isInvoking("Ping"));
    // This frame ends at 0.25 s, so the call is not due yet. The next one ends at 0.5 s and runs
    // it between the update and the late update.
    EXPECT_EQ(eventsOfFrames(), (Events{"A.start", "A.update", "A.lateUpdate"}));
    EXPECT_EQ(eventsOfFrames(), (Events{"A.update", "A.Ping", "A.lateUpdate"}));
    EXPECT_FALSE(a.isInvoking("Ping"));
    EXPECT_EQ(eventsOfFrames(), (Events{"A.update", "A.lateUpdate"}));
}

// All four are due by the end of the first frame, at 0.25 s. The order of the invoke calls
// decides, so A.Pong runs before B.Ping although B.Ping was due at 0.125 s.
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
    // Twenty frames would be 5 s at normal speed, but at scale 0 no game time passes. The call
    // stays pending, and the first frame at scale 1 brings it the 0.25 s it needs.
    EXPECT_EQ(indexOf(eventsOfFrames(20), "A.Ping"), -1);
    EXPECT_TRUE(a.isInvoking("Ping"));
    Time::setTimeScale(1);
    EXPECT_NE(indexOf(eventsOfFrames(), "A.Ping"), -1);
}

struct SurvivalCase {
    const char* name;
    std::function<void(Runtime&, Recorder&)> act;
    // Whether the call still runs after "act" has been applied to its component halfway through
    // the delay.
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
    // One frame has passed, so the first of these two reaches 0.5 s and would run the call. The
    // second leaves room for one that comes late.
    Events got = world.eventsOfFrames(2);
    EXPECT_EQ(indexOf(got, "A.Ping") != -1, GetParam().fires);
}

// Disabling a component or deactivating its object or parent neither drops nor holds back a
// pending call: it still runs on time. Destroying one of them, or cancelling by the right name or
// all names, removes it.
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

// Both of A's Pings go with one cancel. A's Pong and B's Ping, which shares the name, must each
// still run once.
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

// Pong has no delay and would be due at once, yet it waits for the next frame. Otherwise a call
// that schedules itself again with a delay of 0 would keep the frame from ending.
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

// Both calls are due in the same frame and A's runs first. The cancel must still stop B's,
// although it is already due at that moment.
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
    // Leaves 2000 cancelled calls behind, near and far. B's would be due at 0.5 s, within the four
    // frames below, so one that was not really dropped would show up there.
    for (int i = 0; i < 1000; ++i) {
        a.invoke("Ping", 100);
        a.cancelInvoke("Ping");
        b.invoke("Ping", 0.5f);
        b.cancelInvoke("Ping");
    }
    a.invoke("Pong", 0.25f);
    b.invoke("Pong", 0.5f);
    // Cancelled calls must not be counted, so only the two Pongs are left.
    EXPECT_EQ(runtime.invokes().pendingCount(), 2u);
    Events got = eventsOfFrames(4);
    EXPECT_EQ(std::count(got.begin(), got.end(), "A.Pong"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "B.Pong"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "A.Ping"), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), "B.Ping"), 0);
    EXPECT_EQ(runtime.invokes().pendingCount(), 0u);
}

// Both are turned down when invoke is called, not when the call would fall due: the error is
// logged and nothing is left pending.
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
    // Sidecar derives from Recorder, so looking up "Ping" has to reach the base type. The "#2"
    // belongs to Sidecar itself, since this object has no Recorder next to it.
    EXPECT_NE(indexOf(eventsOfFrames(), "S#2.Ping"), -1);
}

// A delay below 0 is not an error: the call counts as already due and runs in the next frame to
// come.
TEST_F(Invokes, ANegativeDelayFiresInTheCurrentFrame) {
    Recorder& a = make("A");
    a.invoke("Ping", -5);
    EXPECT_NE(indexOf(eventsOfFrames(), "A.Ping"), -1);
}

// Three components, each with Ping, Pong and Ping pending, scheduled in turn, so that their
// calls lie interleaved; something is done to B's, and the other components keep exactly theirs.
struct InterleavedCase {
    const char* name;
    std::function<void(Runtime&, Recorder&)> act;
    // These two are read right after "act", before a frame runs, while pings and pongs are counted
    // after all frames. A case that acts from within a call can therefore have Pong pending here
    // and still expect none to run.
    bool pingPending;
    bool pongPending;
    long pings;
    long pongs;
};

class InterleavedInvokes : public ::testing::TestWithParam<InterleavedCase> {};

TEST_P(InterleavedInvokes, ActingOnOneComponentsCallsLeavesTheOthersExactlyAsTheyWere) {
    World world;
    world.useQuarterSecondFrames();
    // The entries of a braced list are evaluated from left to right, so the components are made in
    // the order A, B, C.
    std::vector<Recorder*> all{&world.make("A"), &world.make("B"), &world.make("C")};
    // Schedules by name first and by component second: A, B and C's Ping at 0.25 s, then their
    // Pongs at 0.5 s, then the second Pings at 0.75 s. B's calls thus never lie next to each
    // other.
    for (auto [operation, seconds] : {std::pair{"Ping", 0.25f}, {"Pong", 0.5f}, {"Ping", 0.75f}})
        for (Recorder* r : all)
            r->invoke(operation, seconds);
    // By handle at the end: a destroyed B is gone by then.
    const std::vector<Ref<Recorder>> handles(all.begin(), all.end());
    Recorder& b = *all[1];
    GetParam().act(world.runtime, b);
    EXPECT_EQ(b.isInvoking("Ping"), GetParam().pingPending);
    EXPECT_EQ(b.isInvoking("Pong"), GetParam().pongPending);
    // Four frames reach 1 s, past the last delay of 0.75 s, so whatever was not cancelled has run
    // and the pending count must be 0.
    Events got = world.eventsOfFrames(4);
    for (const char* other : {"A", "C"}) {
        EXPECT_EQ(std::count(got.begin(), got.end(), std::string(other) + ".Ping"), 2) << other;
        EXPECT_EQ(std::count(got.begin(), got.end(), std::string(other) + ".Pong"), 1) << other;
    }
    EXPECT_EQ(std::count(got.begin(), got.end(), "B.Ping"), GetParam().pings);
    EXPECT_EQ(std::count(got.begin(), got.end(), "B.Pong"), GetParam().pongs);
    EXPECT_EQ(world.runtime.invokes().pendingCount(), 0u);
    for (const Ref<Recorder>& r : handles) {
        if (r) {
            EXPECT_FALSE(r->isInvoking("Ping") || r->isInvoking("Pong")) << r->gameObject().name();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InterleavedInvokes,
    ::testing::Values(
        InterleavedCase{"Nothing", [](Runtime&, Recorder&) {}, true, true, 2, 1},
        InterleavedCase{"MiddleCancelled", [](Runtime&, Recorder& b) { b.cancelInvoke("Pong"); },
                        true, false, 2, 0},
        InterleavedCase{"FirstAndLastCancelled",
                        [](Runtime&, Recorder& b) { b.cancelInvoke("Ping"); }, false, true, 0, 1},
        InterleavedCase{"AllCancelled", [](Runtime&, Recorder& b) { b.cancelInvoke(); }, false,
                        false, 0, 0},
        InterleavedCase{"Destroyed", [](Runtime& rt, Recorder& b) { rt.destroy(b); }, false, false,
                        0, 0},
        InterleavedCase{
            "MiddleCancelledByTheFirstCall",
            [](Runtime&, Recorder& b) { hooks["B.Ping"] = [&b] { b.cancelInvoke("Pong"); }; }, true,
            true, 2, 0},
        InterleavedCase{"RescheduledByTheFirstCall",
                        [](Runtime&, Recorder& b) {
                            // The first Ping, at 0.25 s, drops B's Pong and its second Ping and
                            // schedules a new Pong for 0.5 s. That leaves one Ping and one Pong
                            // for B in total.
                            hooks["B.Ping"] = [&b] {
                                hooks.erase("B.Ping");
                                b.cancelInvoke();
                                b.invoke("Pong", 0.25f);
                            };
                        },
                        true, true, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A schedules calls while it is being removed, and N is made once it is gone. N could take over
// the place A had, and must not inherit those calls.
TEST_F(Invokes, CallsLeftByARemovedComponentNeverReachTheOneMadeAfterIt) {
    Recorder& a = make("A");
    hooks["A.onDestroy"] = [&] {
        a.invoke("Ping", 0.25f);
        a.invoke("Pong", 0.5f);
    };
    runtime.destroy(a.gameObject());
    frames(1);
    Recorder& n = make("N");
    EXPECT_FALSE(n.isInvoking("Ping") || n.isInvoking("Pong"));
    n.invoke("Pong", 0.25f);
    n.invoke("Ping", 0.75f);
    // After 0.5 s N's Pong has run and its Ping, due at 0.75 s, has not. A's leftovers were set
    // for the opposite order, Ping first, so an inherited call would show up as an early N.Ping or
    // a second N.Pong.
    Events got = eventsOfFrames(2);
    EXPECT_EQ(std::count(got.begin(), got.end(), "N.Pong"), 1);
    EXPECT_EQ(indexOf(got, "N.Ping"), -1);
    EXPECT_TRUE(n.isInvoking("Ping"));
    n.cancelInvoke();
    EXPECT_FALSE(n.isInvoking("Ping"));
    // Goes on past 0.75 s, where N's Ping would have run without the cancel.
    got = eventsOfFrames(3);
    EXPECT_EQ(indexOf(got, "N.Ping"), -1);
    EXPECT_EQ(indexOf(got, "A.Ping"), -1);
    EXPECT_EQ(indexOf(got, "A.Pong"), -1);
    EXPECT_EQ(runtime.invokes().pendingCount(), 0u);
}

}  // namespace
}  // namespace engine::test
