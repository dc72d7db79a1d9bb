// Runs small scenario texts from a temporary folder through the runner, as the command does,
// and checks the report line by line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario/scenario_command.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_ref.h"
#include "engine/core/builtin_types.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/device_clock.h"
#include "engine/reflect/type.h"
#include "engine/ui/widgets.h"
#include "kits/analytics/analytics.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A behaviour that shows in its fields what the platform and the input give it, and offers the
// calls a test needs: a delayed call, the time scale, links, quitting, the volume, the log, a
// one-shot sound and an animator flag.
class RunProbe final : public engine::Component {
  public:
    // Counts the frames this component has seen. Starting a scene runs one, so a fresh probe shows
    // 1 and many expected values below are 1 plus the frames waited for.
    int updates = 0;
    // Counts the delayed calls that have arrived, which lets a scenario tell a pending call from a
    // delivered one.
    int rings = 0;
    std::string clockText;
    // Refreshed in update, so a net command shows here after the next frame.
    std::string network;
    // Its length and values are part of the expected results: numbers[1] reads 2, and the message
    // for numbers[5] says that the list has 3 elements.
    std::vector<int> numbers{1, 2, 3};
    engine::Ref<engine::GameObject> panel;
    // The probe scene gives it two entries, the second null, so that tests can tell an empty
    // reference, labels[1], from an index past the end, labels[2].
    std::vector<engine::Ref<engine::Text>> labels;
    // Stays empty in the probe scene, where naming clips[0] must report a list of 0 elements. The
    // sound scenes fill it themselves.
    std::vector<engine::ClipRef> clips;
    std::string touches;  // "0 began 10,20 +1,2; 3 moved ..."
    // The three axis values are overwritten on each update, so they fall back to 0 on a frame with
    // no mouse movement.
    float mouseX = 0;
    float mouseY = 0;
    float scroll = 0;
    std::string buttons;  // the held mouse buttons, "02"

    // Takes a snapshot of the clock, the network and the input once a frame. A scenario that
    // changes one of them has to run a frame before it compares the field, which is why the texts
    // below put "frames 1" after such commands.
    void update() override {
        ++updates;
        clockText = engine::formatLocalTime(runtime().deviceClock().now());
        network = std::string(engine::reachabilityName(runtime().reachability()));
        readInput(runtime().input());
    }
    // Turns the frame's input into text and numbers that one expect line can compare. Touches keep
    // the order in which the input lists them, separated by "; ".
    void readInput(const engine::Input& input) {
        // Both this text and buttons grow by appending, so each is emptied first; otherwise a
        // touch that lasted one frame would still show on the next.
        touches.clear();
        for (const engine::Touch& t : input.touches())
            touches += (touches.empty() ? "" : "; ") + std::to_string(t.fingerId) + " " +
                       std::string(engine::touchPhaseName(t.phase)) + " " + pair(t.position, "") +
                       " " + pair(t.deltaPosition, "+");
        mouseX = input.axis(engine::kMouseXAxis);
        mouseY = input.axis(engine::kMouseYAxis);
        scroll = input.axis(engine::kMouseScrollAxis);
        buttons.clear();
        // Goes through the buttons in rising order, so the text does not depend on which was
        // pressed first: 2 and then 0 held together read "02".
        for (int b = 0; b < engine::kMouseButtonCount; ++b)
            if (input.mouseButton(b)) buttons += std::to_string(b);
    }
    // Writes whole numbers by cutting off the fraction. The sign is put before x only: a delta of
    // (1, 2) gives "+1,2", no movement gives "+0,0", and an empty sign gives a position such as
    // "10,20".
    static std::string pair(engine::Vec2 v, const char* sign) {
        return sign + std::to_string(int(v.x)) + "," + std::to_string(int(v.y));
    }
    // The delay is counted in scaled game time, as the freeze test shows, and the method to call
    // is given by name, so the string has to change along with Ring.
    void Schedule() { invoke("Ring", 1.0f); }
    // The counter goes up before the text is made, so the log's number equals the value that rings
    // holds afterwards.
    void Ring() { engine::log().info("ring " + std::to_string(++rings)); }
    // The time scale is set through a static call, not on this component, so the effect reaches
    // beyond the probe. Its update keeps running at scale 0.
    void Freeze() { engine::Time::setTimeScale(0); }
    // Goes back to normal speed, whatever scale was in force before Freeze.
    void Thaw() { engine::Time::setTimeScale(1); }
    void OpenHelp() { runtime().application().openUrl("https://example.org/help"); }
    void Quit() { runtime().quit(); }
    // Hands the number on as it is. The scenario that asks for 7 and then reads 1 is therefore
    // testing the limit kept by the listener, not by the probe.
    void SetVolume(float volume) { runtime().listener().setVolume(volume); }
    // The int parameter matters to the error tests: calling it with nothing or with 1.5 must be
    // refused with "takes a whole number".
    void Warn(int n) { engine::log().warning("warned " + std::to_string(n)); }
    // Builds the event name from the number, so that a scenario can send events that are equal or
    // different as it likes.
    void Send(int n) { kits::analytics::logEvent("event " + std::to_string(n)); }
    void PlayFirstClip() {
        // Plays the list's clip through the AudioSource beside the probe, without making it that
        // source's own clip. The object needs an AudioSource and the list at least one entry; the
        // probe scene has neither, the sound scenes have both.
        gameObject().getComponent<engine::AudioSource>()->playOneShot(clips[0]);
    }
    // Needs an Animator on the same object, as on Door in the animator scene.
    void CloseDoor() { gameObject().getComponent<engine::Animator>()->setBool("Open", false); }
};

// The link between scenario text and C++: "expect field RunProbe rings" and "call RunProbe Ring"
// are looked up by the names given here. Renaming one breaks the texts that use it, and a member
// left out is reported as an unknown field or operation.
void describe(engine::Type<RunProbe>& t) {
    t.field("updates", &RunProbe::updates)
        .field("rings", &RunProbe::rings)
        .field("clockText", &RunProbe::clockText)
        .field("network", &RunProbe::network)
        .field("numbers", &RunProbe::numbers)
        .field("panel", &RunProbe::panel)
        .field("labels", &RunProbe::labels)
        .field("clips", &RunProbe::clips)
        .field("touches", &RunProbe::touches)
        .field("mouseX", &RunProbe::mouseX)
        .field("mouseY", &RunProbe::mouseY)
        .field("scroll", &RunProbe::scroll)
        .field("buttons", &RunProbe::buttons)
        .operation("Schedule", &RunProbe::Schedule)
        .operation("Ring", &RunProbe::Ring)
        .operation("Freeze", &RunProbe::Freeze)
        .operation("Thaw", &RunProbe::Thaw)
        .operation("OpenHelp", &RunProbe::OpenHelp)
        .operation("Quit", &RunProbe::Quit)
        .operation("SetVolume", &RunProbe::SetVolume)
        .operation("Warn", &RunProbe::Warn)
        .operation("Send", &RunProbe::Send)
        .operation("PlayFirstClip", &RunProbe::PlayFirstClip)
        .operation("CloseDoor", &RunProbe::CloseDoor);
}

