// One frame end to end: every phase in its documented place, the platform systems included.

#include <unistd.h>

#include <filesystem>

#include "engine/prefs/preference_store.h"
#include "runtime_fixture.h"
#include "support/temp_dir.h"

namespace engine::test {
namespace {

// Records where in the frame each system pass runs.
class RecordingSystem final : public RuntimeSystem {
  public:
    void physicsStep(float /*step*/) override { note("system.physicsStep"); }
    void input() override { note("system.input"); }
    void animatorPass() override { note("system.animatorPass"); }
    void render() override { note("system.render"); }
};

// startSequence runs the body up to its first wait at once. In the test below, S.0 is therefore
// noted before the frame under test and only S.end appears among its events.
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
    // Gets A's own start out of the way, so that B's is the only one in the frame under test.
    frames(1);

    make("B");  // starts in the frame below
    // With no delay the call is due in the coming frame, where its place after the updates can be
    // seen.
    a.invoke("Ping", 0);
    a.startSequence(oneFrameWait(), "S");
    runtime.destroy(doomed);
    runtime.uiEvents().post([] { note("ui.event"); });
    // The two physics steps each run the components' fixedUpdate before the system's step. Delayed
    // calls come before sequences, both between the updates and the animator pass, and the
    // removals come after rendering.
    EXPECT_EQ(eventsOfFrames(),
              (Events{"B.start", "A.fixedUpdate", "B.fixedUpdate", "system.physicsStep",
                      "A.fixedUpdate", "B.fixedUpdate", "system.physicsStep", "system.input",
                      "ui.event", "A.update", "B.update", "A.Ping", "S.end", "system.animatorPass",
                      "A.lateUpdate", "B.lateUpdate", "system.render", "Doomed.onDestroy"}));
    // The system is a local of this test while the runtime belongs to the fixture and outlives it,
    // so it must not stay registered.
    runtime.removeSystem(system);
    Events after = eventsOfFrames();
    EXPECT_EQ(indexOf(after, "system.input"), -1);
    EXPECT_NE(indexOf(after, "A.update"), -1);
}

// The window's UI events: in the order they came, what they post waits for the next frame, and
// what they make live starts before the updates of their own frame.
TEST_F(Frame, UiEventsRunInTheirOrderBeforeTheUpdates) {
    make("A");
    frames(1);
    runtime.uiEvents().post([this] {
        note("ui.first");
        make("B");
        // Posted while the queue is being worked through. If it ran in the same frame, an event
        // that posts itself again would keep the frame from ending.
        runtime.uiEvents().post([] { note("ui.later"); });
    });
    runtime.uiEvents().post([] { note("ui.second"); });
    // B's awake and onEnable happen inside the event that makes it, before the second event, while
    // its start waits until the events are done.
    EXPECT_EQ(eventsOfFrames(), (Events{"ui.first", "B.awake", "B.onEnable", "ui.second", "B.start",
                                        "A.update", "B.update", "A.lateUpdate", "B.lateUpdate"}));
    EXPECT_EQ(eventsOfFrames(),
              (Events{"ui.later", "A.update", "B.update", "A.lateUpdate", "B.lateUpdate"}));
    EXPECT_TRUE(runtime.uiEvents().empty());
}

// The preference store commits once a frame, after the removals, everything the frame wrote;
// and again when a scene replaces the active one and at quit.
TEST_F(Frame, CommitsThePreferencesOnceAtTheEndOfTheFrameAtASceneSwitchAndAtQuit) {
    const support::TempDir temp("frame-commit");
    const std::filesystem::path file = temp / "prefs.sqlite";
    runtime.setPrefs(PreferenceStore::open(file, log()));
    runtime.prefs().setSaveObserver([](SaveStep step, std::string_view key) {
        // Only rows and commits are noted; the store's other save steps would add events the
        // expectations do not list.
        if (step == SaveStep::Commit) note("prefs.commit");
        if (step == SaveStep::Row) note("prefs.row " + std::string(key));
    });
    make("A");
    GameObject& doomed = runtime.createObject("Doomed");
    doomed.addComponent<Recorder>();
    frames(1);
    hooks["A.update"] = [this] { runtime.prefs().setInt("Cash", 1000); };
    // Written during the removals, the last moment at which the frame runs callbacks, so its row
    // in the same commit shows that the commit comes after them.
    hooks["Doomed.onDestroy"] = [this] { runtime.prefs().setInt("Car1", 1); };
    runtime.destroy(doomed);
    Events events = eventsOfFrames();
    hooks.clear();
    // Four events from the end: the removal, two rows and one commit. Car1's row comes before
    // Cash's although Cash was set first.
    const std::vector<std::string> tail(events.end() - 4, events.end());
    EXPECT_EQ(tail,
              (Events{"Doomed.onDestroy", "prefs.row Car1", "prefs.row Cash", "prefs.commit"}));
    EXPECT_EQ(eventsOfFrames(), (Events{"A.update", "A.lateUpdate"})) << "nothing to commit";

    runtime.prefs().setInt("Levels1", 1);
    runtime.installScene(std::make_unique<Scene>("Next"));
    // The local variable "events" hides the shared list, hence the test:: in front. The commit
    // must be the last thing the scene switch notes.
    EXPECT_EQ(indexOf(test::events, "prefs.commit"), int(test::events.size()) - 1);
    test::events.clear();
    runtime.prefs().setInt("Day0", 1);
    runtime.quit();
    EXPECT_EQ(test::events.back(), "prefs.commit");
    EXPECT_TRUE(runtime.prefs().isSaved());
    // Swaps out the store on the file before the temporary directory goes out of scope, since the
    // runtime lives longer than this function.
    runtime.setPrefs(PreferenceStore::inMemory(log()));
}

// Adds `extra` systems during its input pass, then leaves.
class SpawningSystem final : public RuntimeSystem {
  public:
    SpawningSystem(Runtime& runtime, std::vector<RecordingSystem>& extra)
        : runtime_(runtime), extra_(extra) {}
    void input() override {
        // Registers sixteen systems while the runtime is going through its systems, so the list
        // grows under the pass that is using it.
        for (RecordingSystem& s : extra_)
            runtime_.addSystem(s);
        // Leaves the list from within its own call, which the running pass must also cope with.
        runtime_.removeSystem(*this);
    }

