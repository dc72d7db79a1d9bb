// One frame end to end: every phase in its documented place, the platform systems included.

#include "runtime_fixture.h"

namespace engine::test {
namespace {

// Records where in the frame each system pass runs.
class RecordingSystem final : public RuntimeSystem {
  public:
    // Each pass writes one line into the same event log as the components' callbacks, so one list
    // shows how the two interleave.
    void physicsStep(float /*step*/) override { note("system.physicsStep"); }
    void input() override { note("system.input"); }
    void animatorPass() override { note("system.animatorPass"); }
    void render() override { note("system.render"); }
};

// Notes S.0, suspends, and notes S.end once resumed. In the test below S.0 is absent from the
// measured frame, because startSequence runs the body up to its first co_await before it returns.
Sequence oneFrameWait() {
    note("S.0");
    co_await nextFrame();
    note("S.end");
}

using Frame = RuntimeTest;

TEST_F(Frame, RunsItsPhasesInTheDocumentedOrder) {
    RecordingSystem system;
    runtime.addSystem(system);
    runtime.setFrameLength(0.04f);  // exactly two physics steps
    recordFixedUpdates();
    Recorder& a = make("A");
    GameObject& doomed = runtime.createObject("Doomed");
    doomed.addComponent<Quiet>();
    // Gets A's start out of the way, so B.start is the only start in the measured frame.
    frames(1);

    make("B");  // starts in the frame below
    // With a delay of 0 the call is due in the very next frame: after the updates, before waiting
    // sequences resume.
    a.invoke("Ping", 0);
    a.startSequence(oneFrameWait(), "S");
    // Destruction is deferred. Doomed is still there during the frame, and its onDestroy is the
    // last event, after the render pass.
    runtime.destroy(doomed);
    EXPECT_EQ(eventsOfFrames(),
              (Events{"B.start", "A.fixedUpdate", "B.fixedUpdate", "system.physicsStep",
                      "A.fixedUpdate", "B.fixedUpdate", "system.physicsStep", "system.input",
                      "A.update", "B.update", "A.Ping", "S.end", "system.animatorPass",
                      "A.lateUpdate", "B.lateUpdate", "system.render", "Doomed.onDestroy"}));
    runtime.removeSystem(system);
    Events after = eventsOfFrames();
    EXPECT_EQ(indexOf(after, "system.input"), -1);
    EXPECT_NE(indexOf(after, "A.update"), -1);
}

// Adds `extra` systems during its input pass, then leaves.
class SpawningSystem final : public RuntimeSystem {
  public:
    SpawningSystem(Runtime& runtime, std::vector<RecordingSystem>& extra)
        : runtime_(runtime), extra_(extra) {}
    void input() override {
        for (RecordingSystem& s : extra_)
            runtime_.addSystem(s);
        // Sixteen additions and this removal all change the set of systems while the input pass is
        // going through it.
        runtime_.removeSystem(*this);
    }

  private:
    Runtime& runtime_;
    std::vector<RecordingSystem>& extra_;
};

TEST_F(Frame, ASystemMayAddAndRemoveSystemsDuringAPass) {
    std::vector<RecordingSystem> extra(16);
    SpawningSystem spawner(runtime, extra);
    runtime.addSystem(spawner);
    Events first = eventsOfFrames();
    // Leaving in mid-pass may cost one added system its turn, so 15 is accepted here. By the
    // render pass all 16 are registered and the spawner is gone, hence the exact counts from there
    // on.
    EXPECT_GE(std::count(first.begin(), first.end(), "system.input"), 15);
    EXPECT_EQ(std::count(first.begin(), first.end(), "system.render"), 16);
    Events second = eventsOfFrames();
    EXPECT_EQ(std::count(second.begin(), second.end(), "system.input"), 16);
    // The runtime belongs to the fixture and outlives this local vector, so the systems must be
    // taken out before the vector goes.
    for (RecordingSystem& s : extra)
        runtime.removeSystem(s);
}

TEST_F(Frame, AFrameAskedForFromInsideAFrameIsRefused) {
    make("A");
    int updates = 0;
    // The nested call must return without running a phase: it would otherwise reach this hook
    // again. One update and a frame count of 1 show that it did nothing but log.
    hooks["A.update"] = [&] {
        ++updates;
        runtime.frame();
    };
    frames(1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_TRUE(logged(LogLevel::Error, "inside a frame"));
}

TEST_F(Frame, QuitCallsOnApplicationQuitOnceForLiveComponents) {
    struct Quitter final : Component {
        int* calls = nullptr;
        void onApplicationQuit() override { ++*calls; }
    };
    registerType<Quitter>("Quitter");
    int live = 0, disabled = 0;
    runtime.createObject("Q").addComponent<Quitter>().calls = &live;
    Quitter& off = runtime.createObject("Off").addComponent<Quitter>();
    off.calls = &disabled;
    off.setEnabled(false);
    // No frame has run yet, so a component gets the call without having started, as long as it is
    // live. The second quit must leave the count at 1.
    runtime.quit();
    runtime.quit();
    EXPECT_TRUE(runtime.quitRequested());
    EXPECT_EQ(live, 1);
    EXPECT_EQ(disabled, 0);
}

}  // namespace
}  // namespace engine::test
