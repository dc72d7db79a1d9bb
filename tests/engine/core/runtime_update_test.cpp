// The per-frame callbacks: who gets update, lateUpdate and fixedUpdate, and in what order.

#include "runtime_fixture.h"

namespace engine::test {
namespace {

using Updates = RuntimeTest;

// The objects are left out in different ways: a disabled component, a component added to an object
// already inactive, and a child whose parent is deactivated afterwards. None of them may even get
// its start.
TEST_F(Updates, OnlyLiveStartedBehavioursGetPerFrameCallbacks) {
    runtime.setFrameLength(0.02f);  // one physics step per frame
    // Physics steps are not noted by default; without this call the expected list could not
    // contain Live.fixedUpdate.
    recordFixedUpdates();
    make("Live");
    make("Disabled").setEnabled(false);
    GameObject& off = runtime.createObject("Off");
    off.setActive(false);
    off.addComponent<Recorder>();
    GameObject& parentOff = runtime.createObject("ParentOff");
    make("Child", &parentOff.transform());
    parentOff.setActive(false);

    EXPECT_EQ(eventsOfFrames(),
              (Events{"Live.start", "Live.fixedUpdate", "Live.update", "Live.lateUpdate"}));
}

// The frame with A disabled gives the runtime a chance to drop it from its lists. Putting it back
// at the end would give B, C, A.
TEST_F(Updates, UpdateOrderIsSceneOrderAndAReenabledBehaviourKeepsItsPlace) {
    Recorder& a = make("A");
    make("B");
    make("C");
    frames(1);
    a.setEnabled(false);
    frames(1);
    a.setEnabled(true);
    Events got = eventsOfFrames();
    EXPECT_EQ(got, (Events{"A.update", "B.update", "C.update", "A.lateUpdate", "B.lateUpdate",
                           "C.lateUpdate"}));
}

TEST_F(Updates, ManyBehavioursReenabledInReverseStillUpdateInSceneOrder) {
    // Enough disabled entries that the dispatch lists are compacted in between.
    std::vector<Recorder*> all;
    for (int i = 0; i < 200; ++i)
        all.push_back(&make("R" + std::to_string(i)));
    frames(1);
    for (Recorder* r : all)
        r->setEnabled(false);
    // The frames run while everything is disabled, so compaction can happen before the first entry
    // comes back.
    frames(2);
    // Reverse order is the hardest case: appending on enable would make R199 update first.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        (*it)->setEnabled(true);
    Events got = eventsOfFrames();
    Events expected;
    for (int i = 0; i < 200; ++i)
        expected.push_back("R" + std::to_string(i) + ".update");
    // The 200 updates come first and the lateUpdates follow, so cutting the list here keeps just
    // the updates. A shorter list would be padded with empty names and fail the comparison.
    got.resize(200);
    EXPECT_EQ(got, expected);
}

// The change hits an entry further along the list being walked. B must be passed over without
// making the walk miss C, and B gets no lateUpdate either.
TEST_F(Updates, ABehaviourDisabledDuringUpdateByAnEarlierOneIsSkippedThatFrame) {
    make("A");
    Recorder& b = make("B");
    make("C");
    frames(1);
    hooks["A.update"] = [&] { b.setEnabled(false); };
    EXPECT_EQ(eventsOfFrames(),
              (Events{"A.update", "B.onDisable", "C.update", "A.lateUpdate", "C.lateUpdate"}));
}

// onDisable runs inside the setActive call, in the middle of B's own update, and the later
// lateUpdate pass must take the new state into account.
TEST_F(Updates, ABehaviourDeactivatedDuringUpdateGetsNoLateUpdate) {
    make("A");
    Recorder& b = make("B");
    frames(1);
    hooks["B.update"] = [&] { b.gameObject().setActive(false); };
    EXPECT_EQ(eventsOfFrames(), (Events{"A.update", "B.update", "B.onDisable", "A.lateUpdate"}));
}

TEST_F(Updates, ABehaviourCreatedDuringUpdateWaitsForItsStart) {
    make("A");
    frames(1);
    hooks["A.update"] = [&] {
        // Removes the hook so that the second frame doesn't make another object.
        hooks.erase("A.update");
        make("New");
    };
    // awake and onEnable run inside the creating call, but start waits for the beginning of the
    // next frame. Until then New gets no lateUpdate, even though that pass is still to come.
    EXPECT_EQ(eventsOfFrames(), (Events{"A.update", "New.awake", "New.onEnable", "A.lateUpdate"}));
    EXPECT_EQ(eventsOfFrames(),
              (Events{"New.start", "A.update", "New.update", "A.lateUpdate", "New.lateUpdate"}));
}

// Components of different types alternate in scene order, so neighbours of one type form runs of
// varying length. On E the order is that of adding: Sidecar, Recorder, LateOnly. LateOnly notes
// under the plain object name, which is why E.lateUpdate is expected twice. The disabled F sits
// between E and G and must leave no trace.
TEST_F(Updates, RunsOfTypesMixedInSceneOrderEachGetTheirOwnCallbacks) {
    make("A");
    make("B");
    runtime.createObject("C").addComponent<Sidecar>();
    runtime.createObject("D").addComponent<LateOnly>();
    GameObject& e = runtime.createObject("E");
    e.addComponent<Sidecar>();
    e.addComponent<Recorder>();
    e.addComponent<LateOnly>();
    make("F").setEnabled(false);
    make("G");
    frames(1);
    EXPECT_EQ(eventsOfFrames(),
              (Events{"A.update", "B.update", "C#2.update", "E#2.update", "E.update", "G.update",
                      "A.lateUpdate", "B.lateUpdate", "C#2.lateUpdate", "D.lateUpdate",
                      "E#2.lateUpdate", "E.lateUpdate", "E.lateUpdate", "G.lateUpdate"}));
}

TEST_F(Updates, RunsOfOneTypeSplitAndJoinAsTheListChanges) {
    // Keeps the update events alone; starts and lateUpdates in the same frames would only clutter
    // the comparison.
    auto updates = [this] {
        Events got;
        for (const std::string& e : eventsOfFrames())
            if (e.ends_with(".update")) got.push_back(e);
        return got;
    };
    make("A");
    Sidecar& s = runtime.createObject("S").addComponent<Sidecar>();
    make("B");
    Recorder& c = make("C");
    frames(1);
    // Destroying a listed component compacts the lists, which drops the disabled one too.
    s.setEnabled(false);
    // The destroyed C still gets its update in the next frame and is gone in the one after. A and
    // B are then neighbours of one type.
    runtime.destroy(c);
    EXPECT_EQ(updates(), (Events{"A.update", "B.update", "C.update"}));
    EXPECT_EQ(updates(), (Events{"A.update", "B.update"}));
    // S returns between A and B, so the run of Recorders has to be split again at the right place.
    s.setEnabled(true);
    EXPECT_EQ(updates(), (Events{"A.update", "S#2.update", "B.update"}));
    runtime.createObject("N").addComponent<Sidecar>();
    make("O");
    frames(1);
    EXPECT_EQ(updates(), (Events{"A.update", "S#2.update", "B.update", "N#2.update", "O.update"}));
}

// A component whose type overrides none of the per-frame callbacks should cost nothing per frame,
// so five of them leave the dispatch count at zero.
TEST_F(Updates, TypesThatOverrideNoPerFrameCallbackAreNotDispatched) {
    for (int i = 0; i < 5; ++i)
        runtime.createObject("Q").addComponent<Quiet>();
    frames(1);
    EXPECT_EQ(runtime.dispatchCount(), 0u);

    runtime.createObject("L").addComponent<LateOnly>();
    make("R");
    frames(1);
    EXPECT_EQ(runtime.dispatchCount(), 1u);  // only the Recorder updates
    EXPECT_EQ(eventsOfFrames(), (Events{"R.update", "L.lateUpdate", "R.lateUpdate"}));
}

// LateOnly has no start to wait for, but it must still sit out the frame it was made in, although
// that frame's lateUpdate pass comes after its creation.
TEST_F(Updates, ABehaviourWithoutAStartMadeLiveDuringUpdateWaitsForTheNextFrame) {
    make("A");
    frames(1);
    hooks["A.update"] = [&] {
        hooks.erase("A.update");
        runtime.createObject("L").addComponent<LateOnly>();
    };
    EXPECT_EQ(eventsOfFrames(), (Events{"A.update", "A.lateUpdate"}));
    EXPECT_EQ(eventsOfFrames(), (Events{"A.update", "A.lateUpdate", "L.lateUpdate"}));
}

// A frame of 0.04 s holds two 0.02 s steps, and both must be finished before the first update. The
// frame run beforehand takes A.start out of the list.
TEST_F(Updates, FixedUpdateRunsBeforeTheFramesUpdates) {
    runtime.setFrameLength(0.04f);  // exactly two physics steps per frame
    recordFixedUpdates();
    make("A");
    frames(1);
    EXPECT_EQ(eventsOfFrames(),
              (Events{"A.fixedUpdate", "A.fixedUpdate", "A.update", "A.lateUpdate"}));
}

}  // namespace
}  // namespace engine::test
