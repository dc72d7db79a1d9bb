// Destruction: deferred to the end of the frame, with onDisable then onDestroy.

#include "runtime_fixture.h"

namespace engine::test {
namespace {

using Destroy = RuntimeTest;

// B is destroyed from inside A's update, so the same frame still has its late update to run. Both
// handles, to the component and to its object, must read set until then and empty once the frame
// has ended.
TEST_F(Destroy, IsDeferredToTheEndOfTheFrameAndHandlesReadSetUntilThen) {
    make("A");
    Recorder& b = make("B");
    Ref<Recorder> ref(b);
    Ref<GameObject> objectRef(b.gameObject());
    frames(1);

    // Starts false and is read after the frame: if the late update hook did not run, the check
    // below fails rather than passing unnoticed.
    bool setDuringLateUpdate = false;
    hooks["A.update"] = [&] {
        runtime.destroy(b.gameObject());
        EXPECT_TRUE(ref);
        EXPECT_TRUE(b.gameObject().isMarkedForDestroy());
    };
    hooks["A.lateUpdate"] = [&] { setDuringLateUpdate = bool(ref) && bool(objectRef); };
    Events got = eventsOfFrames();
    EXPECT_TRUE(setDuringLateUpdate);
    // Guards the iterator arithmetic below: with fewer than two events, end() - 2 would point
    // before the beginning.
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ((Events{got.end() - 2, got.end()}), (Events{"B.onDisable", "B.onDestroy"}));
    EXPECT_GT(indexOf(got, "B.onDisable"), indexOf(got, "A.lateUpdate"));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(runtime.activeScene()->objects().size(), 1u);
}

// Destroying P marks its whole subtree at once, down to the grandchild G. "Other" is a separate
// root and must come through untouched.
TEST_F(Destroy, DestroyingAParentRemovesItsChildrenWithDisableBeforeDestroy) {
    Recorder& p = make("P");
    Recorder& c = make("C", &p.transform());
    Recorder& g = make("G", &c.transform());
    Recorder& other = make("Other");
    Ref<GameObject> refs[] = {Ref<GameObject>(p.gameObject()), Ref<GameObject>(c.gameObject()),
                              Ref<GameObject>(g.gameObject())};
    frames(1);
    runtime.destroy(p.gameObject());
    EXPECT_TRUE(g.gameObject().isMarkedForDestroy());
    Events got = eventsOfFrames();
    // Three components with two callbacks each make the last six events. The updates of the frame
    // come before them.
    Events tail(got.end() - 6, got.end());
    // The disables go through the whole subtree, parent first, before the first onDestroy, so by
    // then all three components have been disabled.
    EXPECT_EQ(tail, (Events{"P.onDisable", "C.onDisable", "G.onDisable", "P.onDestroy",
                            "C.onDestroy", "G.onDestroy"}));
    for (const Ref<GameObject>& ref : refs)
        EXPECT_FALSE(ref);
    // Stops the test here on a wrong size, because front() on an empty list below would be
    // undefined.
    ASSERT_EQ(runtime.activeScene()->objects().size(), 1u);
    EXPECT_EQ(runtime.activeScene()->objects().front().get(), &other.gameObject());
}

// P outlives its child, so its child list has to drop the entry. One left behind would refer to a
// transform that is gone.
TEST_F(Destroy, DestroyingAChildDetachesItFromItsParent) {
    GameObject& p = runtime.createObject("P");
    Recorder& c = make("C", &p.transform());
    runtime.destroy(c.gameObject());
    frames(1);
    EXPECT_EQ(p.transform().childCount(), 0u);
}

// The cancelling is part of destroy() itself, not of the removal at the end of the frame: the
// checks on isInvoking and isRunningSequence come before a frame has run.
TEST_F(Destroy, CancelsThePendingDelayedCallsAndSequencesOfTheObjectAndItsChildren) {
    useQuarterSecondFrames();
    Recorder& p = make("P");
    Recorder& c = make("C", &p.transform());
    for (Recorder* r : {&p, &c}) {
        r->invoke("Ping", 0.5f);
        r->startSequence("Walk");
    }
    runtime.destroy(p.gameObject());
    EXPECT_FALSE(p.isInvoking("Ping"));
    EXPECT_FALSE(c.isInvoking("Ping"));
    EXPECT_FALSE(p.isRunningSequence("Walk"));
    EXPECT_FALSE(c.isRunningSequence("Walk"));
    // Three frames of 0.25 s reach 0.75 s, past the 0.5 s delay, so a Ping that survived the
    // cancel would show up in these events.
    Events got = eventsOfFrames(3);
    EXPECT_EQ(indexOf(got, "P.Walk1"), -1);
    EXPECT_EQ(indexOf(got, "C.Walk1"), -1);
    EXPECT_EQ(indexOf(got, "P.Ping"), -1);
    EXPECT_EQ(indexOf(got, "C.Ping"), -1);
    EXPECT_EQ(runtime.invokes().pendingCount(), 0u);
}

// The Recorder and the Sidecar share one object, and the Sidecar's events carry the label "A#2".
// Destroying the Recorder must not disable, destroy or move the Sidecar.
TEST_F(Destroy, AComponentAloneLeavesItsObjectAndNeighbours) {
    useQuarterSecondFrames();
    GameObject& a = runtime.createObject("A");
    Recorder& r = a.addComponent<Recorder>();
    Sidecar& s = a.addComponent<Sidecar>();
    Ref<Recorder> ref(r);
    r.invoke("Ping", 0.5f);
    frames(1);
    runtime.destroy(r);
    EXPECT_TRUE(ref);
    EXPECT_FALSE(r.isInvoking("Ping"));
    Events got = eventsOfFrames();
    // The destroyed Recorder still gets the update and late update of its last frame and loses
    // only its delayed call. That Ping would have fallen due here, as 0.25 s + 0.25 s = 0.5 s.
    EXPECT_EQ(got, (Events{"A.update", "A#2.update", "A.lateUpdate", "A#2.lateUpdate",
                           "A.onDisable", "A.onDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(a.getComponent<Sidecar>(), &s);
    EXPECT_EQ(a.components().size(), 2u);  // the Transform and the Sidecar
    EXPECT_EQ(eventsOfFrames(2),
              (Events{"A#2.update", "A#2.lateUpdate", "A#2.update", "A#2.lateUpdate"}));
}

TEST_F(Destroy, EveryOtherOfManyComponentsLeavesTheRestInOrder) {
    // Enough components that the object's list outgrows every size class of the object pool.
    GameObject& a = runtime.createObject("A");
    std::vector<Ref<Component>> added;
    for (int i = 0; i < 300; ++i)
        added.push_back(&a.addComponent<Quiet>());
    // Takes the even indices 0, 2, ... 298, which is 150 of the 300, so the gaps are spread over
    // the whole list.
    for (size_t i = 0; i < added.size(); i += 2)
        runtime.destroy(*added[i]);
    frames(1);
    // 150 components left plus the Transform make 151. The size is asserted because the loop below
    // indexes the list.
    ASSERT_EQ(a.components().size(), 151u);
    EXPECT_EQ(a.components().front().get(), &a.transform());
    for (size_t i = 1; i < added.size(); i += 2) {
        EXPECT_FALSE(added[i - 1]);
        // The Transform holds slot 0, so the survivor with index i moves to 1 + i / 2: 1 goes to
        // slot 1, 3 to slot 2 and 299 to slot 150, the last one.
        EXPECT_EQ(a.components()[1 + i / 2].get(), added[i].get());
    }
}

// Here the calls and sequences come after destroy(), too late for the cancelling it does, so the
// removal has to clear them. One component is destroyed by itself and the other through its
// object.
TEST_F(Destroy, AnInvokeOrSequenceStartedAfterDestroyEndsAtTheRemoval) {
    useQuarterSecondFrames();
    Recorder& r = make("A");
    Sidecar& s = r.gameObject().addComponent<Sidecar>();
    runtime.destroy(r);
    runtime.destroy(s.gameObject());
    // The casts give both list entries the same pointer type. A braced list of mixed Recorder* and
    // Sidecar* would not compile in a range for.
    for (Recorder* c : {static_cast<Recorder*>(&r), static_cast<Recorder*>(&s)}) {
        c->invoke("Ping", 0.5f);
        c->startSequence("Walk");
    }
    Events got = eventsOfFrames();
    EXPECT_EQ(runtime.invokes().pendingCount(), 0u);
    EXPECT_EQ(runtime.sequences().runningCount(), 0u);
    // Brings the total to four frames, or 1 s, well past the 0.5 s at which a leftover Ping would
    // be due.
    got = eventsOfFrames(3);
    EXPECT_EQ(indexOf(got, "A.Ping"), -1);
    EXPECT_EQ(indexOf(got, "A#2.Ping"), -1);
    EXPECT_EQ(indexOf(got, "A.Walk2"), -1);
    EXPECT_EQ(indexOf(got, "A#2.Walk2"), -1);
}

// B is marked only while A is being removed, after the frame's updates are over. The same frame
// must still take it, with its own onDisable and onDestroy after A's.
TEST_F(Destroy, ObjectsDestroyedDuringOnDestroyGoInTheSameFrame) {
    Recorder& a = make("A");
    Recorder& b = make("B");
    Ref<GameObject> bRef(b.gameObject());
    hooks["A.onDestroy"] = [&] { runtime.destroy(b.gameObject()); };
    runtime.destroy(a.gameObject());
    Events got = eventsOfFrames();
    EXPECT_FALSE(bRef);
    EXPECT_EQ((Events{got.end() - 4, got.end()}),
              (Events{"A.onDisable", "A.onDestroy", "B.onDisable", "B.onDestroy"}));
}

// Marks the component twice and then its object twice. The four requests must end in one removal,
// with a single onDestroy.
TEST_F(Destroy, RepeatedDestroyCallsRemoveOnce) {
    Recorder& a = make("A");
    runtime.destroy(a);
    runtime.destroy(a);
    runtime.destroy(a.gameObject());
    runtime.destroy(a.gameObject());
    Events got = eventsOfFrames();
    EXPECT_EQ(std::count(got.begin(), got.end(), "A.onDestroy"), 1);
    EXPECT_TRUE(runtime.activeScene()->objects().empty());
}

// Enabling a component normally puts it back among those that get updates. If that happened during
// its own removal, the next frame would call a component that is already freed.
TEST_F(Destroy, AReenableDuringTheOwnOnDisableDoesNotKeepAFreedComponentInTheLists) {
    Recorder& a = make("A");
    make("B");
    frames(1);
    hooks["A.onDisable"] = [&] {
        // The pair makes the second call a change from off to on, whatever the flag read when
        // onDisable began.
        a.setEnabled(false);
        a.setEnabled(true);
    };
    runtime.destroy(a.gameObject());
    frames(1);
    // The hook refers to A, which is gone by now.
    hooks.clear();
    EXPECT_EQ(eventsOfFrames(), (Events{"B.update", "B.lateUpdate"}));
}

TEST_F(Destroy, ManyRootsInOneFrameGoInDestroyOrderAndTheRestKeepsSceneOrder) {
    // Each root is freed before the next one's callbacks: a later onDestroy finds the earlier
    // roots gone (handles empty, not found by searches), and the objects left keep their order.
    std::vector<Recorder*> made;
    for (int i = 0; i < 8; ++i)
        made.push_back(&make("R" + std::to_string(i)));
    // Gives R6 a child, so that one of the four removals covers a subtree and not a single object.
    make("Child", &made[6]->transform());
    frames(1);
    // R5 is the first root to be destroyed below, so its handle must already be empty when R1's
    // onDestroy looks at it.
    Ref<GameObject> first(made[5]->gameObject());
    Ref<GameObject> child(made[6]->transform().child(0)->gameObject());
    // Both flags start true, so the false checks further down also fail if the hook did not run.
    bool sawFirst = true;
    bool searchFoundIt = true;
    hooks["R1.onDestroy"] = [&] {
        sawFirst = bool(first);
        searchFoundIt = runtime.activeScene()->find("/R5") != nullptr;
        EXPECT_NE(runtime.findObjectOfType<Recorder>(), nullptr);
    };
    // Neither ascending nor descending, so the events show that the order of the destroy calls
    // decides and not the scene order.
    for (int i : {5, 1, 6, 3})
        runtime.destroy(made[size_t(i)]->gameObject());
    Events got = eventsOfFrames();
    Events removal;
    for (const std::string& e : got)
        if (e.ends_with(".onDisable") || e.ends_with(".onDestroy")) removal.push_back(e);
    // Callbacks are grouped by root: R5 is finished before R1 begins. Within R6's subtree both
    // disables come before both onDestroy calls.
    EXPECT_EQ(removal, (Events{"R5.onDisable", "R5.onDestroy", "R1.onDisable", "R1.onDestroy",
                               "R6.onDisable", "Child.onDisable", "R6.onDestroy", "Child.onDestroy",
                               "R3.onDisable", "R3.onDestroy"}));
    EXPECT_FALSE(sawFirst);
    EXPECT_FALSE(searchFoundIt);
    EXPECT_FALSE(child);
    std::vector<std::string> left;
    for (const auto& o : runtime.activeScene()->objects()) {
        ASSERT_TRUE(o);
        left.push_back(o->name());
    }
    EXPECT_EQ(left, (std::vector<std::string>{"R0", "R2", "R4", "R7"}));
    // Objects made after the removals still join at the end and can be removed in turn.
    Recorder& late = make("Late");
    // Removing R2 leaves R0, R4 and R7, and Late makes four. Late must still be last, and R4 must
    // still be found by its path after the list has changed twice.
    runtime.destroy(made[2]->gameObject());
    frames(1);
    ASSERT_EQ(runtime.activeScene()->objects().size(), 4u);
    EXPECT_EQ(runtime.activeScene()->objects().back().get(), &late.gameObject());
    EXPECT_EQ(runtime.activeScene()->find("/R4"), &made[4]->gameObject());
}

TEST_F(Destroy, KeptAcrossLoadsDuringAnotherRemovalTheObjectStaysFindable) {
    // An object moved to the kept scene by a removal callback leaves its place in the scene
    // it came from; both lists stay whole.
    Recorder& a = make("A");
    Recorder& b = make("B");
    Recorder& c = make("C");
    frames(1);
    // Moves C out of the active scene while A's removal from that same scene is still under way.
    hooks["A.onDestroy"] = [&] { runtime.keepAcrossLoads(c.gameObject()); };
    runtime.destroy(a.gameObject());
    frames(1);
    // A is gone and C has moved, so B alone is left in the active scene.
    ASSERT_EQ(runtime.activeScene()->objects().size(), 1u);
    EXPECT_EQ(runtime.activeScene()->objects().front().get(), &b.gameObject());
    ASSERT_EQ(runtime.keptScene().objects().size(), 1u);
    EXPECT_EQ(runtime.keptScene().objects().front().get(), &c.gameObject());
    // C must also be removable from the list it now belongs to, not only from the one it was made
    // in.
    runtime.destroy(c.gameObject());
    frames(1);
    EXPECT_TRUE(runtime.keptScene().objects().empty());
}

// The request is refused with an error that names the object, and the object stays in the scene.
TEST_F(Destroy, TheTransformCannotBeDestroyedAlone) {
    GameObject& a = runtime.createObject("A");
    runtime.destroy(a.transform());
    frames(1);
    EXPECT_TRUE(logged(LogLevel::Error, "Transform of \"A\""));
    EXPECT_EQ(runtime.activeScene()->objects().size(), 1u);
}

TEST_F(Destroy, AComponentWokenDuringARemovalStillGetsItsOnDestroyInSceneOrder) {
    // An inactive object's component has had no awake; a callback of the removal activates
    // the object, which wakes the component after the removal's first pass went past it.
    struct Case {
        const char* wakeIn;  // the callback that activates "Sleeper"
        bool sleeperFirst;   // in scene order
        // Sleeper gets an awake and an onDestroy but no onEnable or onDisable. In the first case
        // it precedes A in the scene, so its onDestroy comes before A's; in the second it follows
        // A and comes last.
        Events expected;
    };
    const Case cases[] = {
        {"A.onDisable", true, {"A.onDisable", "Sleeper.awake", "Sleeper.onDestroy", "A.onDestroy"}},
        {"A.onDestroy",
         false,
         {"A.onDisable", "A.onDestroy", "Sleeper.awake", "Sleeper.onDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wakeIn);
        GameObject* sleeper = nullptr;
        auto stageSleeper = [&] {
            sleeper = &stageRecorder("Sleeper").gameObject();
            // Deactivated while still staged, so that installing the scene does not wake its
            // component.
            sleeper->setActive(false);
        };
        if (c.sleeperFirst) stageSleeper();
        stageRecorder("A");
        if (!c.sleeperFirst) stageSleeper();
        install();
        hooks[c.wakeIn] = [sleeper] { sleeper->setActive(true); };
        // Replacing the scene removes everything in the old one, which is the removal under test.
        EXPECT_EQ(eventsOf([&] { runtime.installScene(std::make_unique<Scene>("Empty")); }),
                  c.expected);
        // The next case has an "A" too, and a hook left over from this one would act on a sleeper
        // that is gone.
        hooks.clear();
    }
}

}  // namespace
}  // namespace engine::test
