// What a scenario acts on and looks at: the platform, the log, targets through fields, sounds,
// the animator, touches and the mouse, and the bus.

#include "scenario_run_fixture.h"

namespace app::test {
namespace {

// An expectation that fails is reported and the scenario goes on. A network change is looked for
// in the probe's field after the next frame, which is why a frames 1 follows each net line.
// SetVolume 7 reads back as volume 1, so the value is limited, and expect opened and expect quit
// are tried both before and after the call that satisfies them.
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

// Pressing /Panel/Tap logs one warning, warned 7. expect log needs the whole text to match and
// log-prefix only its start; with a level given, the same text at another level does not count,
// and the failure says where it was found. After log clear, warned 7 is gone and the last failure
// reports an empty log.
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

// Fields that hold objects work as targets, so a change made through RunProbe.labels[0] is read
// back at /Panel/Label. The second number in the numbers[1] check is a tolerance: the field holds
// 7, which differs from 7.5 by 0.5 and lies within 0.6. An empty or null reference counts as
// missing, and setting panel to a path or to null redirects later targets that go through it.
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
    EXPECT_NE(r.out.find("not ok 5 - a.scenario:7 expect present RunProbe.labels[1]: "
                         "RunProbe.labels[1] is empty\n"),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(r.out.ends_with("13 passed, 1 failed\n")) << r.out;
}

// Counts follow the clip a field holds: Radio's clip starts when the scene loads and counts 1,
// drops to 0 after sounds clear, and counts 1 again after restart. A field without a clip fails
// both played and not-played, so an empty slot cannot pass as silence.
TEST_F(ScenarioRunTest, SoundExpectationsCountTheStartsOfTheFieldsClip) {
    // Radio leaves out playOnAwake and starts by itself, while Horn turns it off and plays when
    // /Tap is pressed, twice in the script, hence the count of 2 and the failure of >=3. The null
    // in clips gives the probe an empty slot to test.
    std::ofstream(dir_ / "scenes" / "Sounds.json") << R"({"objects": [
      { "name": "Horn",
        "components": [ { "type": "AudioSource", "clip": "Horn", "playOnAwake": false },
                        { "type": "RunProbe", "clips": ["MenuClick", null] } ] },
      { "name": "Radio", "components": [ { "type": "AudioSource", "clip": "MusicLoop" } ] },
      { "name": "Silent", "components": [ { "type": "AudioSource" } ] },
      { "name": "Tap",
        "components": [ { "type": "Button", "onClick": [ { "target": "/Horn", "call": "Play" } ] } ] }
    ]})";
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

// The failure message names five of the seven clips and folds the rest into a number. Eight plays
// give Horn 2 times, in its first place, then MenuClick, CoinPickup, ParkPoint and DoorOpen once
// each, while TimerWarning and IndicatorTick become 2 other clips.
TEST_F(ScenarioRunTest, ASoundSummaryNamesEachClipOnceInTheOrderFirstPlayed) {
    std::ofstream(dir_ / "scenes" / "Many.json") << R"({"objects": [
      { "name": "Box",
        "components": [ { "type": "AudioSource", "playOnAwake": false },
                        { "type": "RunProbe", "clips": ["Horn"] } ] },
      { "name": "Mute", "components": [ { "type": "AudioSource", "clip": "DoorOpen",
                                          "playOnAwake": false } ] }
    ]})";
    std::string text = "start Many no-ads\n";
    for (const char* clip : {"Horn", "MenuClick", "Horn", "CoinPickup", "ParkPoint", "DoorOpen",
                             "TimerWarning", "IndicatorTick"})
        text +=
            std::string("set RunProbe clips[0] \"") + clip + "\"\ncall RunProbe PlayFirstClip\n";
    // Nothing in the script starts the source on /Mute, yet its expectation passes, because
    // DoorOpen was played through the probe and plays are counted by clip, not by source.
    Result r = run(text + "expect played /Mute clip\nexpect played /Box > AudioSource clip\n");
    EXPECT_NE(r.out.find("expect played /Mute clip\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("not ok 2 - a.scenario:19 expect played /Box > AudioSource clip: "
                         "AudioSource.clip holds no clip\n"),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(r.out.ends_with("1 passed, 1 failed\n")) << r.out;

    Result missing = run(text +
                         "set /Mute > AudioSource clip \"LevelComplete\"\n"
                         "expect played /Mute clip\n");
    EXPECT_NE(missing.out.find(": \"LevelComplete\" played 0 times; played: \"Horn\" 2 times, "
                               "\"MenuClick\" 1 time, \"CoinPickup\" 1 time, \"ParkPoint\" 1 "
                               "time, \"DoorOpen\" 1 time and 2 other clips\n"),
              std::string::npos)
        << missing.out;
}

