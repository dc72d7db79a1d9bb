// Scene switches, kept objects and the searches over every loaded scene.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "runtime_fixture.h"
#include "support/temp_dir.h"

namespace engine::test {
namespace {

// A base before World, so that the folder is there when the runtime is made with it.
struct SceneFolder {
    // Bases are destroyed in reverse order, so the folder object also outlives the runtime that
    // reads from it.
    support::TempDir scenes{"runtime-scenes"};
};

// Gives the paths /A, /B and /B/C, each with a Recorder, which the tests look up and expect in
// this order.
const char* kSceneOne = R"({"objects": [
  {"name": "A", "components": [{"type": "Recorder"}]},
  {"name": "B", "components": [{"type": "Recorder"}],
   "children": [{"name": "C", "components": [{"type": "Recorder"}]}]}
]})";

// Shares no object name with scene One, so an event or a path shows which of the two scenes it
// came from.
const char* kSceneTwo = R"({"objects": [
  {"name": "X", "components": [{"type": "Recorder"}]},
  {"name": "Y", "components": [{"type": "Quiet"}]}
]})";

class Scenes : public ::testing::Test, private SceneFolder, public World {
  protected:
    // GoogleTest builds a new fixture for each test, so every test begins with fresh files and
    // with One active. The check is an EXPECT because the ASSERT macros return from the function,
    // which a constructor doesn't allow.
    Scenes() : World(RuntimeConfig{{scenes.path()}}) {
        write("One", kSceneOne);
        write("Two", kSceneTwo);
        // This is valid JSON that names an unknown component type, so it fails when the scene is
        // built and not when the file is parsed.
        write("Broken", R"({"objects": [{"name": "Z", "components": [{"type": "Nope"}]}]})");
        EXPECT_EQ(runtime.loadSceneNow("One"), "");
    }

    // Test bodies are classes derived from this one and can't reach the member of the private
    // base, so the path is taken from the runtime's configuration.
    [[nodiscard]] const std::filesystem::path& directory() const {
        return runtime.config().sceneDirectories.front();
    }
    // Replaces an existing file. The temporary stream is closed at the end of the statement, so
    // the whole text is on disk when this returns.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(directory() / (name + ".json")) << text;
    }
    // Takes the first match over the loaded scenes, kept objects included. A missing path aborts
    // the test program, since there is no object to return a reference to.
    [[nodiscard]] GameObject& object(const std::string& path) const {
        for (Scene* scene : runtime.loadedScenes())
            if (GameObject* o = scene->find(path)) return *o;
        ADD_FAILURE() << "no object at " << path;
        std::abort();
    }
    // The path must name an object that has a Recorder, such as /B/C; /Y of scene Two has only a
    // Quiet.
    [[nodiscard]] Recorder& recorder(const std::string& path) const {
        return *object(path).getComponent<Recorder>();
    }
};

TEST_F(Scenes, ALoadTakesEffectAtTheStartOfTheNextFrameAfterTheAskingFrameFinishes) {
    frames(1);
    hooks["A.update"] = [&] { runtime.loadScene("Two"); };
    EXPECT_EQ(eventsOfFrames(), (Events{"A.update", "B.update", "C.update", "A.lateUpdate",
                                        "B.lateUpdate", "C.lateUpdate"}));
    // The request alone changes nothing: One is still active after the frame that asked has run to
    // its end.
    EXPECT_EQ(runtime.activeScene()->name(), "One");
    // The whole switch fits at the head of one frame: all onDisable calls, then all onDestroy
    // calls, then the new scene's awakes and starts. The same frame goes on to update the new
    // scene.
    EXPECT_EQ(eventsOfFrames(),
              (Events{"A.onDisable", "B.onDisable", "C.onDisable", "A.onDestroy", "B.onDestroy",
                      "C.onDestroy", "X.awake", "X.onEnable", "Y.awake", "X.start", "Y.start",
                      "X.update", "X.lateUpdate"}));
    EXPECT_EQ(runtime.activeScene()->name(), "Two");
}