// One object for each way a target can fail or succeed. Tap calls Warn with 7 on the probe, Off
// has a disabled button, Asleep is inactive itself, and Inner is active but sits under the
// inactive Box, which gives a different message. Paths, states and the text "hello" appear word
// for word in expected reports.
constexpr const char* kProbeScene = R"({
  "objects": [
    { "name": "Probe",
      "components": [ { "type": "RunProbe", "panel": "/Panel", "labels": ["/Panel/Label", null] } ] },
    { "name": "Panel",
      "children": [
        { "name": "Label", "components": [ { "type": "Text", "text": "hello" } ] },
        { "name": "Tap",
          "components": [ { "type": "Button",
                            "onClick": [ { "target": "/Probe", "call": "Warn", "arg": 7 } ] } ] },
        { "name": "Off", "components": [ { "type": "Button", "enabled": false } ] },
        { "name": "Asleep", "active": false, "components": [ { "type": "Button" } ] },
        { "name": "Box", "active": false,
          "children": [ { "name": "Inner",
                          "components": [ { "type": "Button" }, { "type": "Slider" } ] } ] }
      ] }
  ]
})";

struct Result {
    // Differs from the codes the tests expect, 0 and 1, until the runner's own result replaces it.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// For scenarios in which nothing should fail. The count covers the expect and wait-until lines, so
// adding one to a text means raising the number passed here; start, call or frames lines do not
// count when they succeed.
void expectAllPassed(const Result& r, int count) {
    EXPECT_EQ(r.out.find("not ok"), std::string::npos) << r.out;
    EXPECT_TRUE(r.out.ends_with(std::to_string(count) + " passed, 0 failed\n")) << r.out;
}

class ScenarioRunTest : public ::testing::Test {
  protected:
    // Prepares a complete folder before each test body: scenarios lie at the top and scenes in
    // "scenes" beside them, where a start line finds its scene by name.
    ScenarioRunTest() {
        engine::registerBuiltinTypes();
        engine::registerType<RunProbe>("RunProbe");
        // The process id and a random number keep apart the folders of test programs running at
        // the same time and those of successive tests in one process.
        dir_ = fs::temp_directory_path() / ("offroad-scenario-test-" + std::to_string(getpid()) +
                                            "-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_ / "scenes");
        // The stream is a temporary that is flushed and closed when the statement ends, so the
        // file is complete before a scenario starts the scene.
        std::ofstream(dir_ / "scenes" / "Probe.json") << kProbeScene;
    }
    // Uses the form of remove_all that reports through an error code, because an exception leaving
    // a destructor would end the program. A folder that cannot be removed is left behind without
    // failing the test.
    ~ScenarioRunTest() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Overwrites an existing file of that name and returns the full path for runFiles. Tests that
    // go through many cases rely on this to reuse one name.
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }

    // The report with the folder left out of file names.
    Result runFiles(const std::vector<fs::path>& files, const ScenarioOptions& options = {}) {
        // The runner writes to these streams instead of the console, so the report can be compared
        // as text. Only the report is stripped of the folder; the error text is kept as written.
        std::ostringstream out, err;
        Result result;
        result.exitCode = runScenarios(files, options, out, err);
        result.out = strip(out.str());
        result.err = err.str();
        return result;
    }
    // The fixed name is why expected reports say "a.scenario". A second call in the same test
    // replaces the file and starts a separate run whose tests are numbered from 1 again.
    Result run(const std::string& text) { return runFiles({write("a.scenario", text)}); }

    // Without this the expected text would have to contain a folder name that changes with each
    // test. "<folder>/a.scenario:3 expect quit" becomes "a.scenario:3 expect quit".
    std::string strip(std::string text) const {
        const std::string prefix = dir_.string() + "/";
        // Searches again from the start after each removal and ends when no occurrence is left; a
        // report may name files on many lines.
        for (size_t at; (at = text.find(prefix)) != std::string::npos;)
            text.erase(at, prefix.size());
        return text;
    }

    // Filled in the constructor body and used by write, runFiles and strip, so everything a test
    // creates lies below it and goes with it.
    fs::path dir_;
};

TEST_F(ScenarioRunTest, ReportsEachExpectationAndClosesWithTheCounts) {
    Result r =
        run("# a comment line is no test\n"
            "start Probe no-ads\n"
            "expect text /Panel/Label \"hello\"   # trailing comment\n"
            "expect text /Panel/Label \"bye\"\n"
            "\n"
            "expect scene Probe\n");
    EXPECT_EQ(r.out,
              "ok 1 - a.scenario:3 expect text /Panel/Label \"hello\"\n"
              "not ok 2 - a.scenario:4 expect text /Panel/Label \"bye\": got \"hello\"\n"
              "ok 3 - a.scenario:6 expect scene Probe\n"
              "2 passed, 1 failed\n");
    EXPECT_EQ(r.exitCode, 1);
}

// The second file's first expectation is number 2, so numbering runs on over the files, while line
// numbers begin again in each.
TEST_F(ScenarioRunTest, NumbersTestsAcrossFilesAndExitsZeroWhenAllPass) {
    fs::path a = write("a.scenario", "start Probe no-ads\nexpect scene Probe\n");
    fs::path b = write("b.scenario", "start Probe no-ads\nexpect visible /Panel/Label\n");
    Result r = runFiles({a, b});
    EXPECT_EQ(r.out,
              "ok 1 - a.scenario:2 expect scene Probe\n"
              "ok 2 - b.scenario:2 expect visible /Panel/Label\n"
              "2 passed, 0 failed\n");
    EXPECT_EQ(r.exitCode, 0);
}

TEST_F(ScenarioRunTest, AFileThatCannotBeReadIsOneFailure) {
    Result r = runFiles({dir_ / "missing.scenario"});
    EXPECT_EQ(r.out,
              "not ok 1 - missing.scenario:0 scenario file: cannot be read: No such file or "
              "directory\n0 passed, 1 failed\n");
    EXPECT_EQ(r.exitCode, 1);
}

TEST_F(ScenarioRunTest, AnUnrunnableLineFailsOnceAndSkipsTheRestOfItsFile) {
    // Each line is put in a file after a successful start, so the failure comes from the line
    // itself. The reason is a part of the expected message, not all of it, which leaves room for
    // lists and paths around it.
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"jump", "unknown command \"jump\""},
        {"frames x", "frames: expected a number of frames, got \"x\""},
        {"press Nope", "unknown component type \"Nope\""},
        {"press /Panel/Off", "the Button is disabled"},
        {"press /Panel/Asleep", "object inactive"},
        {"press /Panel/Box/Inner", "object hidden: /Panel/Box is inactive"},
        {"press /Panel/Label", "no Button on /Panel/Label"},
        {"press /Panel/Gone", "no object at /Panel/Gone"},
        {"slide /Panel/Box/Inner 0.5", "object hidden: /Panel/Box is inactive"},
        {"call RunProbe Missing", "no component of /Probe has an operation \"Missing\""},
        {"call RunProbe Warn", "RunProbe.Warn takes a whole number"},
        {"call RunProbe Warn 1.5", "RunProbe.Warn takes a whole number, got 1.5"},
        {"call RunProbe Ring 2", "RunProbe.Ring takes no argument"},
        {"call RunProbe.labels[1] Ring", "RunProbe.labels[1] is empty"},
        {"set RunProbe numbers[5] 1",
         "RunProbe.numbers[5] is past the end: the list has 3 elements"},
        {"set RunProbe updates \"many\"", "RunProbe.updates: expected an integer"},
        {"set RunProbe nothing 1", "no component of /Probe has a field \"nothing\""},
        {"set /Panel enabled false", "enabled is a component's flag and /Panel names an object"},
        {"set RunProbe panel \"/Nowhere\"", "RunProbe.panel: no object at /Nowhere"},
        {"expect text RunProbe.labels[2] \"x\"",
         "RunProbe.labels[2] is past the end: the list has 2 elements"},
        {"expect text RunProbe.panel.x \"1\"", "RunProbe.panel is an object, not a component"},
        {"expect text /Probe \"x\"", "no Text on /Probe"},
        {"expect field RunProbe updates \"x\"",
         "RunProbe.updates holds an integer (1), which does not compare with a quoted text"},
        {"expect enabled /Panel", "/Panel names an object; the enabled flag is a component's"},
        {"ads fill banner-top yes", "expected an ad format (banner-left"},
        {"expect animator RunProbe Open true", "no Animator on /Probe"},
        {"expect played RunProbe clip", "no component of /Probe has a field \"clip\""},
        {"expect played RunProbe panel",
         "RunProbe.panel is not a clip field: it holds a reference to an object"},
        {"expect played-count RunProbe numbers[0] 1",
         "RunProbe.numbers[0] is not a clip field: it holds a list, each item an integer"},
        {"expect not-played RunProbe clips",
         "RunProbe.clips is a list of clips: name one, as clips[0]"},
        {"expect played RunProbe clips[0]",
         "RunProbe.clips[0] is past the end: the list has 0 elements"},
        {"expect played /Panel/Tap > Button enabled",
         "Button.enabled is not a clip field: it holds a boolean"},
        {"wait-until played RunProbe rings",
         "RunProbe.rings is not a clip field: it holds an integer"},
        {"start", "not available yet: the menu scene"},
        {"start Nowhere", "no scene \"Nowhere\" in"},
    };
    // Written once and run after every bad file. Its one passing test shows that giving up on a
    // file does not end the whole run.
    fs::path after = write("after.scenario", "start Probe no-ads\nexpect scene Probe\n");
    for (const auto& c : cases) {
        fs::path bad = write("bad.scenario", std::string("start Probe no-ads\n") + c.line +
                                                 "\nexpect scene Probe\nexpect quit\n");
        Result r = runFiles({bad, after});
        const std::string head = std::string("not ok 1 - bad.scenario:2 ") + c.line + ": ";
        // An assertion rather than an expectation: the substr below subtracts the length of this
        // head, which makes sense only if the report begins with it. A mismatch ends the test with
        // the remaining cases not run.
        ASSERT_TRUE(r.out.starts_with(head)) << c.line << "\n" << r.out;
        // Takes the rest of the first line. The head starts at position 0, so the position of the
        // line break minus the head's length is the length of the reason.
        const std::string reason = r.out.substr(head.size(), r.out.find('\n') - head.size());
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.line << " -> " << reason;
        EXPECT_TRUE(
            r.out.ends_with("\nok 2 - after.scenario:2 expect scene Probe\n1 passed, 1 failed\n"))
            << c.line << "\n"
            << r.out;
    }
}