// Only bool parameters can be compared. Asking for a float, integer or trigger fails with its type
// and value, and an unknown name fails with the declared names in alphabetical order, not in scene
// order. The no-log line shows that asking for Missing leaves no such message in the log.
TEST_F(ScenarioRunTest, AnimatorExpectationsReadBoolParametersOnly) {
    std::ofstream(dir_ / "scenes" / "Doors.json") << R"({"objects": [
      { "name": "Door",
        "components": [ { "type": "Animator",
                          "parameters": { "Open": true, "Speed": { "float": 0.5 },
                                          "Gear": { "int": 2 }, "Boarding": "trigger" } },
                        { "type": "RunProbe" } ] },
      { "name": "Blank", "components": [ { "type": "Animator" } ] },
      { "name": "Plain" }
    ]})";
    // An Animator on the object is required: the /Plain line ends the scenario, so the expect
    // scene Doors after it gives no result and the total stays at 12. The failures before it,
    // including the wait-until that runs out after 0.1 seconds, let the script continue.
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

// Input lines are queued for the next frame: before frames 1 the probe sees nothing, after it
// everything at once, and one frame later touches, axis and scroll are back to empty or 0. Axis
// moves in the same frame add up, 3 + 1 = 4 and -4 + 0 = -4. A touch given without a movement
// reports +0,0. A mouse button stays held until its up line.
TEST_F(ScenarioRunTest, TouchesAndMouseMovesLastOneFrameAndButtonsAreHeld) {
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

// An input line before start is an error and ends the scenario: it takes a result number, although
// a successful input line would not, and the start and expect scene Probe after it are not run,
// which the total of 0 passed, 1 failed shows.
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

// SelectedVehicle 0 picks /Red from PlayerCar, and /Blue is gone once the scene has started. bus
// drive takes throttle, steer and an optional brake that defaults to 0, and the values hold across
// frames: throttle is still 1 after wait 2. Teleporting puts the bus at Depot's position and
// zeroes the velocities, checked before another frame runs. The final drive line puts the brake on
// and the throttle at 0, and one second later the bus must be within 0.3 of Depot.
TEST_F(ScenarioRunTest, TheBusDrivesOnHeldInputAndTeleportsToRest) {
    std::ofstream(dir_ / "scenes" / "Buses.json") << kBusScene;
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

// Gravity is off for both bodies of /Blue, so the velocity of 5 survives two frames; that check
// shows that the 0 after the teleport comes from the command. Five further frames, with the
// position held to 0.001, show that nothing moves the bus on. /Blue/Roof has its own Rigidbody,
// and its spin must be cleared too. bus drive then fails, since it needs a CarController.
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
    EXPECT_EQ(r.out,
              "ok 1 - a.scenario:6 expect field bus > Rigidbody velocity[0] 5\n"
              "ok 2 - a.scenario:8 expect field bus > Rigidbody velocity[0] 0\n"
              "ok 3 - a.scenario:9 expect field /Blue/Roof > Rigidbody angularVelocity[1] 0\n"
              "ok 4 - a.scenario:11 expect position bus -30 5 0 0.001\n"
              "ok 5 - a.scenario:12 expect field bus > Rigidbody velocity[0] 0\n"
              "not ok 6 - a.scenario:13 bus drive 1 0: bus: no CarController on or below /Blue\n"
              "5 passed, 1 failed\n");
}

// Each bad bus command ends the scenario with a reason that names what was lacking: a running
// game, a MainGameController, an index within PlayerCar, a vehicle still present in that slot, or
// the object to teleport to.
TEST_F(ScenarioRunTest, BusCommandsNeedABus) {
    std::ofstream(dir_ / "scenes" / "Buses.json") << kBusScene;
    // setUp may hold several script lines, line is the command that must fail, and reason is a
    // part of its message. In the fifth row the game starts with vehicle 1 and the preference is
    // then set to 0: the command follows the new value and finds PlayerCar[0] empty, so the
    // selection is read when the command runs, not at start.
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
    // Without a MainGameController the bus counts as missing, and expect present gives the reason.
    Result none = run("start Probe no-ads\nexpect missing bus\nexpect present bus\n");
    EXPECT_EQ(none.out,
              "ok 1 - a.scenario:2 expect missing bus\n"
              "not ok 2 - a.scenario:3 expect present bus: bus: no MainGameController in the "
              "loaded scenes\n"
              "1 passed, 1 failed\n");
    for (const auto& c : cases) {
        Result r = run(std::string(c.setUp) + "\n" + c.line + "\nexpect scene Buses\n");
        // The command's line number varies with setUp, so the result is found by the command text
        // followed by a colon. The assertion comes before substr, which throws when its start is
        // past the end.
        const size_t at = r.out.find(std::string(c.line) + ": ");
        ASSERT_NE(at, std::string::npos) << c.line << "\n" << r.out;
        const std::string reason = r.out.substr(at, r.out.find('\n', at) - at);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.line << " -> " << reason;
        EXPECT_TRUE(r.out.ends_with("0 passed, 1 failed\n")) << r.out;
    }
}

}  // namespace
}  // namespace app::test