TEST_F(Scenes, AnUnknownNameIsAnErrorAndTheCurrentSceneStays) {
    // The Ref turns false once its object is gone. It would therefore reveal a scene One that was
    // torn down and built again under the same name, which the name check alone can't.
    Ref<GameObject> a(object("/A"));
    for (const char* name : {"Nope", "../One", "", ".hidden", "sub/One"}) {
        SCOPED_TRACE(name);
        // Clearing the capture ties the message found below to this name and not to an earlier
        // one.
        log().clearCapture();
        runtime.loadScene(name);
        // The error is logged by the call itself, before any frame has run.
        EXPECT_TRUE(logged(LogLevel::Error, "Scene '" + std::string(name) + "'"));
        Events got = eventsOfFrames();
        EXPECT_EQ(indexOf(got, "A.onDisable"), -1);
        EXPECT_EQ(runtime.activeScene()->name(), "One");
        EXPECT_TRUE(a);
    }
    // The immediate load reports through its return value: an error text, or an empty string on
    // success.
    EXPECT_FALSE(runtime.loadSceneNow("Nope").empty());
    EXPECT_EQ(runtime.activeScene()->name(), "One");
}

TEST_F(Scenes, ASceneFileThatFailsToLoadLeavesTheCurrentScene) {
    runtime.loadScene("Broken");
    Events got = eventsOfFrames();
    EXPECT_TRUE(logged(LogLevel::Error, "Broken.json: /Z: Nope: unknown component type"));
    // A has no onDisable, so the old scene isn't taken down until the new one is known to build.
    EXPECT_EQ(indexOf(got, "A.onDisable"), -1);
    EXPECT_EQ(runtime.activeScene()->name(), "One");
}

TEST_F(Scenes, ASceneFileIsReadOncePerRuntimeUnlessItFailedToParse) {
    // The fixture loaded One: a restart builds it again from what was read then.
    write("One", kSceneTwo);
    ASSERT_EQ(runtime.loadSceneNow("One"), "");
    // /B/C exists only in the text first read and /X only in the new one, so the two checks
    // together tell which text was used.
    EXPECT_NE(runtime.activeScene()->find("/B/C"), nullptr);
    EXPECT_EQ(runtime.activeScene()->find("/X"), nullptr);

    // A file that does not parse is not kept: fixed, it loads at the next try.
    write("Unparsed", R"({"objects": [)");
    EXPECT_NE(runtime.loadSceneNow("Unparsed"), "");
    write("Unparsed", kSceneTwo);
    ASSERT_EQ(runtime.loadSceneNow("Unparsed"), "");
    EXPECT_NE(runtime.activeScene()->find("/X"), nullptr);

    // One that parses but cannot be built fails alike every time, leaving the scene as it is.
    const std::string first = runtime.loadSceneNow("Broken");
    EXPECT_NE(first, "");
    // Getting the same text again shows that a failed build leaves nothing behind that would
    // change the next try.
    EXPECT_EQ(runtime.loadSceneNow("Broken"), first);
    EXPECT_EQ(runtime.activeScene()->name(), "Unparsed");

    // Another runtime reads the file as it is now.
    Runtime other(RuntimeConfig{{directory()}});
    ASSERT_EQ(other.loadSceneNow("One"), "");
    EXPECT_NE(other.activeScene()->find("/X"), nullptr);
}

// Notes "failed: ERROR" among the callback events.
Runtime::SceneLoadFailed noteFailure() {
    return [](const std::string& error) { note("failed: " + error); };
}

struct FailedLoadCase {
    const char* name;
    const char* scene;
    const char* error;  // empty: the load happens
};

