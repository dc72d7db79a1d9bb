// Sequences: coroutines run by a component, resumed after the updates of later frames.

#include "runtime_fixture.h"

namespace engine::test {
namespace {

// What a scripted sequence waits for between its steps.
struct Wait {
    // Frame is the default, so a wait written as {Wait::Frame} needs no length.
    enum Kind { Frame, Seconds, RealSeconds } kind = Frame;
    // Read for Seconds and RealSeconds; a Frame wait ignores it.
    double seconds = 0;
};

// Notes "label.0", "label.1", ... at each step (running its hook) and "label.end" when done.
Sequence scripted(std::string label, std::vector<Wait> waits) {
    // Each step is noted before its wait, so n waits give n + 1 notes: two waits give "S.0", "S.1"
    // and "S.end". With no waits, "label.end" is the sole note. Label and waits are taken by
    // value, so the coroutine owns copies that outlast the caller's temporaries across
    // suspensions.
    for (size_t i = 0; i < waits.size(); ++i) {
        // The hook runs here, while the coroutine is executing and not yet suspended. A hook may
        // therefore end the very sequence that called it, and the loop still reads its waits
        // afterwards.
        note(label + "." + std::to_string(i));
        switch (waits[i].kind) {
            case Wait::Frame:
                co_await nextFrame();
                break;
            case Wait::Seconds:
                co_await seconds(waits[i].seconds);
                break;
            case Wait::RealSeconds:
                co_await realSeconds(waits[i].seconds);
                break;
        }
    }
    // Reached only once the last wait has been resumed, which is why the tests take a missing
    // "label.end" as proof that a sequence was ended early.
    note(label + ".end");
}

// Frames of 0.25 s make the waits easy to count: 0.5 s is two frames, and the sums are exact in
// binary, so no wait slips by a frame through rounding.
class Sequences : public RuntimeTest {
  protected:
    Sequences() { useQuarterSecondFrames(); }
};

// One frame runs first so that A's start is out of the way and the later event lists hold just the
// per-frame callbacks. The resumed steps must fall between update and lateUpdate, and the sequence
// must leave the running count in the same frame as its last step.
TEST_F(Sequences, TheFirstStepRunsInsideTheStartCallAndNextFrameResumesAfterTheUpdates) {
    Recorder& a = make("A");
    frames(1);
    EXPECT_EQ(eventsOf([&] { a.startSequence("Walk"); }), (Events{"A.Walk0"}));
    EXPECT_TRUE(a.isRunningSequence("Walk"));
    EXPECT_EQ(eventsOfFrames(), (Events{"A.update", "A.Walk1", "A.lateUpdate"}));
    EXPECT_EQ(eventsOfFrames(), (Events{"A.update", "A.Walk2", "A.lateUpdate"}));
    EXPECT_FALSE(a.isRunningSequence("Walk"));
    EXPECT_EQ(runtime.sequences().runningCount(), 0u);
}

// The hook has to be set before install(), because start runs inside that call. Walk0 is then
// already noted before any frame, and the first frame shows Walk1 with no start event.
TEST_F(Sequences, ASequenceStartedInStartResumesInTheFirstFrame) {
    Recorder& a = stageRecorder("A");
    hooks["A.start"] = [&] { a.startSequence("Walk"); };
    install();
    EXPECT_EQ(events.back(), "A.Walk0");
    EXPECT_EQ(eventsOfFrames(), (Events{"A.update", "A.Walk1", "A.lateUpdate"}));
}

// The first frame counts 0.25 of the 0.5 s. Ten frozen frames add nothing, though they would be
// far more than enough in real time, and one more frame at normal scale completes the wait.
TEST_F(Sequences, SecondsCountGameTimeAndStopWhileTheTimeScaleIsZero) {
    Recorder& a = make("A");
    a.startSequence(scripted("S", {{Wait::Seconds, 0.5}}), "S");
    EXPECT_EQ(indexOf(eventsOfFrames(), "S.end"), -1);
    Time::setTimeScale(0);
    EXPECT_EQ(indexOf(eventsOfFrames(10), "S.end"), -1);
    Time::setTimeScale(1);
    EXPECT_NE(indexOf(eventsOfFrames(), "S.end"), -1);
}

// With the scale at zero throughout, two frames of 0.25 s still complete the 0.5 s wait, one frame
// being too short.
TEST_F(Sequences, RealSecondsIgnoreTheTimeScale) {
    Recorder& a = make("A");
    Time::setTimeScale(0);
    a.startSequence(scripted("S", {{Wait::RealSeconds, 0.5}}), "S");
    EXPECT_EQ(indexOf(eventsOfFrames(), "S.end"), -1);
    EXPECT_NE(indexOf(eventsOfFrames(), "S.end"), -1);
}

// A wait of no length must still suspend: "S.0" is the last event when the start call returns.
// "S.end" then comes in the sequence pass after the update, not before it. A.start appears because
// no frame has run yet.
TEST_F(Sequences, ZeroSecondsStillWaitsForTheNextFrame) {
    Recorder& a = make("A");
    a.startSequence(scripted("S", {{Wait::Seconds, 0}}), "S");
    EXPECT_EQ(events.back(), "S.0");
    EXPECT_EQ(eventsOfFrames(), (Events{"A.start", "A.update", "S.end", "A.lateUpdate"}));
}

struct EndCase {
    // Also becomes the name of the generated test, so it must be unique among the cases and use
    // only characters valid there.
    const char* name;
    // Called between frames, while the sequence is suspended in its second wait.
    std::function<void(Runtime&, Recorder&)> act;
    // Whether "S.end" is still expected after the act.
    bool continues;
};

class SequenceEnd : public ::testing::TestWithParam<EndCase> {};

// A hangs under P so that one case can deactivate the parent instead of the object itself. "S.0"
// is noted by the start call and "S.1" in the first frame, so the act falls before the frame that
// would bring "S.end".
TEST_P(SequenceEnd, OnlyDeactivationDestructionOrAStopEndsASequence) {
    World world;
    world.useQuarterSecondFrames();
    GameObject& parent = world.runtime.createObject("P");
    Recorder& a = world.make("A", &parent.transform());
    a.startSequence(scripted("S", {{Wait::Frame}, {Wait::Frame}}), "S");
    world.frames(1);
    GetParam().act(world.runtime, a);
    // One frame would be enough for "S.end"; the other two catch a sequence that resumes late
    // instead of having ended.
    Events got = world.eventsOfFrames(3);
    EXPECT_EQ(indexOf(got, "S.end") != -1, GetParam().continues);
}

// Disabling the component leaves its sequence running, unlike deactivating its object or a parent.
// Stopping a name that isn't running, "T", must not touch "S".
INSTANTIATE_TEST_SUITE_P(
    Cases, SequenceEnd,
    ::testing::Values(
        EndCase{"Nothing", [](Runtime&, Recorder&) {}, true},
        EndCase{"ComponentDisabled", [](Runtime&, Recorder& a) { a.setEnabled(false); }, true},
        EndCase{"ObjectDeactivated", [](Runtime&, Recorder& a) { a.gameObject().setActive(false); },
                false},
        EndCase{"ObjectDeactivatedAndReactivated",
                [](Runtime&, Recorder& a) {
                    // The object is active again before the next frame, yet the sequence stays
                    // ended. Checking the active state only when resuming would miss this.
                    a.gameObject().setActive(false);
                    a.gameObject().setActive(true);
                },
                false},
        EndCase{
            "ParentDeactivated",
            [](Runtime&, Recorder& a) { a.transform().parent()->gameObject().setActive(false); },
            false},
        EndCase{"ComponentDestroyed", [](Runtime& rt, Recorder& a) { rt.destroy(a); }, false},
        EndCase{"ObjectDestroyed", [](Runtime& rt, Recorder& a) { rt.destroy(a.gameObject()); },
                false},
        EndCase{"StoppedByName", [](Runtime&, Recorder& a) { a.stopSequence("S"); }, false},
        EndCase{"OtherNameStopped", [](Runtime&, Recorder& a) { a.stopSequence("T"); }, true},
        EndCase{"AllStopped", [](Runtime&, Recorder& a) { a.stopAllSequences(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Both sequences belong to one component and wait for the same frame, so the name alone decides
// which is stopped. The stop shows at once in isRunningSequence, before a frame runs.
TEST_F(Sequences, StopByNameLeavesTheOthersOfTheComponentRunning) {
    Recorder& a = make("A");
    a.startSequence(scripted("X", {{Wait::Frame}}), "X");
    a.startSequence(scripted("Y", {{Wait::Frame}}), "Y");
    a.stopSequence("X");
    EXPECT_FALSE(a.isRunningSequence("X"));
    EXPECT_TRUE(a.isRunningSequence("Y"));
    Events got = eventsOfFrames();
    EXPECT_EQ(indexOf(got, "X.end"), -1);
    EXPECT_NE(indexOf(got, "Y.end"), -1);
}

// The error is expected to carry both the component's type and the name asked for, "Recorder.Run".
// The call returns normally.
TEST_F(Sequences, ARegisteredSequenceStartsByNameAndAnUnknownNameIsAnError) {
    Recorder& a = make("A");
    a.startSequence(std::string_view("Walk"));
    EXPECT_EQ(events.back(), "A.Walk0");
    a.startSequence(std::string_view("Run"));
    EXPECT_TRUE(logged(LogLevel::Error, "Recorder.Run"));
}

// The refusal must come before the first step: Walk0 isn't noted, and no entry is left in the
// running count.
TEST_F(Sequences, ASequenceCannotStartOnAnInactiveObject) {
    Recorder& a = make("A");
    a.gameObject().setActive(false);
    EXPECT_TRUE(eventsOf([&] { a.startSequence("Walk"); }).empty());
    EXPECT_TRUE(logged(LogLevel::Error, "inactive"));
    EXPECT_EQ(runtime.sequences().runningCount(), 0u);
}

// A sequence that ends its own object in the middle of a step finishes that step, never
// resumes, and leaves nothing dangling (this is the case the sanitizer build watches).
struct SelfEndCase {
    const char* name;
    // Called from the hook of "S.1", so the sequence it ends is the one now executing. The
    // coroutine's frame has to stay alive until that step has reached its next wait.
    std::function<void(Runtime&, Recorder&)> act;
};

class SequenceEndsItself : public ::testing::TestWithParam<SelfEndCase> {};

// With three waits, "S.1" comes in the first captured frame, "S.2" would come in the second and
// "S.end" in the fourth at the latest, so four frames leave room for a wrong resume to show.
TEST_P(SequenceEndsItself, FinishesTheStepAndNeverResumes) {
    World world;
    world.useQuarterSecondFrames();
    Recorder& a = world.make("A");
    world.frames(1);
    hooks["S.1"] = [&] { GetParam().act(world.runtime, a); };
    a.startSequence(scripted("S", {{Wait::Frame}, {Wait::Frame}, {Wait::Frame}}), "S");
    Events got = world.eventsOfFrames(4);
    // Proves that the hook was reached; without this, a sequence that never got past its first
    // wait would pass the next check too.
    EXPECT_NE(indexOf(got, "S.1"), -1);
    EXPECT_EQ(indexOf(got, "S.2"), -1);
    EXPECT_EQ(world.runtime.sequences().runningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SequenceEndsItself,
    ::testing::Values(
        SelfEndCase{"DestroysItsObject",
                    [](Runtime& rt, Recorder& a) { rt.destroy(a.gameObject()); }},
        SelfEndCase{"DestroysItsComponent", [](Runtime& rt, Recorder& a) { rt.destroy(a); }},
        SelfEndCase{"DeactivatesItsObject",
                    [](Runtime&, Recorder& a) { a.gameObject().setActive(false); }},
        SelfEndCase{"StopsItself", [](Runtime&, Recorder& a) { a.stopSequence("S"); }},
        SelfEndCase{"StopsAllAndStartsAnother",
                    [](Runtime&, Recorder& a) {
                        // Stopping and starting inside one step changes the set of running
                        // sequences while one of them is being resumed.
                        a.stopAllSequences();
                        // "T" has no waits, so it finishes within this call and the running count
                        // can still be zero at the end.
                        a.startSequence(scripted("T", {}), "T");
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// The 0.25 s delay is one frame long, so Ping fires in the first captured frame, after the update.
// Walk0 runs inside that call, and its wait is not satisfied by the same frame, so Walk1 comes a
// frame later.
TEST_F(Sequences, ASequenceStartedFromADelayedCallRunsItsFirstStepThereAndResumesNextFrame) {
    Recorder& a = make("A");
    frames(1);
    hooks["A.Ping"] = [&] { a.startSequence("Walk"); };
    a.invoke("Ping", 0.25f);
    EXPECT_EQ(eventsOfFrames(), (Events{"A.update", "A.Ping", "A.Walk0", "A.lateUpdate"}));
    EXPECT_EQ(eventsOfFrames(), (Events{"A.update", "A.Walk1", "A.lateUpdate"}));
}

// "T" is added while the sequences are being resumed. Its first step nests inside "S.1", but the
// pass under way must not resume it, or "T.end" would appear in the same frame. In the next frame
// the two resume in the order they were started.
TEST_F(Sequences, ASequenceStartedByAnotherSequenceWaitsForTheNextFrame) {
    Recorder& a = make("A");
    frames(1);
    hooks["S.1"] = [&] { a.startSequence(scripted("T", {{Wait::Frame}}), "T"); };
    a.startSequence(scripted("S", {{Wait::Frame}, {Wait::Frame}}), "S");
    EXPECT_EQ(eventsOfFrames(), (Events{"A.update", "S.1", "T.0", "A.lateUpdate"}));
    EXPECT_EQ(eventsOfFrames(), (Events{"A.update", "S.end", "T.end", "A.lateUpdate"}));
}

// "S" was started first and so resumes first; its hook stops "T" while "T" is due in the same
// pass. The pass must notice this before reaching it. "S" itself goes on and ends in the second
// frame.
TEST_F(Sequences, ASequenceOfAnotherComponentStoppedMidPassDoesNotResume) {
    Recorder& a = make("A");
    Recorder& b = make("B");
    frames(1);
    hooks["S.1"] = [&] { b.stopAllSequences(); };
    a.startSequence(scripted("S", {{Wait::Frame}, {Wait::Frame}}), "S");
    b.startSequence(scripted("T", {{Wait::Frame}, {Wait::Frame}}), "T");
    Events got = eventsOfFrames(2);
    EXPECT_EQ(indexOf(got, "T.1"), -1);
    EXPECT_NE(indexOf(got, "S.end"), -1);
}

// The count must be zero as soon as the new scene is installed, without waiting for a frame to
// clear the sequences up.
TEST_F(Sequences, ASceneUnloadEndsTheSequencesOfItsObjects) {
    Recorder& a = make("A");
    a.startSequence(scripted("S", {{Wait::Frame}}), "S");
    runtime.installScene(std::make_unique<Scene>("Next"));
    EXPECT_EQ(runtime.sequences().runningCount(), 0u);
    EXPECT_EQ(indexOf(eventsOfFrames(2), "S.end"), -1);
}

// A and B each run X and Y; what is done to A's leaves B's running.
struct OwnerCase {
    const char* name;
    std::function<void(Runtime&, Recorder&)> act;
    // Expected for A's "X" after the act; B's two sequences are expected to run in each case.
    bool xRuns;
    // The same for A's "Y", which differs from "X" only where a single name is stopped.
    bool yRuns;
};

class SequenceOwners : public ::testing::TestWithParam<OwnerCase> {};

// Sequence names are looked up per component. Labels such as "AX" and "BX" tell the notes apart,
// while the names passed to startSequence are the same "X" and "Y" on both components, so a lookup
// by name alone would hit the wrong one.
TEST_P(SequenceOwners, EndingOneComponentsSequencesLeavesTheSameNamesOnAnotherRunning) {
    World world;
    world.useQuarterSecondFrames();
    Recorder& a = world.make("A");
    Recorder& b = world.make("B");
    for (Recorder* r : {&a, &b})
        for (const char* name : {"X", "Y"})
            r->startSequence(scripted(r->gameObject().name() + name, {{Wait::Frame}}), name);
    GetParam().act(world.runtime, a);
    // Asked before a frame runs, so stopping, deactivating and destroying must each take effect on
    // the sequences at once. A destroyed component can still be asked here.
    EXPECT_EQ(a.isRunningSequence("X"), GetParam().xRuns);
    EXPECT_EQ(a.isRunningSequence("Y"), GetParam().yRuns);
    EXPECT_TRUE(b.isRunningSequence("X") && b.isRunningSequence("Y"));
    Events got = world.eventsOfFrames(2);
    EXPECT_EQ(indexOf(got, "AX.end") != -1, GetParam().xRuns);
    EXPECT_EQ(indexOf(got, "AY.end") != -1, GetParam().yRuns);
    EXPECT_NE(indexOf(got, "BX.end"), -1);
    EXPECT_NE(indexOf(got, "BY.end"), -1);
    // Whichever way they ended, finished and stopped sequences both leave the running count.
    EXPECT_EQ(world.runtime.sequences().runningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SequenceOwners,
    ::testing::Values(
        OwnerCase{"Nothing", [](Runtime&, Recorder&) {}, true, true},
        OwnerCase{"OneStopped", [](Runtime&, Recorder& a) { a.stopSequence("X"); }, false, true},
        OwnerCase{"AllStopped", [](Runtime&, Recorder& a) { a.stopAllSequences(); }, false, false},
        OwnerCase{"Deactivated", [](Runtime&, Recorder& a) { a.gameObject().setActive(false); },
                  false, false},
        OwnerCase{"Destroyed", [](Runtime& rt, Recorder& a) { rt.destroy(a); }, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A frame passes after the destroy so that A is removed before N is made. Whatever ties a sequence
// to its owner must not carry over to the newcomer: N doesn't run "S", and stopping "S" on N must
// not stop "T".
TEST_F(Sequences, AComponentMadeAfterARemovedOneRunsNoneOfItsSequences) {
    Recorder& a = make("A");
    a.startSequence(scripted("S", {{Wait::Frame}, {Wait::Frame}}), "S");
    runtime.destroy(a.gameObject());
    frames(1);
    Recorder& n = make("N");
    EXPECT_FALSE(n.isRunningSequence("S"));
    n.startSequence(scripted("T", {{Wait::Frame}, {Wait::Frame}}), "T");
    n.stopSequence("S");
    EXPECT_TRUE(n.isRunningSequence("T"));
    // "T" needs two frames to end. "S.1" is looked for as well, in case the removed component's
    // sequence were resumed under N.
    Events got = eventsOfFrames(3);
    EXPECT_NE(indexOf(got, "T.end"), -1);
    EXPECT_EQ(indexOf(got, "S.1"), -1);
    EXPECT_FALSE(n.isRunningSequence("T"));
}

}  // namespace
}  // namespace engine::test
