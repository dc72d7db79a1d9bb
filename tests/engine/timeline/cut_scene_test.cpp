// Cut-scenes: timed scene events firing as game time passes, skipping to the end, and the
// object's activation starting and stopping them.

#include "engine/scene/scene_file.h"
#include "engine/timeline/cut_scene.h"
#include "engine/ui/widgets.h"
#include "runtime_fixture.h"

namespace engine::test {
namespace {

// Runs cut-scenes in a test runtime whose frames last a quarter second and compares the operations
// they call on a recording component, often frame by frame. A test typically builds a scene with
// cutScene(), switches its object on, advances game time and reads what the director received.
// Hooks let a test act in the middle of such a call, for instance to switch the cut-scene off
// while it is firing. The later tests start from JSON text instead: parsing yields a scene or an
// error, and the calls come once the scene is installed and frames run.
class CutSceneTest : public RuntimeTest {
  protected:
    CutSceneTest() : director(make("Director")) {
        useQuarterSecondFrames();
        // With these callbacks left out, the recorded lists hold just the operations fired and can
        // be compared whole.
        muted.insert("update");
        muted.insert("lateUpdate");
        muted.insert("start");
    }

    // A call of one of the director's operations, wired as a scene file wires it.
    UIEvent call(const std::string& operation, std::optional<double> arg = {}) {
        UIEvent event;
        event.listeners.push_back({Ref<Component>(director), operation, arg});
        return event;
    }
    // A cut-scene object, inactive until told, with events (time, operation) and a length.
    CutScene& cutScene(const std::vector<std::pair<double, std::string>>& timeline, float duration,
                       bool active = false) {
        GameObject& object = runtime.createObject("Intro");
        // Switched off before the component is added, so that playback can't begin while the
        // duration and the events are still missing. The setActive at the end is what starts it,
        // if asked to.
        object.setActive(false);
        CutScene& scene = object.addComponent<CutScene>();
        scene.duration = duration;
        for (const auto& [time, operation] : timeline)
            scene.addEvent(time, call(operation));
        object.setActive(active);
        return scene;
    }
    // For each of the next `count` frames, the calls it made.
    std::vector<Events> perFrame(int count) {
        // An idle frame stays in the result as an empty list, so the position in the outer list
        // tells the frame.
        std::vector<Events> frames;
        for (int i = 0; i < count; ++i)
            frames.push_back(eventsOfFrames(1));
        return frames;
    }