TEST_F(ScenarioRunTest, BeforeTheStartOnlySetUpAndTheSaveAreThere) {
    Result r =
        run("prefs set Cash int 5\n"
            "prefs set Name text \"Bus driver\"\n"
            "expect prefs Cash 5\n"
            "expect prefs Name \"Bus driver\"\n"
            "expect prefs Gone absent\n"
            "expect log-count \"x\" 0\n"
            "frames 1\n"
            "expect prefs Cash 5\n");
    EXPECT_EQ(r.out,
              "ok 1 - a.scenario:3 expect prefs Cash 5\n"
              "ok 2 - a.scenario:4 expect prefs Name \"Bus driver\"\n"
              "ok 3 - a.scenario:5 expect prefs Gone absent\n"
              "ok 4 - a.scenario:6 expect log-count \"x\" 0\n"
              "not ok 5 - a.scenario:7 frames 1: the game is not running: start it first\n"
              "4 passed, 1 failed\n");
}

// A stored int 25 satisfies >=25 but not the quoted "25", because text and number are different
// kinds. An absent value does not count as 0 either, so "Other 0" fails with "absent". Each
// failure names the stored kind and value, and deleting the key makes the absent check pass.
TEST_F(ScenarioRunTest, SavedValuesCompareByKindAndSayWhatIsStored) {
    Result r =
        run("prefs set Cash int 25\n"
            "prefs set soundvolume float 0.3\n"
            "start Probe no-ads\n"
            "expect prefs Cash >=25\n"
            "expect prefs soundvolume 0.3\n"
            "expect prefs Cash 30\n"
            "expect prefs Cash \"25\"\n"
            "expect prefs Cash absent\n"
            "expect prefs Other 0\n"
            "prefs delete Cash\n"
            "expect prefs Cash absent\n");
    EXPECT_EQ(r.out,
              "ok 1 - a.scenario:4 expect prefs Cash >=25\n"
              "ok 2 - a.scenario:5 expect prefs soundvolume 0.3\n"
              "not ok 3 - a.scenario:6 expect prefs Cash 30: got int 25\n"
              "not ok 4 - a.scenario:7 expect prefs Cash \"25\": got int 25\n"
              "not ok 5 - a.scenario:8 expect prefs Cash absent: present: int 25\n"
              "not ok 6 - a.scenario:9 expect prefs Other 0: absent\n"
              "ok 7 - a.scenario:11 expect prefs Cash absent\n"
              "3 passed, 4 failed\n");
}

// The events sent are 1, 2, 1. An "expect events" list asks for that order but allows others in
// between: "event 1" twice passes across the "event 2", whereas "event 2" twice fails as no second
// one follows. Each check looks at the whole list again, so an earlier match uses nothing up.
// After the clear, the event sent in the restarted game is found as usual.
TEST_F(ScenarioRunTest, AnalyticsEventsAreCountedInOrderAndClearedAndSayWhatWasSent) {
    Result r =
        run("start Probe no-ads\n"
            "expect no-event \"event 1\"\n"
            "expect event \"event 1\"\n"
            "call RunProbe Send 1\n"
            "call RunProbe Send 2\n"
            "call RunProbe Send 1\n"
            "expect event \"event 2\"\n"
            "expect event-count \"event 1\" 2\n"
            "expect event-count \"event 2\" >1\n"
            "expect events \"event 1\" \"event 1\"\n"
            "expect events \"event 2\" \"event 1\"\n"
            "expect events \"event 2\" \"event 2\"\n"
            "expect events \"event 3\"\n"
            "expect no-event \"event 1\"\n"
            "expect event \"event 3\"\n"
            "events clear\n"
            "expect event-count \"event 1\" 0\n"
            "restart\n"
            "call RunProbe Send 3\n"
            "expect events \"event 3\"\n");
    EXPECT_EQ(r.out,
              "ok 1 - a.scenario:2 expect no-event \"event 1\"\n"
              "not ok 2 - a.scenario:3 expect event \"event 1\": no events were sent\n"
              "ok 3 - a.scenario:7 expect event \"event 2\"\n"
              "ok 4 - a.scenario:8 expect event-count \"event 1\" 2\n"
              "not ok 5 - a.scenario:9 expect event-count \"event 2\" >1: got 1\n"
              "ok 6 - a.scenario:10 expect events \"event 1\" \"event 1\"\n"
              "ok 7 - a.scenario:11 expect events \"event 2\" \"event 1\"\n"
              "not ok 8 - a.scenario:12 expect events \"event 2\" \"event 2\": no \"event 2\" "
              "after \"event 2\"; events were: \"event 1\", \"event 2\", \"event 1\"\n"
              "not ok 9 - a.scenario:13 expect events \"event 3\": no \"event 3\"; events were: "
              "\"event 1\", \"event 2\", \"event 1\"\n"
              "not ok 10 - a.scenario:14 expect no-event \"event 1\": sent 2 times\n"
              "not ok 11 - a.scenario:15 expect event \"event 3\": events were: \"event 1\", "
              "\"event 2\", \"event 1\"\n"
              "ok 12 - a.scenario:17 expect event-count \"event 1\" 0\n"
              "ok 13 - a.scenario:20 expect events \"event 3\"\n"
              "7 passed, 6 failed\n");
}

