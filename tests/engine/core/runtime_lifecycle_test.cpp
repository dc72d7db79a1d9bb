// Creation, liveness and start: when awake, onEnable, start and onDisable run.

#include "runtime_fixture.h"

namespace engine::test {
namespace {

using Lifecycle = RuntimeTest;

// Each component gets its awake and onEnable as a pair, object by object, and all pairs are done
// before the first start. A start may therefore count on every other component of the scene being
// awake; an awake may not. "A#2" labels the events of A's second component, the Sidecar.
TEST_F(Lifecycle, SceneLoadCreatesEveryObjectInSceneOrderBeforeAnyStart) {
    GameObject& a = stage("A");
    a.addComponent<Recorder>();
    a.addComponent<Sidecar>();
    stageRecorder("B");
    // Created after B, so it comes after B in scene order although A is its parent.
    stageRecorder("C", &a.transform());

    // The first starts belong to install() itself and not to the first frame, so the frame checked
    // below holds updates only.
    EXPECT_EQ(eventsOf([&] { install(); }),
              (Events{"A.awake", "A.onEnable", "A#2.awake", "A#2.onEnable", "B.awake", "B.onEnable",
                      "C.awake", "C.onEnable", "A.start", "A#2.start", "B.start", "C.start"}));
    // A frame makes two passes in scene order: every update, then every lateUpdate.
    EXPECT_EQ(eventsOfFrames(),
              (Events{"A.update", "A#2.update", "B.update", "C.update", "A.lateUpdate",
                      "A#2.lateUpdate", "B.lateUpdate", "C.lateUpdate"}));
}

// A staged object ends with both of its own flags on, yet it isn't active in the hierarchy,
// because its scene isn't installed. Flag changes made while a scene is being built must therefore
// cause no callbacks.
TEST_F(Lifecycle, NothingRunsForAnObjectOfASceneNotYetInstalled) {
    Recorder& a = stageRecorder("A");
    a.gameObject().setActive(false);
    a.gameObject().setActive(true);
    a.setEnabled(false);
    a.setEnabled(true);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(a.gameObject().activeInHierarchy());
}

// Awake depends on the object being active, while onEnable and start also need the behaviour's own
// flag. The three frames show that start is held back for as long as the flag is off, not just
// delayed by a frame.
TEST_F(Lifecycle, AwakeRunsForADisabledBehaviourThatThenNeverStarts) {
    Recorder& a = stageRecorder("A");
    a.setEnabled(false);
    EXPECT_EQ(eventsOf([&] { install(); }), (Events{"A.awake"}));
    EXPECT_TRUE(eventsOfFrames(3).empty());

    // Enabling between frames calls onEnable within the call, but start waits for the next frame,
    // where it runs ahead of the first update.
    EXPECT_EQ(eventsOf([&] { a.setEnabled(true); }), (Events{"A.onEnable"}));
    EXPECT_EQ(eventsOfFrames(), (Events{"A.start", "A.update", "A.lateUpdate"}));
}

// Unlike a disabled behaviour on an active object, a component on an inactive object doesn't even
// get awake.
TEST_F(Lifecycle, AnObjectNeverActiveGetsNoCallbacksAtAll) {
    GameObject& hidden = stage("Hidden");
    hidden.setActive(false);
    hidden.addComponent<Recorder>();
    install();
    frames(3);
    EXPECT_EQ(indexOf(events, "Hidden.awake"), -1);
    EXPECT_TRUE(events.empty());
}

TEST_F(Lifecycle, ActivationCreatesTheObjectAndItsActiveChildrenInsideTheCall) {
    make("A");
    Recorder& b = make("B");
    make("C", &b.transform());
    Recorder& d = make("D", &b.transform());
    d.gameObject().setActive(false);
    b.gameObject().setActive(false);
    frames(1);

    // B and C were awake before B was turned off, so only onEnable comes back. D's own flag is
    // off, so turning its parent on doesn't reach it.
    EXPECT_EQ(eventsOf([&] { b.gameObject().setActive(true); }),
              (Events{"B.onEnable", "C.onEnable"}));

    // Late is turned off before it gets any component, which puts off every awake until the
    // activation. LateChild receives its recorder before Late does, yet Late's callbacks come
    // first: activation goes from parent to child, not by when components were added.
    GameObject& late = runtime.createObject("Late");
    late.setActive(false);
    make("LateChild", &late.transform());
    late.addComponent<Recorder>();
    GameObject& off = runtime.createObject("Off", &late.transform());
    off.setActive(false);
    off.addComponent<Recorder>();
    EXPECT_EQ(eventsOf([&] { late.setActive(true); }),
              (Events{"Late.awake", "Late.onEnable", "LateChild.awake", "LateChild.onEnable"}));
}

TEST_F(Lifecycle, ALaterActivationStartsAtTheNextFrameBeforeItsUpdates) {
    make("A");
    GameObject& b = runtime.createObject("B");
    b.setActive(false);
    b.addComponent<Recorder>();
    make("C", &b.transform());
    frames(1);

    // B becomes active in the middle of the update pass. It and its child C awake at once but get
    // neither update nor lateUpdate in this frame, because they haven't started.
    hooks["A.update"] = [&] { b.setActive(true); };
    EXPECT_EQ(eventsOfFrames(), (Events{"A.update", "B.awake", "B.onEnable", "C.awake",
                                        "C.onEnable", "A.lateUpdate"}));
    hooks.clear();
    // Waiting starts run before any update of the frame, so B.start and C.start precede A.update
    // although A comes first in scene order.
    EXPECT_EQ(eventsOfFrames(), (Events{"B.start", "C.start", "A.update", "B.update", "C.update",
                                        "A.lateUpdate", "B.lateUpdate", "C.lateUpdate"}));
}

TEST_F(Lifecycle, AComponentAddedToALiveObjectIsCreatedAtOnceAndStartsNextFrame) {
    GameObject& a = runtime.createObject("A");
    frames(1);
    // Outside a frame, awake and onEnable have both run by the time addComponent returns.
    EXPECT_EQ(eventsOf([&] { a.addComponent<Recorder>(); }), (Events{"A.awake", "A.onEnable"}));
    EXPECT_EQ(eventsOfFrames(), (Events{"A.start", "A.update", "A.lateUpdate"}));
}

// Whether start runs is decided by liveness when a frame begins. A is disabled again before that,
// so the short time it was live leaves no start behind.
TEST_F(Lifecycle, ABehaviourLiveOnlyBetweenFramesNeverStarts) {
    Recorder& a = make("A");
    a.setEnabled(false);
    frames(1);
    a.setEnabled(true);
    a.setEnabled(false);
    EXPECT_TRUE(eventsOfFrames(2).empty());
}

// Each step acts on P (parent of A) or on A's own flags; `expected` is what the step causes.
struct LivenessStep {
    // Serves as the trace label and as the command: the loop matches its beginning, so a new step
    // has to begin with one of the prefixes tested there or it does nothing.
    const char* action;
    Events expected;
};

TEST_F(Lifecycle, OnEnableAndOnDisableFollowEveryChangeOfLivenessButStartRunsOnce) {
    GameObject& p = runtime.createObject("P");
    Recorder& a = make("A", &p.transform());
    frames(1);
    // The steps build on each other, so their order matters. For example, "A.disable while P is
    // inactive" gives nothing because A already isn't live, and turning P back on then gives
    // nothing because A's flag is off; only the next "A.enable" brings onEnable.
    const std::vector<LivenessStep> steps = {
        {"A.setActive(true) on an active object", {}},
        {"A.disable", {"A.onDisable"}},
        {"A.disable again", {}},
        {"A.enable", {"A.onEnable"}},
        {"P.setActive(false)", {"A.onDisable"}},
        {"P.setActive(false) again", {}},
        {"A.disable while P is inactive", {}},
        {"P.setActive(true) while A is disabled", {}},
        {"A.enable", {"A.onEnable"}},
        {"A.setActive(false)", {"A.onDisable"}},
        {"A.setActive(true)", {"A.onEnable"}},
    };
    for (const LivenessStep& step : steps) {
        SCOPED_TRACE(step.action);
        std::string action = step.action;
        Events got = eventsOf([&] {
            if (action.starts_with("A.setActive(true)")) a.gameObject().setActive(true);
            if (action.starts_with("A.setActive(false)")) a.gameObject().setActive(false);
            if (action.starts_with("A.disable")) a.setEnabled(false);
            if (action.starts_with("A.enable")) a.setEnabled(true);
            if (action.starts_with("P.setActive(false)")) p.setActive(false);
            if (action.starts_with("P.setActive(true)")) p.setActive(true);
        });
        EXPECT_EQ(got, step.expected);
        // The extra frame gives a second start the chance to run, so that a repeat would be seen.
        // A's one start came in the frame before the steps.
        frames(1);
        EXPECT_EQ(indexOf(events, "A.start"), -1);
    }
}

TEST_F(Lifecycle, DeactivatingAParentLeavesTheChildrensOwnFlags) {
    GameObject& p = runtime.createObject("P");
    GameObject& c = runtime.createObject("C", &p.transform());
    GameObject& g = runtime.createObject("G", &c.transform());
    GameObject& off = runtime.createObject("Off", &p.transform());
    off.setActive(false);

    struct Row {
        const char* name;
        std::function<void()> act;
        // Expected activeSelf() and activeInHierarchy() after the action. G has no column for its
        // own flag because that stays true in every row.
        bool pSelf, pHier, cSelf, cHier, gHier, offSelf, offHier;
    };
    // Rows are cumulative. In "parent back on", C is still off from the row before, so G stays
    // inactive below it although P is active and G's own flag is on.
    const std::vector<Row> rows = {
        {"all active", [] {}, true, true, true, true, true, false, false},
        {"parent off", [&] { p.setActive(false); }, false, false, true, false, false, false, false},
        {"child off too", [&] { c.setActive(false); }, false, false, false, false, false, false,
         false},
        {"parent back on", [&] { p.setActive(true); }, true, true, false, false, false, false,
         false},
        {"child back on", [&] { c.setActive(true); }, true, true, true, true, true, false, false},
        {"inactive child turned on", [&] { off.setActive(true); }, true, true, true, true, true,
         true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.act();
        EXPECT_EQ(p.activeSelf(), row.pSelf);
        EXPECT_EQ(p.activeInHierarchy(), row.pHier);
        EXPECT_EQ(c.activeSelf(), row.cSelf);
        EXPECT_EQ(c.activeInHierarchy(), row.cHier);
        EXPECT_TRUE(g.activeSelf());
        EXPECT_EQ(g.activeInHierarchy(), row.gHier);
        EXPECT_EQ(off.activeSelf(), row.offSelf);
        EXPECT_EQ(off.activeInHierarchy(), row.offHier);
    }
}

TEST_F(Lifecycle, IsLiveNeedsTheFlagAndAnActiveHierarchy) {
    GameObject& p = runtime.createObject("P");
    Recorder& a = make("A", &p.transform());
    EXPECT_TRUE(a.isLive());
    a.setEnabled(false);
    EXPECT_FALSE(a.isLive());
    a.setEnabled(true);
    // Turning the parent off ends liveness without touching the behaviour's own flag, which is why
    // enabled() still holds below.
    p.setActive(false);
    EXPECT_FALSE(a.isLive());
    EXPECT_TRUE(a.enabled());
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentStopsLiveness) {
    GameObject& inactive = runtime.createObject("Inactive");
    inactive.setActive(false);
    Recorder& a = make("A");
    frames(1);

    // Moving under an inactive parent acts like a deactivation: onDisable runs inside setParent,
    // and the object's own flag stays on.
    EXPECT_EQ(eventsOf([&] { a.transform().setParent(&inactive.transform()); }),
              (Events{"A.onDisable"}));
    EXPECT_FALSE(a.gameObject().activeInHierarchy());
    EXPECT_TRUE(a.gameObject().activeSelf());
    EXPECT_TRUE(eventsOfFrames().empty());

    EXPECT_EQ(eventsOf([&] { a.transform().setParent(nullptr); }), (Events{"A.onEnable"}));
    // There is no second start, since A started in the frame before it was moved.
    EXPECT_EQ(eventsOfFrames(), (Events{"A.update", "A.lateUpdate"}));
}

TEST_F(Lifecycle, ReparentingAnUnawokenObjectUnderAnActiveParentCreatesIt) {
    GameObject& inactive = runtime.createObject("Inactive");
    inactive.setActive(false);
    Recorder& a = make("A", &inactive.transform());
    GameObject& host = runtime.createObject("Host");
    // A was made under an inactive parent, so its awake is still owed. Any change that makes the
    // object active has to pay it, setParent as well as setActive.
    EXPECT_EQ(eventsOf([&] { a.transform().setParent(&host.transform()); }),
              (Events{"A.awake", "A.onEnable"}));
    EXPECT_TRUE(a.gameObject().activeInHierarchy());
}

TEST_F(Lifecycle, CallbacksThatChangeActivationMidwayLeaveAConsistentState) {
    // A's awake deactivates its own object: the rest of A's components are not created until
    // it is active again, and B (a child) is not created either.
    GameObject& a = stage("A");
    a.addComponent<Recorder>();
    a.addComponent<Sidecar>();
    stageRecorder("B", &a.transform());
    // The object goes inactive between awake and onEnable, so even the recorder that is just awake
    // gets no onEnable.
    hooks["A.awake"] = [&] { a.setActive(false); };
    EXPECT_EQ(eventsOf([&] { install(); }), (Events{"A.awake"}));
    hooks.clear();
    // Creation resumes where it stopped. A's recorder isn't awoken twice and gets only the
    // onEnable it missed, while the Sidecar and B go through both callbacks.
    EXPECT_EQ(eventsOf([&] { a.setActive(true); }),
              (Events{"A.onEnable", "A#2.awake", "A#2.onEnable", "B.awake", "B.onEnable"}));
    EXPECT_EQ(eventsOfFrames(),
              (Events{"A.start", "A#2.start", "B.start", "A.update", "A#2.update", "B.update",
                      "A.lateUpdate", "A#2.lateUpdate", "B.lateUpdate"}));
}

}  // namespace
}  // namespace engine::test