    // Receives the calls; an operation that reaches it is recorded as "Director." plus its name.
    Recorder& director;
};

TEST_F(CutSceneTest, EventsFireInTheFrameTheirTimeIsReachedEachOnce) {
    // Switched on before frame 1, at game time 0; frames are a quarter second.
    CutScene& intro = cutScene({{0, "Ping"}, {0.25, "Pong"}, {0.3, "Ping"}, {1, "Pong"}}, 2);
    intro.gameObject().setActive(true);
    EXPECT_TRUE(intro.isPlaying());
    // The first frame ends at 0.25 s and so takes both the event at 0 and the one at exactly 0.25.
    // The event at 0.3 waits for the frame that reaches 0.5, and the one at 1 for the fourth
    // frame.
    EXPECT_EQ(
        perFrame(5),
        (std::vector<Events>{
            {"Director.Ping", "Director.Pong"}, {"Director.Ping"}, {}, {"Director.Pong"}, {}}));
    // Quarter seconds add up exactly in binary, so comparing times with == is sound here.
    EXPECT_EQ(intro.time(), 1.25);
    EXPECT_EQ(intro.firedCount(), 4u);
    frames(2);
    EXPECT_TRUE(intro.isPlaying());
    frames(1);  // 2 s: the end
    EXPECT_FALSE(intro.isPlaying());
    EXPECT_EQ(intro.time(), 2.0);
    EXPECT_TRUE(eventsOfFrames(8).empty());
}

TEST_F(CutSceneTest, TimeCountsFromTheActivationWhicheverPhaseItHappensIn) {
    CutScene& intro = cutScene({{0.5, "Ping"}}, 1);
    frames(2);
    // Muting keeps update out of the recorded events, but its hook still runs.
    hooks["Director.update"] = [&] { intro.gameObject().setActive(true); };
    frames(1);  // switched on during this frame's updates, at game time 0.75
    hooks.clear();
    // Counted from 0.75, these frames stand at 0.25, 0.5 and 0.75 s of the cut-scene, so Ping
    // comes in the second.
    EXPECT_EQ(perFrame(3), (std::vector<Events>{{}, {"Director.Ping"}, {}}));
}

TEST_F(CutSceneTest, EventsFireAfterTheUpdatesAndBeforeLateUpdate) {
    // This test needs the director's own update and lateUpdate in the list, to place Ping between
    // them.
    muted.clear();
    muted.insert("fixedUpdate");
    cutScene({{0.25, "Ping"}}, 1, true);
    const Events first = eventsOfFrames(1);
    EXPECT_LT(indexOf(first, "Director.update"), indexOf(first, "Director.Ping"));
    EXPECT_LT(indexOf(first, "Director.Ping"), indexOf(first, "Director.lateUpdate"));
}

TEST_F(CutSceneTest, EventsDueInOneFrameFireInListOrder) {
    CutScene& intro = cutScene({{0.05, "Pong"}, {0.1, "Ping"}, {0.1, "Pong"}, {0.25, "Ping"}}, 4);
    // An added event goes to its place by time, behind those with an equal time: Count lands after
    // the Pong at 0.1 and before the Ping at 0.25, although it was added last.
    intro.addEvent(0.1, call("Count", 7));  // after the others at 0.1
    intro.gameObject().setActive(true);
    EXPECT_EQ(eventsOfFrames(1), (Events{"Director.Pong", "Director.Ping", "Director.Pong",
                                         "Director.Count", "Director.Ping"}));
    EXPECT_EQ(director.counted, 7);
}

TEST_F(CutSceneTest, IsFrozenWhileTheTimeScaleIsZero) {
    CutScene& intro = cutScene({{0.5, "Ping"}}, 1, true);
    frames(1);
    Time::setTimeScale(0);
    // Frames go on running, but game time stands still, so the playhead waits at 0.25. The first
    // frame after the scale is restored reaches 0.5 and fires Ping.
    EXPECT_TRUE(eventsOfFrames(20).empty());
    EXPECT_TRUE(intro.isPlaying());
    EXPECT_EQ(intro.time(), 0.25);
    Time::setTimeScale(1);
    EXPECT_EQ(eventsOfFrames(1), (Events{"Director.Ping"}));
}

TEST_F(CutSceneTest, SkipFiresEveryEventNotYetFiredOnceInOrderAndStops) {
    CutScene& intro = cutScene({{0.25, "Ping"}, {1, "Pong"}, {3, "Count"}}, 3, true);
    EXPECT_EQ(eventsOfFrames(1), (Events{"Director.Ping"}));
    // The calls happen inside skip() itself, with no frame needed. Ping fired at 0.25 and is left
    // out; Pong and Count follow in time order, and the playhead jumps to the duration.
    EXPECT_EQ(eventsOf([&] { intro.skip(); }), (Events{"Director.Pong", "Director.Count"}));
    EXPECT_FALSE(intro.isPlaying());
    EXPECT_EQ(intro.time(), 3.0);
    EXPECT_TRUE(eventsOf([&] { intro.skip(); }).empty());
    EXPECT_TRUE(eventsOfFrames(20).empty());
}

TEST_F(CutSceneTest, ASkipButtonMakesTheFinalCallsEvenWhenTheyEndTheCutScene) {
    // The first final call switches the cut-scene off, as ending a level's intro does.
    CutScene& intro = cutScene({{5, "Ping"}, {5, "Pong"}}, 5, true);
    // Ping is the first of the two remaining calls, so the object is already inactive when Pong's
    // turn comes. Skip must still deliver Pong.
    hooks["Director.Ping"] = [&] { intro.gameObject().setActive(false); };
    Button& skipButton = runtime.createObject("Skip").addComponent<Button>();
    skipButton.onClick.listeners.push_back({Ref<Component>(intro), "skip", std::nullopt});
    frames(2);
    EXPECT_EQ(eventsOf([&] { skipButton.press(); }), (Events{"Director.Ping", "Director.Pong"}));
    EXPECT_FALSE(intro.isPlaying());
}

TEST_F(CutSceneTest, ReachingTheEndAlsoFiresTheEventsPlacedAfterIt) {
    CutScene& intro = cutScene({{0.5, "Ping"}, {9, "Pong"}}, 1, true);
    // The event at 9 s lies beyond the duration of 1 s and would otherwise be lost; it fires in
    // the fourth frame, the one that reaches the end.
    EXPECT_EQ(perFrame(4), (std::vector<Events>{{}, {"Director.Ping"}, {}, {"Director.Pong"}}));
    EXPECT_FALSE(intro.isPlaying());
}

TEST_F(CutSceneTest, EventsDueTogetherAllFireEvenIfOneSwitchesTheCutSceneOff) {
    CutScene& intro = cutScene({{0.5, "Ping"}, {0.5, "Pong"}, {0.75, "Count"}}, 2, true);
    hooks["Director.Ping"] = [&] { intro.gameObject().setActive(false); };
    // Ping and Pong are due in the same check, so Pong still fires after Ping's hook has switched
    // the object off. Count, due a frame later, does not.
    EXPECT_EQ(perFrame(4), (std::vector<Events>{{}, {"Director.Ping", "Director.Pong"}, {}, {}}));
}

TEST_F(CutSceneTest, DeactivationStopsItAndReactivationRestartsFromZero) {
    CutScene& intro = cutScene({{0.25, "Ping"}, {0.75, "Pong"}}, 1, true);
    EXPECT_EQ(eventsOfFrames(1), (Events{"Director.Ping"}));
    intro.gameObject().setActive(false);
    EXPECT_FALSE(intro.isPlaying());
    // Stopping leaves the playhead where it was; it goes back to zero on the next start.
    EXPECT_EQ(intro.time(), 0.25);
    EXPECT_TRUE(eventsOfFrames(8).empty());
    EXPECT_TRUE(eventsOf([&] { intro.skip(); }).empty());  // a stopped cut-scene has no end

    intro.gameObject().setActive(true);
    EXPECT_TRUE(intro.isPlaying());
    EXPECT_EQ(intro.time(), 0.0);
    // The restart rearms the events too: Ping, already fired in the first run, fires again.
    EXPECT_EQ(perFrame(4), (std::vector<Events>{{"Director.Ping"}, {}, {"Director.Pong"}, {}}));
    EXPECT_FALSE(intro.isPlaying());
}

TEST_F(CutSceneTest, DisablingTheComponentStopsItLikeDeactivation) {
    CutScene& intro = cutScene({{0.5, "Ping"}}, 1, true);
    frames(1);
    intro.setEnabled(false);
    EXPECT_FALSE(intro.isPlaying());
    EXPECT_TRUE(eventsOfFrames(4).empty());
    intro.setEnabled(true);
    // Resuming from 0.25 would fire Ping in the first of these frames. The empty first frame shows
    // that the count began again at zero.
    EXPECT_EQ(perFrame(2), (std::vector<Events>{{}, {"Director.Ping"}}));
}

TEST_F(CutSceneTest, DestroyingItsObjectEndsIt) {
    CutScene& intro = cutScene({{0.5, "Ping"}}, 1, true);
    runtime.destroy(intro.gameObject());
    EXPECT_TRUE(eventsOfFrames(4).empty());
}

TEST_F(CutSceneTest, AnEventThatRestartsTheCutSceneDoesNotFireTwice) {
    CutScene& intro = cutScene({{0.25, "Ping"}}, 2, true);
    // The lambda is called on the spot to build the event. Its listener targets the cut-scene, not
    // the director, so the restart itself doesn't appear in the recorded lists.
    intro.addEvent(0.5, [&] {
        UIEvent restart;
        restart.listeners.push_back({Ref<Component>(intro), "play", std::nullopt});
        return restart;
    }());
    intro.addEvent(0.5, call("Pong"));
    // The second frame restarts the scene at 0.5 s and still delivers the Pong due with it, once.
    // The new run then counts from that moment, which puts Ping in the third frame and the next
    // restart, again with Pong, in the fourth.
    EXPECT_EQ(perFrame(4),
              (std::vector<Events>{
                  {"Director.Ping"}, {"Director.Pong"}, {"Director.Ping"}, {"Director.Pong"}}));
    EXPECT_TRUE(intro.isPlaying());
}

TEST_F(CutSceneTest, WithoutPlayOnEnableItWaitsForPlay) {
    CutScene& intro = cutScene({{0.25, "Ping"}}, 1);
    // Set before the activation, which is the moment the flag matters.
    intro.playOnEnable = false;
    intro.gameObject().setActive(true);
    EXPECT_FALSE(intro.isPlaying());
    EXPECT_TRUE(eventsOfFrames(2).empty());
    intro.play();
    // Time counts from play(), not from the activation two frames earlier, so the event at 0.25 is
    // due in the next frame.
    EXPECT_EQ(eventsOfFrames(1), (Events{"Director.Ping"}));
}

TEST_F(CutSceneTest, PlayingAnInactiveCutSceneIsWarnedAboutAndDoesNothing) {
    CutScene& intro = cutScene({{0.25, "Ping"}}, 1);
    intro.play();
    EXPECT_FALSE(intro.isPlaying());
    EXPECT_TRUE(logged(LogLevel::Warning, "CutScene of \"/Intro\" can't play"));
    EXPECT_TRUE(eventsOfFrames(2).empty());
}

TEST_F(CutSceneTest, MovingThePlayheadForwardFiresWhatItPassesAndBackRearms) {
    CutScene& intro = cutScene({{0.5, "Ping"}, {1, "Pong"}, {1.5, "Count"}}, 2, true);
    frames(1);
    intro.setTime(1);
    EXPECT_EQ(eventsOfFrames(1), (Events{"Director.Ping", "Director.Pong"}));  // at 1.25
    // Going back to 0.75 rearms Pong at 1 and leaves Ping at 0.5 as fired. The next frames stand
    // at 1, 1.25 and 1.5, which is where Pong and Count come.
    intro.setTime(0.75);
    EXPECT_EQ(perFrame(3), (std::vector<Events>{{"Director.Pong"}, {}, {"Director.Count"}}));
    intro.setTime(99);  // clamped to the end, reached at the next check
    EXPECT_TRUE(eventsOfFrames(1).empty());
    EXPECT_FALSE(intro.isPlaying());
}

TEST_F(CutSceneTest, ReplacingTheEventsWhilePlayingKeepsWhatIsBehindThePlayhead) {
    CutScene& intro = cutScene({{0.25, "Ping"}}, 2, true);
    frames(2);  // checked up to 0.5
    std::vector<CutSceneEvent> fresh;
    // Given out of order on purpose: setEvents sorts the list by time, so the event at 0.5 ends up
    // first.
    fresh.push_back({1, call("Count", 2)});
    fresh.push_back({0.5, call("Pong")});  // behind the playhead: counts as fired
    intro.setEvents(std::move(fresh));
    ASSERT_EQ(intro.events().size(), 2u);
    EXPECT_EQ(intro.events()[0].time, 0.5);
    // These frames reach 0.75 and 1. An event exactly at the playhead, like Pong at 0.5, is not
    // fired again.
    EXPECT_EQ(perFrame(2), (std::vector<Events>{{}, {"Director.Count"}}));
}

// ---------------------------------------------------------------------------------------
// Scene files.

class CutSceneSceneText : public CutSceneTest {
  protected:
    // Wraps a JSON value for "events" in a small scene: a Recorder on /Game to receive the calls
    // and a one-second CutScene on /Intro. The text needn't be a valid list, which lets the
    // refusal cases share it.
    SceneFileResult parseEvents(const std::string& events, bool active = true) {
        return parseSceneText(runtime,
                              R"({"objects": [
            {"name": "Game", "components": [{"type": "Recorder"}]},
            {"name": "Intro", "active": )" +
                                  std::string(active ? "true" : "false") +
                                  R"(, "components": [
                {"type": "CutScene", "duration": 1, "events": )" +
                                  events + "}]}]}",
                              "level.json", "Level");
    }
};

TEST_F(CutSceneSceneText, WiresTimedCallsThatPlayWhenTheSceneStarts) {
    SceneFileResult result = parseEvents(R"([
        {"time": 0.25, "calls": [{"target": "/Game", "call": "Ping"}]},
        {"time": 1, "calls": [{"target": "/Game", "call": "Pong"},
                              {"target": "/Game", "call": "Count", "arg": 4}]}])");
    ASSERT_TRUE(result.scene) << result.error;
    // The runtime takes over the scene here, so the objects are looked up through activeScene()
    // from now on.
    runtime.installScene(std::move(result.scene));
    CutScene* intro = runtime.activeScene()->find("/Intro")->getComponent<CutScene>();
    ASSERT_NE(intro, nullptr);
    // The event at 1 s coincides with the duration, so its two calls are made, in file order, by
    // the frame that ends the cut-scene.
    EXPECT_EQ(perFrame(4),
              (std::vector<Events>{{"Game.Ping"}, {}, {}, {"Game.Pong", "Game.Count"}}));

