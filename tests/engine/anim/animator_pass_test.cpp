// The animator pass: when onAnimatorIK is called, on which components, and in what order.

#include "engine/anim/animator_pass.h"
#include "engine/anim/animator.h"
#include "runtime_fixture.h"

namespace engine::test {
namespace {

// A Recorder that also records the hand-placement callback, with its layer.
class IkRecorder : public Recorder {
  public:
    // The layer number goes into the event's name, so the exact comparisons below also check that
    // the pass hands over layer 0.
    void onAnimatorIK(int layer) override { record("onAnimatorIK" + std::to_string(layer)); }
};

// Names Recorder as the base type. InheritedIk names IkRecorder in turn, so the described chain
// follows the C++ inheritance.
void describe(Type<IkRecorder>& t) {
    t.base<Recorder>();
}

// Takes its onAnimatorIK from IkRecorder, told apart by "#2" after the object's name.
class InheritedIk : public IkRecorder {
  protected:
    // Without its own label this recorder's events would look the same as those of an IkRecorder
    // on the same object.
    [[nodiscard]] std::string label() const override { return gameObject().name() + "#2"; }
};

void describe(Type<InheritedIk>& t) {
    t.base<IkRecorder>();
}

class AnimatorPassTest : public RuntimeTest {
  protected:
    AnimatorPassTest() {
        // The registry check further down looks the two types up by exactly these names.
        registerType<IkRecorder>("AnimPassIkRecorder");
        registerType<InheritedIk>("AnimPassInheritedIk");
    }

