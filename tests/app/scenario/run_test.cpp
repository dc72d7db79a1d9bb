// The runner's report, its run control, the save, the clock, the ad and analytics set-up, the
// data directory and the verbose echo.

#include "scenario_run_fixture.h"
#include "support/process.h"

namespace app::test {
namespace {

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
    // One failed expectation is enough for exit code 1, whatever else passed.
    EXPECT_EQ(r.exitCode, 1);
}

// The test numbers run on from one file to the next while line numbers start again, and a single
// count closes the report.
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

// Separates a line that cannot be carried out from an expectation that is merely wrong. The first
// kind ends its file, because the steps after it would run on a state nobody intended; the next
// file still gets its turn. An expectation belongs to the first kind too when its target or field
// cannot be read.
TEST_F(ScenarioRunTest, AnUnrunnableLineFailsOnceAndSkipsTheRestOfItsFile) {
    const struct {
        // Some of these lines fail in the parser, such as jump and frames x. Others parse well and
        // fail against the running scene, such as a press on a disabled button or an index past
        // the end of a list. The report has the same form for both.
        const char* line;
        // Reasons name the object or field at fault. For a hidden object that is the inactive
        // parent: Inner cannot be pressed because /Panel/Box is inactive. For a wrong kind of
        // field it is what the field really holds.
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
        {"start Nowhere", "no scene \"Nowhere\" in"},
    };
    // Written once for all cases: it is the witness that the run goes on after a bad file.
    fs::path after = write("after.scenario", "start Probe no-ads\nexpect scene Probe\n");
    for (const auto& c : cases) {
        fs::path bad = write("bad.scenario", std::string("start Probe no-ads\n") + c.line +
                                                 "\nexpect scene Probe\nexpect quit\n");
        Result r = runFiles({bad, after});
        const std::string head = std::string("not ok 1 - bad.scenario:2 ") + c.line + ": ";
        // Has to stop the test here: with shorter output the substr below would start past the end
        // and throw.
        ASSERT_TRUE(r.out.starts_with(head)) << c.line << "\n" << r.out;
        // The reason is what lies between the head and the first line break, so its length is the
        // position of the break less the length of the head.
        const std::string reason = r.out.substr(head.size(), r.out.find('\n') - head.size());
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.line << " -> " << reason;
        // The next file's expectation being test 2, with one pass and one failure in total, proves
        // that the rest of the bad file was not reported.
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

// A number matches a saved int or float by value, but a quoted text does not match a number, even
// with the same digits. The saved float 0.3 is not exactly the double 0.3 and passes thanks to the
// comparison's tolerance. An absent key is not taken as zero: expecting Other to be 0 fails. These
// are wrong values, so the file runs on to its end.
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

// The list form asks for the named events in that order but lets others stand between them. Sent
// were 1, 2, 1: the pair 1, 1 passes across the 2, and 2, 1 passes as well, while 2, 2 fails
// because no second 2 follows the first. After a failure the report lists what was sent.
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

// The simulated networks belong to the run and not to an ad manager, so a start without ads can
// still set and read them. Settings are accepted before the start as well as after it.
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
    // A wait that runs out is a failed expectation and not an unrunnable line: it reports the
    // limit and the last state seen, and the two lines after it still run.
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

// A time scale of zero stops scaled time but not the frames. The start itself runs one frame and
// five seconds at 60 frames a second add 300, so updates reads 301 while the scheduled call has
// not come. After the thaw it is still waiting at 0.9 s and has come by 1.1 s, so the frozen
// seconds did not count towards its delay.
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
    // The number is that of the expect lines in the script, and has to change with them.
    expectAllPassed(r, 6);
}

// From noon, 60 seconds of frames give 12:01, and 30 hours more give 18:01 on the next day. A
// frame runs after each jump before the field is read; its sixtieth of a second does not show, as
// the text has whole seconds. After the restart updates is 1 again, so the game is new, yet the
// clock keeps the date that was set.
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
            // Every frame moves the clock by its length.
            "frame-time 0.25\n"
            "frames 4\n"
            "expect field RunProbe clockText \"2026-12-23T08:00:01\"\n");
    expectAllPassed(r, 7);
}

// A wait is rounded up to whole frames: 0.25 s at 0.1 s a frame is 3 frames, which takes updates
// from 61 to 64. Zero frames and a zero wait leave it there. The condition is tested before a
// frame is run, so waiting for 64 passes at once, and waiting for 70 or more stops at exactly 70.
// The last wait uses up its 3 frames in vain, and they stay counted: 73.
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