    // Reads the state back through the type registry: stopped, with the playhead at the end, and
    // the events as JSON with the call argument kept.
    const TypeInfo& type = *registry().find("CutScene");
    EXPECT_EQ(type.field("playing")->read(*intro), Json(false));
    EXPECT_EQ(type.field("time")->read(*intro), Json(1.0));
    const Json events = type.field("events")->read(*intro);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["calls"][1]["arg"], Json(4.0));
}

TEST_F(CutSceneSceneText, TheSkipOperationCanBeWiredToAButton) {
    SceneFileResult result = parseSceneText(runtime, R"({"objects": [
        {"name": "Game", "components": [{"type": "Recorder"}]},
        {"name": "Intro", "components": [{"type": "CutScene", "duration": 10, "events": [
            {"time": 10, "calls": [{"target": "/Game", "call": "Ping"}]}]}]},
        {"name": "Skip", "components": [{"type": "Button", "onClick": [
            {"target": "/Intro", "call": "skip"}]}]}]})",
                                            "level.json", "Level");
    ASSERT_TRUE(result.scene) << result.error;
    runtime.installScene(std::move(result.scene));
    frames(1);
    Button* skip = runtime.activeScene()->find("/Skip")->getComponent<Button>();
    // One frame has run and the event is due at 10 s, so Ping can come only from the button's call
    // to skip.
    EXPECT_EQ(eventsOf([&] { skip->press(); }), (Events{"Game.Ping"}));
}