// The setup lines succeed even though the scene has nothing that shows ads, so the only tests are
// the expectations. Reading such a run gives "none", "nothing" or 0 rather than an unrunnable
// line, and the file goes on after each failed check.
TEST_F(ScenarioRunTest, TheAdNetworksAreSetUpAndReadInARunWithNoAdManager) {
    Result r =
        run("ads latency 0.5\n"
            "consent state required\n"
            "start Probe no-ads\n"
            "ads fill all no \"No fill\"\n"
            "ads open rewarded fail\n"
            "expect banner left none\n"
            "expect banner medium visible\n"
            "expect showing nothing\n"
            "expect showing rewarded\n"
            "wait-until showing interstitial within 0.1\n"
            "expect consent-shown 0\n"
            "expect consent-shown >0\n");
    EXPECT_EQ(r.out,
              "ok 1 - a.scenario:6 expect banner left none\n"
              "not ok 2 - a.scenario:7 expect banner medium visible: got none\n"
              "ok 3 - a.scenario:8 expect showing nothing\n"
              "not ok 4 - a.scenario:9 expect showing rewarded: showing nothing\n"
              "not ok 5 - a.scenario:10 wait-until showing interstitial within 0.1: not within "
              "0.1 s: showing nothing\n"
              "ok 6 - a.scenario:11 expect consent-shown 0\n"
              "not ok 7 - a.scenario:12 expect consent-shown >0: shown 0 times\n"
              "3 passed, 4 failed\n");
}

// Schedule comes before Freeze with no frame between them, so the whole second is still to run
// when time stops. The 5 s wait runs 300 frames, giving 301 updates with the first, yet no ring.
// After Thaw, 0.9 s is 54 frames and too few; another 0.2 s brings 66, past the 60 needed.
TEST_F(ScenarioRunTest, TheTimeScaleFreezesADelayedCall) {
    Result r =
        run("start Probe no-ads\n"
            "call RunProbe Schedule\n"
            "call RunProbe Freeze\n"
            "expect timescale 0\n"
            "wait 5\n"
            "expect field RunProbe rings 0\n"
            "expect field RunProbe updates 301\n"
            "call RunProbe Thaw\n"
            "wait 0.9\n"
            "expect field RunProbe rings 0\n"
            "wait 0.2\n"
            "expect field RunProbe rings 1\n"
            "expect log info \"ring 1\"\n");
    expectAllPassed(r, 6);
}

// The clock advances with the frames and by jumps: 30 hours after 12:01 on 1 January is 18:01 on
// the 2nd. Each jump is followed by a frame, because the probe copies the clock in its update.
// After the restart updates is 1 again, which shows a new probe, while the date set before is
// still there.
TEST_F(ScenarioRunTest, TheDeviceClockMovesWithFramesAndJumpsAndOutlivesARestart) {
    Result r =
        run("start Probe no-ads\n"
            "expect field RunProbe clockText \"2026-01-01T12:00:00\"\n"
            "wait 60\n"
            "expect field RunProbe clockText \"2026-01-01T12:01:00\"\n"
            "clock advance 30h\n"
            "frames 1\n"
            "expect field RunProbe clockText \"2026-01-02T18:01:00\"\n"
            "clock set 2026-12-23T08:00:00\n"
            "frames 1\n"
            "expect field RunProbe clockText \"2026-12-23T08:00:00\"\n"
            "restart\n"
            "expect field RunProbe updates 1\n"
            "expect field RunProbe clockText \"2026-12-23T08:00:00\"\n"
            // A frame longer than the runtime's cap moves the clock by the capped frame.
            "frame-time 1\n"
            "frames 3\n"
            "expect field RunProbe clockText \"2026-12-23T08:00:01\"\n");
    expectAllPassed(r, 7);
}

// A wait rounds up to whole frames: 0.25 s in frames of 0.1 s is 3, from 61 to 64. Zero frames and
// zero seconds run none. The condition is checked before each frame, so 64 passes at once, and
// >=70 stops after 6 of the 10 frames allowed. The last wait-until can no longer succeed and uses
// its full 3 frames, ending at 73.
TEST_F(ScenarioRunTest, WaitsRunWholeFramesAndWaitUntilChecksBeforeEach) {
    Result r =
        run("start Probe no-ads\n"
            "wait 1\n"
            "expect field RunProbe updates 61\n"
            "frame-time 0.1\n"
            "wait 0.25\n"
            "expect field RunProbe updates 64\n"
            "frames 0\n"
            "wait 0\n"
            "wait-until field RunProbe updates 64\n"
            "wait-until field RunProbe updates >=70 within 1\n"
            "expect field RunProbe updates 70\n"
            "wait-until field RunProbe updates 64 within 0.3\n"
            "expect field RunProbe updates 73\n");
    EXPECT_EQ(r.out,
              "ok 1 - a.scenario:3 expect field RunProbe updates 61\n"
              "ok 2 - a.scenario:6 expect field RunProbe updates 64\n"
              "ok 3 - a.scenario:9 wait-until field RunProbe updates 64\n"
              "ok 4 - a.scenario:10 wait-until field RunProbe updates >=70 within 1\n"
              "ok 5 - a.scenario:11 expect field RunProbe updates 70\n"
              "not ok 6 - a.scenario:12 wait-until field RunProbe updates 64 within 0.3: not "
              "within 0.3 s: got 73\n"
              "ok 7 - a.scenario:13 expect field RunProbe updates 73\n"
              "6 passed, 1 failed\n");
}

// The network is read from the probe and needs a frame after each change, whereas volume, links
// and quitting are read from the platform right after the call. The same link and quit checks
// stand before and after the request, so the earlier failures show that the later passes come from
// the call.
TEST_F(ScenarioRunTest, ThePlatformShowsWhatTheGameAskedOfIt) {
    Result r =
        run("start Probe no-ads\n"
            "expect field RunProbe network \"lan\"\n"
            "net none\n"
            "frames 1\n"
            "expect field RunProbe network \"none\"\n"
            "net carrier\n"
            "frames 1\n"
            "expect field RunProbe network \"carrier\"\n"
            "expect volume 1\n"
            "call RunProbe SetVolume 0.3\n"
            "expect volume 0.3\n"
            "call RunProbe SetVolume 7\n"
            "expect volume 1\n"
            "expect opened \"https://example.org/help\"\n"
            "call RunProbe OpenHelp\n"
            "expect opened \"https://example.org/help\"\n"
            "expect opened \"https://example.org/other\"\n"
            "expect quit\n"
            "call RunProbe Quit\n"
            "expect quit\n");
    EXPECT_EQ(r.out,
              "ok 1 - a.scenario:2 expect field RunProbe network \"lan\"\n"
              "ok 2 - a.scenario:5 expect field RunProbe network \"none\"\n"
              "ok 3 - a.scenario:8 expect field RunProbe network \"carrier\"\n"
              "ok 4 - a.scenario:9 expect volume 1\n"
              "ok 5 - a.scenario:11 expect volume 0.3\n"
              "ok 6 - a.scenario:13 expect volume 1\n"
              "not ok 7 - a.scenario:14 expect opened \"https://example.org/help\": no link was "
              "opened\n"
              "ok 8 - a.scenario:16 expect opened \"https://example.org/help\"\n"
              "not ok 9 - a.scenario:17 expect opened \"https://example.org/other\": opened "
              "\"https://example.org/help\"\n"
              "not ok 10 - a.scenario:18 expect quit: the game did not ask to quit\n"
              "ok 11 - a.scenario:20 expect quit\n"
              "8 passed, 3 failed\n");
}