TEST_F(Scenes, AFailedLoadIsReportedToItsAskerAtTheStartOfTheNextFrame) {
    const FailedLoadCase cases[] = {
        {"unknown name", "Nope",
         "Scene 'Nope' couldn't be loaded because it is not in the scene folders"},
        {"refused name", "../One",
         "Scene '../One' couldn't be loaded because it is not in the scene folders"},
        {"bad scene file", "Broken", "Broken.json: /Z: Nope: unknown component type"},
        {"loaded", "Two", ""},
    };
    for (const FailedLoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts every case on the same footing, with One active and no switch pending from the case
        // before.
        ASSERT_EQ(runtime.loadSceneNow("One"), "");
        log().clearCapture();
        // Even a name that can be refused at once is not reported inside the call, so an asker
        // needn't expect its callback to run before loadScene returns.
        EXPECT_EQ(eventsOf([&] { runtime.loadScene(c.scene, noteFailure()); }), Events{})
            << "the outcome comes with the next frame";
        Events got = eventsOfFrames();
        // Tests the first character, which is the terminating zero when the case expects success.
        if (*c.error) {
            ASSERT_FALSE(got.empty());
            // With a start position of 0, rfind can match only at the beginning, so a result of 0
            // means that the text has this prefix.
            EXPECT_EQ(got.front().rfind("failed: ", 0), 0u) << "before the frame's updates";
            // Drops "failed: ", which is 8 characters long, to leave the error as the callback
            // received it.
            const std::string reported = got.front().substr(8);
            EXPECT_NE(reported.find(c.error), std::string::npos) << reported;
            ASSERT_FALSE(log().lines().empty());
            EXPECT_EQ(log().lines().back().text, reported) << "the line the log has";
            EXPECT_EQ(runtime.activeScene()->name(), "One");
            // A further frame would bring the report again if the request weren't dropped once
            // answered.
            EXPECT_EQ(indexOf(eventsOfFrames(), got.front()), -1) << "reported once";
        } else {
            for (const std::string& e : got)
                EXPECT_EQ(e.rfind("failed", 0), std::string::npos) << e;
            EXPECT_EQ(runtime.activeScene()->name(), "Two");
        }
    }
}

// Each request keeps its own callback, even when two name the same scene. The different kind of
// failure in the middle must not move its report ahead of or behind the others.
TEST_F(Scenes, EveryAskerOfAFailedLoadIsToldInAskingOrder) {
    runtime.loadScene("Broken", [](const std::string&) { note("first"); });
    // The first 12 characters of the error are exactly "Scene 'Nope'", enough to show that this
    // asker got its own error.
    runtime.loadScene("Nope", [](const std::string& e) { note("second: " + e.substr(0, 12)); });
    runtime.loadScene("Broken", [](const std::string&) { note("third"); });
    Events got = eventsOfFrames();
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(Events(got.begin(), got.begin() + 3),
              (Events{"first", "second: Scene 'Nope'", "third"}));
    EXPECT_EQ(runtime.activeScene()->name(), "One");
}

TEST_F(Scenes, ALoadAskedForFromAFailureReportIsAnsweredInTheFrameAfter) {
    int failures = 0;
    // A named std::function lets the callback ask again through itself. It is captured by
    // reference, so it has to exist for as long as frames may run the callback.
    std::function<void()> ask = [&] {
        runtime.loadScene("Broken", [&](const std::string&) {
            ++failures;
            ask();
        });
    };
    ask();
    frames(1);
    // Only requests that were waiting when the frame began are answered in it. If new ones were
    // taken in as well, this callback would keep the frame from ever ending.
    EXPECT_EQ(failures, 1);
    frames(1);
    EXPECT_EQ(failures, 2);
}

TEST_F(Scenes, ALoadSupersededByASwitchReportsNothing) {
    int failures = 0;
    runtime.loadScene("Broken", [&](const std::string&) { ++failures; });
    // The immediate switch drops the waiting request together with its callback, so that asker
    // hears neither of success nor of failure.
    EXPECT_EQ(runtime.loadSceneNow("Two"), "");
    frames(2);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(runtime.activeScene()->name(), "Two");
}