// One refused value for "events". The name becomes the test's suffix and therefore holds no
// spaces; the error is the part of the message after the file, object and field.
struct BadEvents {
    const char* name;
    const char* events;
    const char* error;
};

class CutSceneBadSceneText : public CutSceneSceneText,
                             public ::testing::WithParamInterface<BadEvents> {};

TEST_P(CutSceneBadSceneText, IsRefusedWithTheReason) {
    SceneFileResult result = parseEvents(GetParam().events);
    // A refusal gives no scene at all, not one with the faulty events left out.
    EXPECT_EQ(result.scene, nullptr);
    EXPECT_EQ(result.error,
              std::string("level.json: /Intro: CutScene.events: ") + GetParam().error);
}

// A scene file has to list its events in time order, although setEvents sorts what code hands it.
// The bracketed numbers in the messages count from 0, and nested ones lead inward: "[0]: calls:
// [0]" is the first call of the first event.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutSceneBadSceneText,
    ::testing::Values(
        BadEvents{"OutOfOrder", R"([{"time": 2, "calls": []}, {"time": 1.5, "calls": []}])",
                  "[1]: time: 1.5 comes before the time of [0]; list the events in time order"},
        BadEvents{"Negative", R"([{"time": -1, "calls": []}])",
                  "[0]: time: -1 is not a time from 0 on"},
        BadEvents{"NoTime", R"([{"calls": []}])", "[0]: \"time\" must be a number of seconds"},
        BadEvents{"NoCalls", R"([{"time": 1}])", "[0]: \"calls\" is missing"},
        BadEvents{"UnknownKey", R"([{"time": 1, "calls": [], "at": 2}])",
                  "[0]: unknown key \"at\""},
        BadEvents{"UnknownOperation",
                  R"([{"time": 1, "calls": [{"target": "/Game", "call": "StartTimer"}]}])",
                  "[0]: calls: [0]: no component of /Game has an operation \"StartTimer\""},
        BadEvents{"NotAList", R"({"time": 1})",
                  "expected a list of timed events {\"time\", \"calls\"}, got an object"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