// Without a data directory, what one file saves is gone for the next, so the order of files cannot
// change a result. The first file holds no expectation and thus adds no line to either report.
TEST_F(ScenarioRunTest, FilesShareTheSaveOnlyWithADataDirectory) {
    fs::path a = write("a.scenario", "prefs set Cash int 9\n");
    fs::path b = write("b.scenario", "expect prefs Cash 9\n");
    Result apart = runFiles({a, b});
    EXPECT_EQ(apart.out,
              "not ok 1 - b.scenario:1 expect prefs Cash 9: absent\n0 passed, 1 failed\n");

    // With a directory given, the files work on one save that also stays on disk after the run.
    // Scenarios that build on each other need this, and then their order matters.
    ScenarioOptions shared;
    shared.dataDir = dir_ / "data";
    Result together = runFiles({a, b}, shared);
    EXPECT_EQ(together.out, "ok 1 - b.scenario:1 expect prefs Cash 9\n1 passed, 0 failed\n");
    EXPECT_TRUE(fs::exists(dir_ / "data" / kPrefsFileName));
}

// The file is read after runFiles has returned, so the text must have been written out by then. It
// holds the level, a colon and the message.
TEST_F(ScenarioRunTest, TheLogAlsoGoesToTheDataDirectory) {
    ScenarioOptions options;
    options.dataDir = dir_ / "data";
    runFiles({write("a.scenario", "start Probe no-ads\ncall RunProbe Warn 3\n")}, options);
    std::ifstream file(dir_ / "data" / kLogFileName);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("warning: warned 3\n"), std::string::npos) << text;
}

// Each event is one JSON object on a line of its own, stamped with the device clock and not the
// machine's. No frame runs between the advance and the second event, so the two hours show at
// once: 12:00:00 and then 14:00:00. Comparing the whole file also rules out further events.
TEST_F(ScenarioRunTest, TheAnalyticsJournalGoesToTheDataDirectoryAtTheDeviceTime) {
    ScenarioOptions options;
    options.dataDir = dir_ / "data";
    runFiles({write("a.scenario",
                    "start Probe no-ads\ncall RunProbe Send 3\nclock advance 2h\n"
                    "call RunProbe Send 4\n")},
             options);
    std::ifstream file(dir_ / "data" / "analytics.jsonl");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
              "{\"time\":\"2026-01-01T12:00:00\",\"name\":\"event 3\"}\n"
              "{\"time\":\"2026-01-01T14:00:00\",\"name\":\"event 4\"}\n");
}

// A command is echoed before it runs, so the log lines it causes stand beneath it. Echo lines
// begin with #, which keeps them apart from the results. Clearing the log affects what later
// expectations can find and does not add or remove an echoed line.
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

// Both files run in one process. The second asks before its own start, when a leftover line would
// still be there to find, and once more after it. The verbose output shows the same from the other
// side, with the warning echoed once, beneath the file that caused it.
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
    // The command below names no scene directory, so the program has to find this scene from the
    // place of the scenario file.
    std::ofstream(dir_ / "scenes" / "Label.json")
        << R"({"objects": [{"name": "Label", "components": [{"type": "Text", "text": "hi"}]}]})";
    fs::path file = write("cli.scenario",
                          "prefs set Cash int 3\n"
                          "start Label no-ads\n"
                          "expect text Text \"hi\"\n");
    // Joins the error stream to the output, so an unexpected complaint there breaks the comparison
    // below and is printed if the exit status is wrong.
    support::ProcessOptions errIntoOut;
    errIntoOut.errIntoOut = true;
    const support::ProcessRun run =
        support::runProcess({OFFROAD_BINARY, "scenario", file.string(), "--verbose", "--data-dir",
                             (dir_ / "data").string()},
                            errIntoOut);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(strip(run.out),
              "# cli.scenario:1 prefs set Cash int 3\n"
              "# cli.scenario:2 start Label no-ads\n"
              "# cli.scenario:3 expect text Text \"hi\"\n"
              "ok 1 - cli.scenario:3 expect text Text \"hi\"\n"
              "1 passed, 0 failed\n");
    EXPECT_TRUE(fs::exists(dir_ / "data" / kPrefsFileName));
}

}  // namespace
}  // namespace app::test