TEST_F(Scenes, KeptObjectsSurviveLoadsAndAreFoundFirst) {
    Recorder& k = make("K");
    make("KChild", &k.transform());
    runtime.keepAcrossLoads(object("/K/KChild"));  // keeps the whole root
    // K was created after A and B, yet it is found first because the kept scene comes first among
    // the loaded scenes.
    EXPECT_EQ(runtime.findObjectOfType<Recorder>(), &k);
    EXPECT_EQ(runtime.loadedScenes().front(), &runtime.keptScene());

    runtime.loadScene("Two");
    Events got = eventsOfFrames();
    EXPECT_EQ(indexOf(got, "K.onDisable"), -1);
    EXPECT_EQ(indexOf(got, "KChild.onDisable"), -1);
    // Kept objects also get their update in the very frame that switches scenes.
    EXPECT_NE(indexOf(got, "K.update"), -1);
    EXPECT_EQ(runtime.findObjectOfType<Recorder>(), &k);
    EXPECT_EQ(k.gameObject().scene(), &runtime.keptScene());
    // The two objects are K and KChild: asking to keep the child moved its root and everything
    // below it.
    EXPECT_EQ(runtime.keptScene().objects().size(), 2u);

    runtime.loadScene("One");
    frames(1);
    EXPECT_EQ(runtime.findObjectOfType<Recorder>(), &k);
}

TEST_F(Scenes, AnObjectKeptBeforeItsSceneIsInstalledComesAlive) {
    // This scene is not installed in the runtime, so the component added next gets no callbacks.
    Scene staged("Staged");
    GameObject& k = runtime.createObject(staged, "K");
    EXPECT_TRUE(eventsOf([&] { k.addComponent<Recorder>(); }).empty());
    // Keeping moves the object into the kept scene, which is live, so the awake and onEnable it is
    // owed run inside the call.
    EXPECT_EQ(eventsOf([&] { runtime.keepAcrossLoads(k); }), (Events{"K.awake", "K.onEnable"}));
    EXPECT_TRUE(k.activeInHierarchy());
    EXPECT_TRUE(staged.objects().empty());
}

TEST_F(Scenes, AnObjectParentedUnderAKeptObjectGoesWithIt) {
    Recorder& k = make("K");
    runtime.keepAcrossLoads(k.gameObject());
    Recorder& a = recorder("/A");
    Ref<Recorder> aRef(a);
    // An object belongs to the scene of its parent, so reparenting alone moves it into the kept
    // scene without a call to keepAcrossLoads.
    a.transform().setParent(&k.transform());
    EXPECT_EQ(a.gameObject().scene(), &runtime.keptScene());

    runtime.loadScene("Two");
    Events got = eventsOfFrames();
    EXPECT_TRUE(aRef);
    EXPECT_EQ(indexOf(got, "A.onDestroy"), -1);

    // Taken back out and under an object of the active scene, it is unloaded with that scene.
    a.transform().setParent(&object("/X").transform());
    EXPECT_EQ(a.gameObject().scene(), runtime.activeScene());
    runtime.loadScene("One");
    frames(1);
    EXPECT_FALSE(aRef);
    EXPECT_EQ(k.transform().childCount(), 0u);
}

TEST_F(Scenes, LoadingAtOnceInsideAFrameIsRefused) {
    // A switch at this point would destroy A while its own update is running, so the immediate
    // load returns an error and leaves the scene alone.
    hooks["A.update"] = [&] {
        hooks.erase("A.update");
        EXPECT_NE(runtime.loadSceneNow("Two"), "");
    };
    frames(2);
    EXPECT_TRUE(logged(LogLevel::Error, "loadScene"));
    EXPECT_EQ(runtime.activeScene()->name(), "One");
}