// The press reaches Warn through the button's onClick entry, whose argument is 7. With no level
// given a line of any level matches; with the wrong one the message says at which level the text
// was found. Clearing empties the log, so the text logged before is no longer found.
TEST_F(ScenarioRunTest, LogExpectationsSayWhatTheLogHolds) {
    Result r =
        run("start Probe no-ads\n"
            "press /Panel/Tap\n"
            "expect log \"warned 7\"\n"
            "expect log warning \"warned 7\"\n"
            "expect log error \"warned 7\"\n"
            "expect log-prefix warning \"warned\"\n"
            "expect log-count \"warned 7\" 1\n"
            "call RunProbe Warn 8\n"
            "expect no-log \"warned 8\"\n"
            "log clear\n"
            "expect no-log \"warned 7\"\n"
            "expect log \"x\"\n");
    EXPECT_EQ(r.out,
              "ok 1 - a.scenario:3 expect log \"warned 7\"\n"
              "ok 2 - a.scenario:4 expect log warning \"warned 7\"\n"
              "not ok 3 - a.scenario:5 expect log error \"warned 7\": no error log line equal to "
              "\"warned 7\" (there is one at warning level); last 1 line: warning: warned 7\n"
              "ok 4 - a.scenario:6 expect log-prefix warning \"warned\"\n"
              "ok 5 - a.scenario:7 expect log-count \"warned 7\" 1\n"
              "not ok 6 - a.scenario:9 expect no-log \"warned 8\": logged: warning: warned 8\n"
              "ok 7 - a.scenario:11 expect no-log \"warned 7\"\n"
              "not ok 8 - a.scenario:12 expect log \"x\": no log line equal to \"x\"; the log is "
              "empty\n"
              "5 passed, 3 failed\n");
}

// A reference field can stand for the object or component it points to, and "> Text" picks a
// component from there. The check against 7.5 has a tolerance of 0.6, so the stored 7 passes. Once
// panel is set to /Panel/Box, the same target means another object, and after null it is missing.
// Changes made through labels[0] show at /Panel/Label, since both lead to one component.
TEST_F(ScenarioRunTest, TargetsReachObjectsThroughFields) {
    Result r =
        run("start Probe no-ads\n"
            "expect field RunProbe numbers[1] 2\n"
            "set RunProbe numbers[1] 7\n"
            "expect field RunProbe numbers[1] 7.5 0.6\n"
            "expect text RunProbe.labels[0] \"hello\"\n"
            "expect missing RunProbe.labels[1]\n"
            "expect present RunProbe.labels[1]\n"
            "expect text RunProbe.panel > Text \"hello\"\n"
            "expect hidden RunProbe.panel > Slider\n"
            "set RunProbe.labels[0] text \"bye\"\n"
            "expect text /Panel/Label \"bye\"\n"
            "set RunProbe panel \"/Panel/Box\"\n"
            "expect inactive RunProbe.panel\n"
            "expect field RunProbe panel \"/Panel/Box\"\n"
            "set RunProbe panel null\n"
            "expect missing RunProbe.panel\n"
            "expect field RunProbe panel null\n"
            "set RunProbe.labels[0] enabled false\n"
            "expect disabled /Panel/Label > Text\n"
            "expect field /Panel/Label > Text enabled false\n");
    // Asking for presence through an empty reference is an ordinary failure that says why, not a
    // line that stops the file: the remaining nine expectations still run and pass.
    EXPECT_NE(r.out.find("not ok 5 - a.scenario:7 expect present RunProbe.labels[1]: "
                         "RunProbe.labels[1] is empty\n"),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(r.out.ends_with("13 passed, 1 failed\n")) << r.out;
}

TEST_F(ScenarioRunTest, SoundExpectationsCountTheStartsOfTheFieldsClip) {
    // Radio leaves playOnAwake out and so starts its clip with the scene, Horn turns it off, and
    // Silent has no clip at all. The null in the probe's list gives an empty clip field.
    std::ofstream(dir_ / "scenes" / "Sounds.json") << R"({"objects": [
      { "name": "Horn",
        "components": [ { "type": "AudioSource", "clip": "Horn", "playOnAwake": false },
                        { "type": "RunProbe", "clips": ["MenuClick", null] } ] },
      { "name": "Radio", "components": [ { "type": "AudioSource", "clip": "MusicLoop" } ] },
      { "name": "Silent", "components": [ { "type": "AudioSource" } ] },
      { "name": "Tap",
        "components": [ { "type": "Button", "onClick": [ { "target": "/Horn", "call": "Play" } ] } ] }
    ]})";
    // Radio has one start from the beginning, Horn has none until the button is pressed twice. An
    // empty clip field fails for both played and not-played, because there is no clip to ask
    // about. Clearing sets the counts to zero without starting anything, so Radio shows 1 again
    // only once the restart has awakened it anew.
    Result r =
        run("start Sounds no-ads\n"
            "expect played /Radio clip\n"
            "expect not-played /Horn clip\n"
            "expect played /Horn clip\n"
            "press /Tap\n"
            "press /Tap\n"
            "expect played-count /Horn clip 2\n"
            "expect played-count /Horn > AudioSource clip >=3\n"
            "expect not-played /Horn clip\n"
            "call RunProbe PlayFirstClip\n"
            "expect played RunProbe clips[0]\n"
            "expect played-count RunProbe clips[0] 1\n"
            "expect played /Silent clip\n"
            "expect not-played RunProbe clips[1]\n"
            "sounds clear\n"
            "expect played /Radio clip\n"
            "expect played-count /Horn clip 0\n"
            "restart\n"
            "expect played-count /Radio clip 1\n"
            "expect not-played /Horn clip\n");
    EXPECT_EQ(r.out,
              "ok 1 - a.scenario:2 expect played /Radio clip\n"
              "ok 2 - a.scenario:3 expect not-played /Horn clip\n"
              "not ok 3 - a.scenario:4 expect played /Horn clip: \"Horn\" played 0 times; "
              "played: \"MusicLoop\" 1 time\n"
              "ok 4 - a.scenario:7 expect played-count /Horn clip 2\n"
              "not ok 5 - a.scenario:8 expect played-count /Horn > AudioSource clip >=3: \"Horn\" "
              "played 2 times\n"
              "not ok 6 - a.scenario:9 expect not-played /Horn clip: \"Horn\" played 2 times\n"
              "ok 7 - a.scenario:11 expect played RunProbe clips[0]\n"
              "ok 8 - a.scenario:12 expect played-count RunProbe clips[0] 1\n"
              "not ok 9 - a.scenario:13 expect played /Silent clip: AudioSource.clip holds no "
              "clip\n"
              "not ok 10 - a.scenario:14 expect not-played RunProbe clips[1]: RunProbe.clips[1] "
              "holds no clip\n"
              "not ok 11 - a.scenario:16 expect played /Radio clip: \"MusicLoop\" played 0 times; "
              "nothing was played\n"
              "ok 12 - a.scenario:17 expect played-count /Horn clip 0\n"
              "ok 13 - a.scenario:19 expect played-count /Radio clip 1\n"
              "ok 14 - a.scenario:20 expect not-played /Horn clip\n"
              "8 passed, 6 failed\n");
}

