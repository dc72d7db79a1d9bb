/*
 * Runs small scenario texts against a probe component and gives tests the exit code, report and
 * error text to check. The fixture's constructor registers the types and writes the probe scene
 * into a temporary folder; a test's text then goes through write to runFiles, which calls the
 * runner and cuts the folder out of the report. Scenario lines reach the probe by the names that
 * describe registers, and they read values its update copied on the last frame. A change made
 * between frames therefore shows in those fields after another frame has run.
 */
#pragma once

// Small scenario texts run from a temporary folder through the runner, as the command does, over
// a probe scene whose behaviour shows what the platform and the input give it.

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
#include "support/temp_dir.h"

namespace app::test {

namespace fs = std::filesystem;

// A behaviour that shows in its fields what the platform and the input give it, and offers the
// calls a test needs: a delayed call, the time scale, links, quitting, the volume, the log, a
// one-shot sound and an animator flag.
class RunProbe final : public engine::Component {
  public:
    int updates = 0;
    int rings = 0;
    std::string clockText;
    std::string network;
    std::vector<int> numbers{1, 2, 3};
    // The probe scene fills this reference and labels from paths; the null in its label list gives
    // labels[1] as an empty reference.
    engine::Ref<engine::GameObject> panel;
    std::vector<engine::Ref<engine::Text>> labels;
    std::vector<engine::ClipRef> clips;
    std::string touches;  // "0 began 10,20 +1,2; 3 moved ..."
    float mouseX = 0;
    float mouseY = 0;
    float scroll = 0;
    std::string buttons;  // the held mouse buttons, "02"

    // Copies the platform state into plain fields once a frame. Scenario lines compare these
    // copies, so they see the state as of the last update, not the present one.
    void update() override {
        ++updates;
        clockText = engine::formatLocalTime(runtime().deviceClock().now());
        network = std::string(engine::reachabilityName(runtime().reachability()));
        readInput(runtime().input());
    }
    void readInput(const engine::Input& input) {
        // The text is built by appending, so it has to start empty or the touches of earlier
        // frames would pile up.
        touches.clear();
        for (const engine::Touch& t : input.touches())
            touches += (touches.empty() ? "" : "; ") + std::to_string(t.fingerId) + " " +
                       std::string(engine::touchPhaseName(t.phase)) + " " + pair(t.position, "") +
                       " " + pair(t.deltaPosition, "+");
        mouseX = input.axis(engine::kMouseXAxis);
        mouseY = input.axis(engine::kMouseYAxis);
        scroll = input.axis(engine::kMouseScrollAxis);
        buttons.clear();
        for (int b = 0; b < engine::kMouseButtonCount; ++b)
            if (input.mouseButton(b)) buttons += std::to_string(b);
    }
    // Casts drop the fraction towards zero, and the sign goes before x alone: (1.9, 2) with "+"
    // gives "+1,2", and a negative x gives "+-3,4".
    static std::string pair(engine::Vec2 v, const char* sign) {
        return sign + std::to_string(int(v.x)) + "," + std::to_string(int(v.y));
    }
    // Names the method as a string, so renaming Ring means changing this text too; the compiler
    // does not catch a mismatch.
    void Schedule() { invoke("Ring", 1.0f); }
    // Counts before it logs, so the first call writes "ring 1".
    void Ring() { engine::log().info("ring " + std::to_string(++rings)); }
    void Freeze() { engine::Time::setTimeScale(0); }
    void Thaw() { engine::Time::setTimeScale(1); }
    void OpenHelp() { runtime().application().openUrl("https://example.org/help"); }
    void Quit() { runtime().quit(); }
    void SetVolume(float volume) { runtime().listener().setVolume(volume); }
    void Warn(int n) { engine::log().warning("warned " + std::to_string(n)); }
    void Send(int n) { kits::analytics::logEvent("event " + std::to_string(n)); }
    void PlayFirstClip() {
        // Needs an AudioSource on the same object and at least one entry in clips, which the probe
        // scene leaves empty.
        gameObject().getComponent<engine::AudioSource>()->playOneShot(clips[0]);
    }
    // Needs an Animator on the same object.
    void CloseDoor() { gameObject().getComponent<engine::Animator>()->setBool("Open", false); }
};

// Ties each member to the name scenario texts and scene files use for it. A new field or operation
// has to be added here before a scenario can name it. It is inline because several test sources
// may include the header.
inline void describe(engine::Type<RunProbe>& t) {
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

// Objects in several states for target tests: a working button that calls Warn with 7, a disabled
// one, one on an inactive object, and Inner, which is active itself but hidden by its inactive
// parent Box.
inline constexpr const char* kProbeScene = R"({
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
    // Holds -1 until the runner has returned its own code.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The count is that of reported lines such as expect and wait-until; commands that merely succeed,
// such as start or frames, add nothing to it. The whole report is printed when a check fails.
inline void expectAllPassed(const Result& r, int count) {
    EXPECT_EQ(r.out.find("not ok"), std::string::npos) << r.out;
    EXPECT_TRUE(r.out.ends_with(std::to_string(count) + " passed, 0 failed\n")) << r.out;
}

class ScenarioRunTest : public ::testing::Test {
  protected:
    ScenarioRunTest() {
        // googletest builds a new fixture for each test, so both registrations are repeated within
        // one process.
        engine::registerBuiltinTypes();
        engine::registerType<RunProbe>("RunProbe");
        fs::create_directories(dir_ / "scenes");
        // The temporary stream closes at the end of the statement, so the scene is on disk before
        // a runner opens it.
        std::ofstream(dir_ / "scenes" / "Probe.json") << kProbeScene;
    }

    // Replaces a file of the same name, which lets a test run several texts in turn.
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }

    // The report with the folder left out of file names.
    Result runFiles(const std::vector<fs::path>& files, const ScenarioOptions& options = {}) {
        std::ostringstream out, err;
        Result result;
        result.exitCode = runScenarios(files, options, out, err);
        result.out = strip(out.str());
        result.err = err.str();
        return result;
    }
    Result run(const std::string& text) { return runFiles({write("a.scenario", text)}); }

    std::string strip(std::string text) const {
        const std::string prefix = dir_.string() + "/";
        // Removes the prefix wherever it occurs, so "<folder>/a.scenario:3" becomes "a.scenario:3"
        // and expected reports need not know the folder.
        for (size_t at; (at = text.find(prefix)) != std::string::npos;)
            text.erase(at, prefix.size());
        return text;
    }

    // Has to stay declared before dir_, which is initialised from it; members are built in the
    // order of declaration.
    support::TempDir temp_{"scenario"};
    const std::filesystem::path dir_ = temp_.path();
};

}  // namespace app::test