TEST_F(Scenes, ASwitchSupersedesTheLoadTheOldSceneAskedFor) {
    runtime.loadScene("Two");
    EXPECT_EQ(runtime.loadSceneNow("One"), "");
    Events got = eventsOfFrames();
    EXPECT_EQ(indexOf(got, "X.awake"), -1);
    EXPECT_EQ(runtime.activeScene()->name(), "One");

    // A load the new scene asks for while it starts is its own and still happens.
    hooks["X.start"] = [&] { runtime.loadScene("One"); };
    runtime.loadScene("Two");
    // X.start runs inside this call, and its request for One survives while the earlier one for
    // Two is dropped. Dropping requests only after the new scene has started would lose both.
    EXPECT_EQ(runtime.loadSceneNow("Two"), "");
    hooks.erase("X.start");
    frames(1);
    EXPECT_EQ(runtime.activeScene()->name(), "One");
}

TEST_F(Scenes, FindObjectOfTypeReturnsTheFirstLiveMatch) {
    Recorder& a = recorder("/A");
    Recorder& b = recorder("/B");
    Recorder& c = recorder("/B/C");
    struct Row {
        const char* name;
        std::function<void()> act;
        Recorder* live;
        Recorder* any;
    };
    // Rows are cumulative, and A stays disabled from the second one on. With B inactive too, C
    // isn't live either, so the live search finds nothing, while the search that includes inactive
    // components still returns A.
    const std::vector<Row> rows = {
        {"all live", [] {}, &a, &a},
        {"A disabled", [&] { a.setEnabled(false); }, &b, &a},
        {"B inactive", [&] { b.gameObject().setActive(false); }, nullptr, &a},
        {"C's own flag does not help", [&] { c.gameObject().setActive(true); }, nullptr, &a},
        {"B back", [&] { b.gameObject().setActive(true); }, &b, &a},
        {"B destroyed, until removed", [&] { runtime.destroy(b.gameObject()); }, &b, &a},
        {"B removed", [&] { frames(1); }, nullptr, &a},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.act();
        // In the row that destroys B it is still found, because destroy() only marks the object
        // and the next frame removes it.
        EXPECT_EQ(runtime.findObjectOfType<Recorder>(), row.live);
        EXPECT_EQ(runtime.findObjectOfType<Recorder>(true), row.any);
    }
    // Only A's Recorder is left: C was removed along with its parent B.
    EXPECT_EQ(runtime.findObjectsOfType(typeid(Recorder), true).size(), 1u);
}

// A C++ base that is never registered: searches by it find the registered leaves, the way
// getComponent does.
class FindBase : public Component {};
class FindLeaf final : public FindBase {};

TEST_F(Scenes, FindObjectOfTypeMatchesBaseClassesLikeGetComponent) {
    registerType<FindLeaf>("FindLeaf");
    GameObject& holder = runtime.createObject("Holder");
    FindLeaf& leaf = holder.addComponent<FindLeaf>();
    // The searches go by C++ type, so a lookup by the base returns the same component as one by
    // the leaf.
    EXPECT_EQ(holder.getComponent<FindBase>(), &leaf);
    EXPECT_EQ(runtime.findObjectOfType<FindBase>(), &leaf);
    EXPECT_EQ(runtime.findObjectOfType<FindLeaf>(), &leaf);
    Sidecar& side = runtime.createObject("Side").addComponent<Sidecar>();
    EXPECT_EQ(runtime.findObjectOfType<Sidecar>(), &side);
}

TEST_F(Scenes, DetachedObjectsAreFoundByNoSearchAndSurviveLoads) {
    GameObject& d = runtime.createDetachedObject("Detached");
    Quiet& q = d.addComponent<Quiet>();
    // Scene One has no Quiet, so the detached object's is the only one that could match, and even
    // the search that includes inactive components doesn't reach it.
    EXPECT_EQ(runtime.findObjectOfType<Quiet>(true), nullptr);
    runtime.loadScene("One");
    frames(1);
    EXPECT_EQ(d.getComponent<Quiet>(), &q);
    EXPECT_TRUE(d.activeInHierarchy());
}

}  // namespace
}  // namespace engine::test