  private:
    Runtime& runtime_;
    std::vector<RecordingSystem>& extra_;
};

TEST_F(Frame, ASystemMayAddAndRemoveSystemsDuringAPass) {
    // Given its full size at once, because the runtime is handed references to the elements and
    // growing the vector would move them.
    std::vector<RecordingSystem> extra(16);
    SpawningSystem spawner(runtime, extra);
    runtime.addSystem(spawner);
    Events first = eventsOfFrames();
    // One of the new systems may miss the input pass in which the list changed, so 15 is enough
    // here. The later passes of the same frame must reach all 16.
    EXPECT_GE(std::count(first.begin(), first.end(), "system.input"), 15);
    EXPECT_EQ(std::count(first.begin(), first.end(), "system.render"), 16);
    Events second = eventsOfFrames();
    EXPECT_EQ(std::count(second.begin(), second.end(), "system.input"), 16);
    for (RecordingSystem& s : extra)
        runtime.removeSystem(s);
}

// Without the refusal, A's update would run a frame that updates A again, and so on without end.
// The inner call must leave an error and must not count as a frame.
TEST_F(Frame, AFrameAskedForFromInsideAFrameIsRefused) {
    make("A");
    int updates = 0;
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
        // Points to a counter in the test and is null until the test sets it, which must happen
        // before quit().
        int* calls = nullptr;
        void onApplicationQuit() override { ++*calls; }
    };
    registerType<Quitter>("Quitter");
    int live = 0, disabled = 0;
    runtime.createObject("Q").addComponent<Quitter>().calls = &live;
    Quitter& off = runtime.createObject("Off").addComponent<Quitter>();
    off.calls = &disabled;
    off.setEnabled(false);
    runtime.quit();
    // The second call must not repeat the callbacks, so the live counter stays at 1.
    runtime.quit();
    EXPECT_TRUE(runtime.quitRequested());
    EXPECT_EQ(live, 1);
    EXPECT_EQ(disabled, 0);
}

}  // namespace
}  // namespace engine::test