    // An object with an animator (unless told otherwise) and an IK recorder.
    IkRecorder& figure(const std::string& name, bool withAnimator = true,
                       Transform* parent = nullptr) {
        GameObject& object = runtime.createObject(name, parent);
        if (withAnimator) object.addComponent<Animator>();
        return object.addComponent<IkRecorder>();
    }
    // The IK callbacks of the next `count` frames.
    std::vector<std::string> ikCallsOfFrames(int count = 1) {
        // Playing the frames is part of the call: each use moves the runtime on by `count` frames,
        // so two calls in a row look at successive frames.
        std::vector<std::string> calls;
        for (const std::string& e : eventsOfFrames(count))
            if (e.find(".onAnimatorIK") != std::string::npos) calls.push_back(e);
        return calls;
    }
};

TEST_F(AnimatorPassTest, RunsAfterUpdatesDelayedCallsAndSequencesAndBeforeLateUpdate) {
    IkRecorder& walker = figure("Walker");
    figure("Bystander", false);
    // Lets the events of a first frame pass, so that the frame compared below holds only the
    // regular ones.
    frames(1);
    // A delay of 0 does not mean at once: the call waits for the next frame and comes after the
    // updates in it.
    walker.invoke("Ping", 0);
    walker.startSequence("Walk");
    // Bystander has the callback but no animator, so it updates and late-updates without an
    // onAnimatorIK between them.
    EXPECT_EQ(eventsOfFrames(1),
              (Events{"Walker.update", "Bystander.update", "Walker.Ping", "Walker.Walk1",
                      "Walker.onAnimatorIK0", "Walker.lateUpdate", "Bystander.lateUpdate"}));
}

TEST_F(AnimatorPassTest, CallsEachLiveComponentOfTheObjectOncePerFrame) {
    IkRecorder& walker = figure("Walker");
    walker.gameObject().addComponent<Animator>();  // a second animator: still one call
    GameObject& other = runtime.createObject("Other");
    // This object has an animator but no component with the callback, so it must add nothing to
    // the list.
    other.addComponent<Animator>();
    frames(1);
    // One call per frame gives three entries; a call per animator would give six.
    EXPECT_EQ(ikCallsOfFrames(3),
              (Events{"Walker.onAnimatorIK0", "Walker.onAnimatorIK0", "Walker.onAnimatorIK0"}));
}

// Four switches set on a running figure, and whether its callback should still come.
struct LiveCase {
    const char* name;
    bool parentActive, objectActive, animatorEnabled, behaviourEnabled;
    bool called;
};

class AnimatorPassLiveness : public AnimatorPassTest,
                             public ::testing::WithParamInterface<LiveCase> {};

TEST_P(AnimatorPassLiveness, ReachesOnlyLiveBehavioursOfObjectsWithALiveAnimator) {
    const LiveCase& c = GetParam();
    GameObject& parent = runtime.createObject("Parent");
    IkRecorder& recorder = figure("Figure", true, &parent.transform());
    // The figure runs one frame fully live first, so the switches below are seen as changes and
    // not as the starting state.
    frames(1);
    parent.setActive(c.parentActive);
    recorder.gameObject().setActive(c.objectActive);
    recorder.gameObject().getComponent<Animator>()->setEnabled(c.animatorEnabled);
    recorder.setEnabled(c.behaviourEnabled);
    // Over two frames a live figure gives two calls and any other none.
    EXPECT_EQ(ikCallsOfFrames(2).size(), c.called ? 2u : 0u);
}

// After the all-live case each case turns off exactly one switch, which shows that each of them
// alone is enough to stop the callback.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorPassLiveness,
    ::testing::Values(LiveCase{"Live", true, true, true, true, true},
                      LiveCase{"AnimatorDisabled", true, true, false, true, false},
                      LiveCase{"BehaviourDisabled", true, true, true, false, false},
                      LiveCase{"ObjectInactive", true, false, true, true, false},
                      LiveCase{"ParentInactive", false, true, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorPassTest, AnAnimatorOnAParentDoesNotReachItsChildren) {
    GameObject& rig = runtime.createObject("Rig");
    rig.addComponent<Animator>();
    // Hand has the recorder but no animator of its own; the one on its parent must not count for
    // it.
    figure("Hand", false, &rig.transform());
    frames(1);
    EXPECT_TRUE(ikCallsOfFrames(2).empty());
}

TEST_F(AnimatorPassTest, GoesInSceneOrderWhateverOrderTheAnimatorsBecameLive) {
    IkRecorder& a = figure("A");
    IkRecorder& b = figure("B");
    IkRecorder& c = figure("C");
    frames(1);
    // A drops out through its animator and B through its object, and a frame passes without them.
    // They return as B, then A, so a pass ordered by when animators became live would give C, B,
    // A.
    a.gameObject().getComponent<Animator>()->setEnabled(false);
    b.gameObject().setActive(false);
    frames(1);
    b.gameObject().setActive(true);
    a.gameObject().getComponent<Animator>()->setEnabled(true);
    (void)c;
    EXPECT_EQ(ikCallsOfFrames(), (Events{"A.onAnimatorIK0", "B.onAnimatorIK0", "C.onAnimatorIK0"}));
}

TEST_F(AnimatorPassTest, KeptObjectsComeFirst) {
    figure("A");
    IkRecorder& b = figure("B");
    frames(1);
    EXPECT_EQ(ikCallsOfFrames(), (Events{"A.onAnimatorIK0", "B.onAnimatorIK0"}));
    // Keeping B moves it ahead of A although no animator was switched, so the pass has to follow a
    // change of scene order too.
    runtime.keepAcrossLoads(b.gameObject());
    EXPECT_EQ(ikCallsOfFrames(), (Events{"B.onAnimatorIK0", "A.onAnimatorIK0"}));
}

TEST_F(AnimatorPassTest, ACallbackThatSwitchesThingsActsFromThatPointOn) {
    figure("A");
    IkRecorder& b = figure("B");
    frames(1);
    GameObject* late = nullptr;
    hooks["A.onAnimatorIK0"] = [&] {
        // B's turn comes after A's, so switching it off here must take effect within the same
        // pass.
        b.gameObject().setActive(false);
        // The hook runs in both frames played below; the check keeps the second from making
        // another object called Late.
        if (!late) late = &figure("Late").gameObject();
    };
    // Late became live during this pass and is not called until the next one.
    EXPECT_EQ(ikCallsOfFrames(), (Events{"A.onAnimatorIK0"}));
    EXPECT_EQ(ikCallsOfFrames(), (Events{"A.onAnimatorIK0", "Late.onAnimatorIK0"}));
}

// An object stays in the pass while any of its animators is live, also when a callback earlier
// in the same pass switches animators off and on.
struct SwitchCase {
    const char* name;
    bool firstOn, secondOn, addThird;  // what A's callback leaves B's animators as
    bool bCalled;
};

class AnimatorPassSwitching : public AnimatorPassTest,
                              public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(AnimatorPassSwitching, CountsTheObjectsLiveAnimatorsDuringThePass) {
    const SwitchCase& c = GetParam();
    figure("A");
    IkRecorder& b = figure("B");
    // `figure` already gave B one animator, so this makes two.
    Animator& second = b.gameObject().addComponent<Animator>();
    Animator& first = *b.gameObject().getComponent<Animator>();
    frames(1);
    bool switched = false;
    hooks["A.onAnimatorIK0"] = [&] {
        // The switching happens once, so a repeated callback could not add further animators.
        if (switched) return;
        switched = true;
        first.setEnabled(c.firstOn);
        second.setEnabled(c.secondOn);
        if (c.addThird) b.gameObject().addComponent<Animator>();
    };
    Events expected{"A.onAnimatorIK0"};
    if (c.bCalled) expected.push_back("B.onAnimatorIK0");
    EXPECT_EQ(ikCallsOfFrames(), expected);
}

// B's live animators go from 2 to 1, from 2 to 0, and from 2 down to 0 and back up to 1. The last
// case shows that reaching 0 on the way must not drop B from the pass under way.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorPassSwitching,
                         ::testing::Values(SwitchCase{"OneOfTwoOff", false, true, false, true},
                                           SwitchCase{"BothOff", false, false, false, false},
                                           SwitchCase{"BothOffAndANewOneOn", false, false, true,
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorPassTest, ATypeWithAnInheritedCallbackIsCalledAndOnesWithoutItAreLeftOut) {
    IkRecorder& walker = figure("Walker");
    // The object now carries three recorders, of which this one has no onAnimatorIK override and
    // so must be missing from the list.
    walker.gameObject().addComponent<Recorder>();
    walker.gameObject().addComponent<InheritedIk>();
    frames(1);
    EXPECT_EQ(ikCallsOfFrames(), (Events{"Walker.onAnimatorIK0", "Walker#2.onAnimatorIK0"}));

    struct Case {
        const char* type;
        bool called;
    };
    // The type information must say the same as the calls above: an inherited override counts, and
    // a type without one is marked false.
    for (const Case& c :
         {Case{"AnimPassIkRecorder", true}, Case{"AnimPassInheritedIk", true},
          Case{"Recorder", false}, Case{"Animator", false}, Case{"Transform", false}}) {
        const TypeInfo* type = registry().find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        EXPECT_EQ(type->overridesAnimatorIK, c.called) << c.type;
    }
}

TEST_F(AnimatorPassTest, DestroyedObjectsLeaveThePass) {
    IkRecorder& a = figure("A");
    figure("B");
    frames(1);
    runtime.destroy(a.gameObject());
    // Destruction is not immediate: A is still called in the frame that follows destroy and is
    // gone in the one after.
    EXPECT_EQ(ikCallsOfFrames(), (Events{"A.onAnimatorIK0", "B.onAnimatorIK0"}));
    EXPECT_EQ(ikCallsOfFrames(), (Events{"B.onAnimatorIK0"}));
    EXPECT_EQ(AnimatorPass::of(runtime).liveCount(), 1u);
}

TEST_F(AnimatorPassTest, TheRuntimeHasOnePassThatCountsLiveAnimators) {
    AnimatorPass& pass = AnimatorPass::of(runtime);
    EXPECT_EQ(&pass, &AnimatorPass::of(runtime));
    IkRecorder& a = figure("A");
    figure("B");
    // No frame has run yet, so the count has to change as animators are added and not when the
    // pass runs.
    EXPECT_EQ(pass.liveCount(), 2u);
    // Deactivating the object lowers the count at once, again without a frame, though the animator
    // itself stays enabled.
    a.gameObject().setActive(false);
    EXPECT_EQ(pass.liveCount(), 1u);
}

}  // namespace
}  // namespace engine::test