TEST_F(ScenarioRunTest, ASoundSummaryNamesEachClipOnceInTheOrderFirstPlayed) {
    // Mute's source never plays by itself, but its clip is also played from Box. That shows
    // whether plays are counted by clip or by source.
    std::ofstream(dir_ / "scenes" / "Many.json") << R"({"objects": [
      { "name": "Box",
        "components": [ { "type": "AudioSource", "playOnAwake": false },
                        { "type": "RunProbe", "clips": ["Horn"] } ] },
      { "name": "Mute", "components": [ { "type": "AudioSource", "clip": "DoorOpen",
                                          "playOnAwake": false } ] }
    ]})";
    std::string text = "start Many no-ads\n";
    // Eight plays of seven different clips, with Horn twice. The summary names five clips at most
    // here, so two are left over for its closing words.
    for (const char* clip : {"Horn", "MenuClick", "Horn", "CoinPickup", "ParkPoint", "DoorOpen",
                             "TimerWarning", "IndicatorTick"})
        text +=
            std::string("set RunProbe clips[0] \"") + clip + "\"\ncall RunProbe PlayFirstClip\n";
    Result r = run(text + "expect played /Mute clip\nexpect played /Box > AudioSource clip\n");
    EXPECT_NE(r.out.find("expect played /Mute clip\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("not ok 2 - a.scenario:19 expect played /Box > AudioSource clip: "
                         "AudioSource.clip holds no clip\n"),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(r.out.ends_with("1 passed, 1 failed\n")) << r.out;

    // LevelComplete was not among the clips played, so the message has to list what was. The order
    // is that of the first play, with Horn's two plays joined in one entry, and the two clips
    // beyond the fifth appear as a number.
    Result missing = run(text +
                         "set /Mute > AudioSource clip \"LevelComplete\"\n"
                         "expect played /Mute clip\n");
    EXPECT_NE(missing.out.find(": \"LevelComplete\" played 0 times; played: \"Horn\" 2 times, "
                               "\"MenuClick\" 1 time, \"CoinPickup\" 1 time, \"ParkPoint\" 1 "
                               "time, \"DoorOpen\" 1 time and 2 other clips\n"),
              std::string::npos)
        << missing.out;
}

TEST_F(ScenarioRunTest, AnimatorExpectationsReadBoolParametersOnly) {
    // Door has one parameter of each kind and Blank has an Animator with none, so each kind of
    // refusal has its own message. Plain has no Animator at all.
    std::ofstream(dir_ / "scenes" / "Doors.json") << R"({"objects": [
      { "name": "Door",
        "components": [ { "type": "Animator",
                          "parameters": { "Open": true, "Speed": { "float": 0.5 },
                                          "Gear": { "int": 2 }, "Boarding": "trigger" } },
                        { "type": "RunProbe" } ] },
      { "name": "Blank", "components": [ { "type": "Animator" } ] },
      { "name": "Plain" }
    ]})";
    Result r =
        run("start Doors no-ads\n"
            "expect animator /Door Open true\n"
            "expect animator /Door Open false\n"
            "expect animator RunProbe Open true\n"
            "expect animator /Door Missing true\n"
            "expect animator /Door Speed true\n"
            "expect animator /Door Gear false\n"
            "expect animator /Door Boarding true\n"
            "expect animator /Blank Open true\n"
            "call RunProbe CloseDoor\n"
            "expect animator /Door \"Open\" false\n"
            "wait-until animator /Door Open true within 0.1\n"
            "expect no-log \"Parameter 'Missing' does not exist.\"\n"
            "expect animator /Plain Open true\n"
            "expect scene Doors\n");
    EXPECT_EQ(r.out,
              "ok 1 - a.scenario:2 expect animator /Door Open true\n"
              "not ok 2 - a.scenario:3 expect animator /Door Open false: got true\n"
              "ok 3 - a.scenario:4 expect animator RunProbe Open true\n"
              "not ok 4 - a.scenario:5 expect animator /Door Missing true: no parameter 'Missing' "
              "on the Animator of /Door (its parameters: Boarding, Gear, Open, Speed)\n"
              "not ok 5 - a.scenario:6 expect animator /Door Speed true: parameter 'Speed' is a "
              "float (0.5), not a bool\n"
              "not ok 6 - a.scenario:7 expect animator /Door Gear false: parameter 'Gear' is an "
              "integer (2), not a bool\n"
              "not ok 7 - a.scenario:8 expect animator /Door Boarding true: parameter 'Boarding' "
              "is a trigger (not set), not a bool\n"
              "not ok 8 - a.scenario:9 expect animator /Blank Open true: no parameter 'Open' on "
              "the Animator of /Blank (it declares no parameters)\n"
              "ok 9 - a.scenario:11 expect animator /Door \"Open\" false\n"
              "not ok 10 - a.scenario:12 wait-until animator /Door Open true within 0.1: not "
              "within 0.1 s: got false\n"
              "ok 11 - a.scenario:13 expect no-log \"Parameter 'Missing' does not exist.\"\n"
              "not ok 12 - a.scenario:14 expect animator /Plain Open true: no Animator on "
              "/Plain\n"
              "4 passed, 8 failed\n");
}

TEST_F(ScenarioRunTest, TouchesAndMouseMovesLastOneFrameAndButtonsAreHeld) {
    // Input given between frames waits for the next one, so the first two checks still see empty
    // text. The two axis commands add up to 4 and -4 within that frame. One frame later touches,
    // movement and scroll are gone, while button 2 stays held until its "up". A touch with no
    // delta given shows "+0,0".
    Result r =
        run("start Probe no-ads\n"
            "touch 0 began 10 20 1 2\n"
            "touch 3 moved 5 6\n"
            "mouse axis 3 -4\n"
            "mouse axis 1 0\n"
            "mouse scroll 2\n"
            "mouse key 2 down\n"
            "expect field RunProbe touches \"\"\n"
            "expect field RunProbe buttons \"\"\n"
            "frames 1\n"
            "expect field RunProbe touches \"0 began 10,20 +1,2; 3 moved 5,6 +0,0\"\n"
            "expect field RunProbe mouseX 4\n"
            "expect field RunProbe mouseY -4\n"
            "expect field RunProbe scroll 2\n"
            "expect field RunProbe buttons \"2\"\n"
            "frames 1\n"
            "expect field RunProbe touches \"\"\n"
            "expect field RunProbe mouseX 0\n"
            "expect field RunProbe scroll 0\n"
            "expect field RunProbe buttons \"2\"\n"
            "mouse key 0 down\n"
            "mouse key 2 up\n"
            "touch 1 ended 7 8\n"
            "frames 1\n"
            "expect field RunProbe buttons \"0\"\n"
            "expect field RunProbe touches \"1 ended 7,8 +0,0\"\n");
    expectAllPassed(r, 13);
}

TEST_F(ScenarioRunTest, InputNeedsARunningGame) {
    for (const char* line :
         {"touch 0 began 1 2", "mouse axis 1 1", "mouse scroll 1", "mouse key 0 down"}) {
        Result r = run(std::string(line) + "\nstart Probe no-ads\nexpect scene Probe\n");
        EXPECT_EQ(r.out, std::string("not ok 1 - a.scenario:1 ") + line +
                             ": the game is not running: start it first\n0 passed, 1 failed\n");
    }
}

// A gameplay controller whose first bus drives on a flat ground; the second has no controller
// and a body of its own below it.
constexpr const char* kBusScene = R"({"objects": [
  { "name": "Game",
    "components": [ { "type": "MainGameController",
                      "PlayerCar": ["/Red", "/Blue"] } ] },
  { "name": "Ground", "position": [0, -0.5, 0],
    "components": [ { "type": "BoxCollider", "size": [400, 1, 400] } ] },
  { "name": "Red", "position": [0, 1.6, 0],
    "components": [ { "type": "Rigidbody", "mass": 3000, "centerOfMass": [0, -0.6, 0] },
                    { "type": "BoxCollider", "size": [2.4, 2, 9], "center": [0, 0.6, 0] },
                    { "type": "CarController", "axleCenter": [0, -0.6, 0], "wheelBase": 5.5 } ] },
  { "name": "Blue", "position": [20, 1, 0],
    "components": [ { "type": "Rigidbody", "useGravity": false } ],
    "children": [ { "name": "Roof", "position": [0, 2, 0],
                    "components": [ { "type": "Rigidbody", "useGravity": false } ] } ] },
  { "name": "Depot", "position": [40, 1.6, 30], "rotation": [0, 90, 0] },
  { "name": "Yard", "position": [-30, 5, 0], "rotation": [0, 180, 0] }
]})";

// The ground's top is at y 0, since its box is 1 high and centred at -0.5. Choosing vehicle 0
// makes Red the bus, and Blue is gone once the scene runs.
TEST_F(ScenarioRunTest, TheBusDrivesOnHeldInputAndTeleportsToRest) {
    std::ofstream(dir_ / "scenes" / "Buses.json") << kBusScene;
    // A drive command sets the controls at once, with brake 0 when no third number is given, and
    // they hold over the next 2 s without being repeated. The teleport sets the velocities to 0
    // before any frame runs. The following second is spent with the brake on, and the bus may end
    // up to 0.3 from the depot, as physics goes on acting on it.
    Result r =
        run("prefs set SelectedVehicle int 0\n"
            "start Buses no-ads\n"
            "expect present bus\n"
            "expect missing /Blue\n"
            "wait 1\n"
            "bus drive 1 0.5\n"
            "expect field bus > CarController throttle 1\n"
            "expect field bus > CarController steer 0.5\n"
            "expect field bus > CarController brake 0\n"
            "wait 2\n"
            "expect field bus > CarController throttle 1\n"
            "expect position bus >0.1 >1 >2\n"
            "expect field bus > Rigidbody velocity[2] >1\n"
            "bus teleport /Depot\n"
            "expect position bus 40 1.6 30\n"
            "expect field bus > Rigidbody velocity[0] 0\n"
            "expect field bus > Rigidbody velocity[2] 0\n"
            "expect field bus > Rigidbody angularVelocity[1] 0\n"
            "bus drive 0 0 1\n"
            "expect field bus > CarController brake 1\n"
            "wait 1\n"
            "expect near bus /Depot 0.3\n"
            "expect field bus > CarController throttle 0\n");
    expectAllPassed(r, 15);
}

// Choosing vehicle 1 makes Blue the bus. Its bodies have gravity off, so nothing but the speeds
// set here moves them.
TEST_F(ScenarioRunTest, ATeleportedBodyStaysWhereItWasPut) {
    std::ofstream(dir_ / "scenes" / "Buses.json") << kBusScene;
    // A bus with no car controller is still placed and stopped, with every body below it.
    Result r =
        run("prefs set SelectedVehicle int 1\n"
            "start Buses no-ads\n"
            "set bus > Rigidbody velocity[0] 5\n"
            "set /Blue/Roof > Rigidbody angularVelocity[1] 90\n"
            "frames 2\n"
            "expect field bus > Rigidbody velocity[0] 5\n"
            "bus teleport /Yard\n"
            "expect field bus > Rigidbody velocity[0] 0\n"
            "expect field /Blue/Roof > Rigidbody angularVelocity[1] 0\n"
            "frames 5\n"
            "expect position bus -30 5 0 0.001\n"
            "expect field bus > Rigidbody velocity[0] 0\n"
            "bus drive 1 0\n");
    // Test 1 proves that the speed was really there after two frames, so the zeros in tests 2 and
    // 3 come from the teleport, which also stops the body on Roof. Five frames later the bus is
    // still within 0.001 of the yard. Driving needs a CarController, so that line alone fails.
    EXPECT_EQ(r.out,
              "ok 1 - a.scenario:6 expect field bus > Rigidbody velocity[0] 5\n"
              "ok 2 - a.scenario:8 expect field bus > Rigidbody velocity[0] 0\n"
              "ok 3 - a.scenario:9 expect field /Blue/Roof > Rigidbody angularVelocity[1] 0\n"
              "ok 4 - a.scenario:11 expect position bus -30 5 0 0.001\n"
              "ok 5 - a.scenario:12 expect field bus > Rigidbody velocity[0] 0\n"
              "not ok 6 - a.scenario:13 bus drive 1 0: bus: no CarController on or below /Blue\n"
              "5 passed, 1 failed\n");
}

TEST_F(ScenarioRunTest, BusCommandsNeedABus) {
    std::ofstream(dir_ / "scenes" / "Buses.json") << kBusScene;
    // The setup may have several lines, and the bus is looked up from the saved choice when the
    // command runs. In the case that starts with vehicle 1 and then saves 0, entry 0 is the bus
    // that was left out at the start, so its reference is empty. Entry 5 is past the end of a list
    // of two.
    const struct {
        const char* setUp;
        const char* line;
        const char* reason;
    } cases[] = {
        {"start Probe no-ads", "bus drive 1 0", "bus: no MainGameController in the loaded scenes"},
        {"start Probe no-ads", "bus teleport /Panel",
         "bus: no MainGameController in the loaded scenes"},
        {"start Buses no-ads", "bus teleport /Nowhere", "no object at /Nowhere"},
        {"prefs set SelectedVehicle int 5\nstart Buses no-ads", "bus drive 0 0",
         "MainGameController.PlayerCar[5] is past the end: the list has 2 elements"},
        {"prefs set SelectedVehicle int 1\nstart Buses no-ads\nprefs set SelectedVehicle int 0",
         "bus teleport /Depot", "MainGameController.PlayerCar[0] is empty"},
        {"prefs set SelectedVehicle int 0", "bus drive 0 0",
         "the game is not running: start it first"},
    };
    // Here "bus" is the target of an expectation, not of a command. With no controller in the
    // scene it counts as missing, so the first check passes and the second is an ordinary failure
    // with the reason.
    Result none = run("start Probe no-ads\nexpect missing bus\nexpect present bus\n");
    EXPECT_EQ(none.out,
              "ok 1 - a.scenario:2 expect missing bus\n"
              "not ok 2 - a.scenario:3 expect present bus: bus: no MainGameController in the "
              "loaded scenes\n"
              "1 passed, 1 failed\n");
    // The scene check after the command must not run, which leaves exactly one failure and no pass
    // in the totals.
    for (const auto& c : cases) {
        Result r = run(std::string(c.setUp) + "\n" + c.line + "\nexpect scene Buses\n");
        // Looks for the command followed by ": " instead of building the start of the line, since
        // its line number depends on how long the setup is. The assertion comes before substr,
        // which would throw if the position were npos.
        const size_t at = r.out.find(std::string(c.line) + ": ");
        ASSERT_NE(at, std::string::npos) << c.line << "\n" << r.out;
        const std::string reason = r.out.substr(at, r.out.find('\n', at) - at);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.line << " -> " << reason;
        EXPECT_TRUE(r.out.ends_with("0 passed, 1 failed\n")) << r.out;
    }
}

// The first file has a command but no expectation, so the only test is number 1 in the second
// file. Without a data directory each file begins with an empty save and Cash is absent there;
// with a shared one the value written by the first file is found by the second.
TEST_F(ScenarioRunTest, FilesShareTheSaveOnlyWithADataDirectory) {
    fs::path a = write("a.scenario", "prefs set Cash int 9\n");
    fs::path b = write("b.scenario", "expect prefs Cash 9\n");
    Result apart = runFiles({a, b});
    EXPECT_EQ(apart.out,
              "not ok 1 - b.scenario:1 expect prefs Cash 9: absent\n0 passed, 1 failed\n");

    ScenarioOptions shared;
    shared.dataDir = dir_ / "data";
    Result together = runFiles({a, b}, shared);
    EXPECT_EQ(together.out, "ok 1 - b.scenario:1 expect prefs Cash 9\n1 passed, 0 failed\n");
    // Shows that the value passed through a file in the given directory and was not merely kept in
    // memory between the files.
    EXPECT_TRUE(fs::exists(dir_ / "data" / kPrefsFileName));
}

// Reads the file after runFiles has returned, so the line must have been written out by then. It
// looks for the level and text followed by a line break and leaves open what else the log holds.
TEST_F(ScenarioRunTest, TheLogAlsoGoesToTheDataDirectory) {
    ScenarioOptions options;
    options.dataDir = dir_ / "data";
    runFiles({write("a.scenario", "start Probe no-ads\ncall RunProbe Warn 3\n")}, options);
    std::ifstream file(dir_ / "data" / kLogFileName);
    // The extra parentheses around the first iterator are needed: without them C++ reads this line
    // as the declaration of a function named text.
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("warning: warned 3\n"), std::string::npos) << text;
}

TEST_F(ScenarioRunTest, TheAnalyticsJournalGoesToTheDataDirectoryAtTheDeviceTime) {
    ScenarioOptions options;
    options.dataDir = dir_ / "data";
    // No frame runs between the clock jump and the second call, so the 14:00:00 in the journal
    // must come from the device clock at the moment of sending: 12:00:00 plus 2 hours. A time kept
    // since the last frame would still be noon.
    runFiles({write("a.scenario",
                    "start Probe no-ads\ncall RunProbe Send 3\nclock advance 2h\n"
                    "call RunProbe Send 4\n")},
             options);
    std::ifstream file(dir_ / "data" / "analytics.jsonl");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Compares the whole file, so the order of the entries, the field names and the single line
    // for each event are all fixed here.
    EXPECT_EQ(text,
              "{\"time\":\"2026-01-01T12:00:00\",\"name\":\"event 3\"}\n"
              "{\"time\":\"2026-01-01T14:00:00\",\"name\":\"event 4\"}\n");
}

// Each command is echoed before its own output, and log lines follow the command that caused them,
// indented by two more spaces. The extra lines start with "#", which keeps them apart from the
// results. "warned 7" stays in the output although the log is cleared right after, since it was
// printed as it was logged.
TEST_F(ScenarioRunTest, VerboseEchoesCommandsAndTheLogInOrder) {
    ScenarioOptions verbose;
    verbose.verbose = true;
    Result r = runFiles({write("a.scenario",
                               "start Probe no-ads\n"
                               "press /Panel/Tap\n"
                               "log clear\n"
                               "call RunProbe Warn 2\n"
                               "expect log \"warned 2\"\n")},
                        verbose);
    EXPECT_EQ(r.out,
              "# a.scenario:1 start Probe no-ads\n"
              "# a.scenario:2 press /Panel/Tap\n"
              "#   warning: warned 7\n"
              "# a.scenario:3 log clear\n"
              "# a.scenario:4 call RunProbe Warn 2\n"
              "#   warning: warned 2\n"
              "# a.scenario:5 expect log \"warned 2\"\n"
              "ok 1 - a.scenario:5 expect log \"warned 2\"\n"
              "1 passed, 0 failed\n");
}

// Two checks are needed: one before the second file starts its game and one after, as old lines
// could come back at either point. Verbose output also shows that the first file's warning is
// printed once, under its own command, and not repeated for the second file.
TEST_F(ScenarioRunTest, AFileSeesNoLogLinesOfTheFileBefore) {
    ScenarioOptions verbose;
    verbose.verbose = true;
    fs::path a = write("a.scenario", "start Probe no-ads\ncall RunProbe Warn 1\n");
    fs::path b =
        write("b.scenario",
              "expect no-log \"warned 1\"\nstart Probe no-ads\nexpect no-log \"warned 1\"\n");
    Result r = runFiles({a, b}, verbose);
    EXPECT_EQ(r.out,
              "# a.scenario:1 start Probe no-ads\n"
              "# a.scenario:2 call RunProbe Warn 1\n"
              "#   warning: warned 1\n"
              "# b.scenario:1 expect no-log \"warned 1\"\n"
              "ok 1 - b.scenario:1 expect no-log \"warned 1\"\n"
              "# b.scenario:2 start Probe no-ads\n"
              "# b.scenario:3 expect no-log \"warned 1\"\n"
              "ok 2 - b.scenario:3 expect no-log \"warned 1\"\n"
              "2 passed, 0 failed\n");
}

// The command line as CTest runs it: the real program, a scene beside the scenario, the global
// --data-dir after the subcommand.
TEST_F(ScenarioRunTest, TheProgramRunsAScenarioFile) {
    // Goes into the scenes folder next to the scenario, because the program is given no scene path
    // and has to find it from the scenario's place.
    std::ofstream(dir_ / "scenes" / "Label.json")
        << R"({"objects": [{"name": "Label", "components": [{"type": "Text", "text": "hi"}]}]})";
    fs::path file = write("cli.scenario",
                          "prefs set Cash int 3\n"
                          "start Label no-ads\n"
                          "expect text Text \"hi\"\n");
    const fs::path output = dir_ / "output.txt";
    // OFFROAD_BINARY is a macro that must hold the path of the built program when this test is
    // compiled. Error output is sent to the same file as the report, so a program that complains
    // fails the comparison below with its message shown.
    const std::string command = std::string(OFFROAD_BINARY) + " scenario " + file.string() +
                                " --verbose --data-dir " + (dir_ / "data").string() + " > " +
                                output.string() + " 2>&1";
    // Waits for the program to end, so the output file is complete when it is read. The value is a
    // wait status, not the exit code; WEXITSTATUS takes the code out of it.
    const int status = std::system(command.c_str());
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(WEXITSTATUS(status), 0) << text.str();
    // The program prints full paths, so its output goes through the same strip as the reports made
    // in the test process.
    EXPECT_EQ(strip(text.str()),
              "# cli.scenario:1 prefs set Cash int 3\n"
              "# cli.scenario:2 start Label no-ads\n"
              "# cli.scenario:3 expect text Text \"hi\"\n"
              "ok 1 - cli.scenario:3 expect text Text \"hi\"\n"
              "1 passed, 0 failed\n");
    // The save file appears in the named directory only if the option was understood in its place
    // after the subcommand.
    EXPECT_TRUE(fs::exists(dir_ / "data" / kPrefsFileName));
}

}  // namespace
}  // namespace app
