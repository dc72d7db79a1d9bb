// Scenario time: waits run exactly the frames that reach their time, a delayed call falls due
// on the last of them, and time values past their limits stop the file with a reason.

#include <fmt/format.h>

#include "scenario_run_fixture.h"

namespace app::test {
namespace {

// Frame lengths written as a scenario writes them, with the frames a second they make.
struct FrameLength {
    // Kept as text so that the scenario gets exactly these digits, without a formatting step that
    // could round them.
    const char* text;
    int fps;
};
// Both columns must describe the same length, as the expected frame counts are worked out from fps
// alone: 0.04 s goes with 25.
constexpr FrameLength kFrameLengths[] = {
    {"0.016666666666666666", 60},
    {"0.02", 50},
    {"0.025", 40},
    {"0.04", 25},
    {"0.05", 20},
    {"0.1", 10},
};
constexpr int kWaitMilliseconds[] = {100, 300, 1000, 2500, 3000, 5000, 10000};

using ScenarioTime = ScenarioRunTest;

TEST_F(ScenarioTime, AWaitRunsTheFramesThatFirstReachItsTime) {
    for (const FrameLength& length : kFrameLengths) {
        std::string text = fmt::format("frame-time {}\nstart Probe no-ads\n", length.text);
        // Starting a scene already runs one frame, so the count begins at 1.
        int updates = 1;
        for (int ms : kWaitMilliseconds) {
            // Rounds up in whole numbers, free of floating-point error: 100 ms at 25 frames a
            // second is 2500 + 999 = 3499, divided by 1000 gives 3 frames, since 2.5 do not reach
            // the time.
            updates += (ms * length.fps + 999) / 1000;
            text +=
                fmt::format("wait {}\nexpect field RunProbe updates {}\n", ms / 1000.0, updates);
        }
        SCOPED_TRACE(length.text);
        expectAllPassed(run(text), int(std::size(kWaitMilliseconds)));
    }
}

// The first wait is one frame short of a second: at 50 frames a second it is 0.98 s, or 49 frames,
// so the ring comes with the next single frame. A call made while time is frozen gains nothing
// from the 5 s wait and still needs a full second after Thaw. The 7 frames up front move the calls
// away from time zero.
TEST_F(ScenarioTime, ADelayedCallFallsDueOnTheLastFrameOfAWaitOfItsLength) {
    for (const FrameLength& length : kFrameLengths) {
        // RunProbe.Schedule asks for Ring 1 s later.
        const std::string text = fmt::format(
            "frame-time {}\nstart Probe no-ads\nframes 7\n"
            "call RunProbe Schedule\nwait {}\nexpect field RunProbe rings 0\n"
            "frames 1\nexpect field RunProbe rings 1\n"
            "call RunProbe Schedule\nwait 1\nexpect field RunProbe rings 2\n"
            "call RunProbe Freeze\ncall RunProbe Schedule\nwait 5\n"
            "expect field RunProbe rings 2\ncall RunProbe Thaw\nwait 1\n"
            "expect field RunProbe rings 3\n",
            length.text, 1.0 - 1.0 / length.fps);
        SCOPED_TRACE(length.text);
        expectAllPassed(run(text), 5);
    }
}

TEST_F(ScenarioTime, TimeValuesPastTheirLimitsStopTheFileWithAReason) {
    // Each text breaks one limit, some only just: 100.0001 s in frames of 0.0001 s is 1000001
    // frames, one too many.
    const struct {
        const char* lines;
        const char* reason;
    } cases[] = {
        {"wait 1e300",
         "wait 1e300: a wait of 1e+300 s is more than 1000000 frames of 0.016666666666666666 s"},
        {"frame-time 0.0001\nwait 1e300",
         "wait 1e300: a wait of 1e+300 s is more than 1000000 frames of 0.0001 s"},
        {"frame-time 0.0001\nwait 100.0001",
         "wait 100.0001: a wait of 100.0001 s is more than 1000000 frames of 0.0001 s"},
        {"wait 16666.7", "a wait of 16666.7 s is more than 1000000 frames"},
        {"wait-until field RunProbe updates 0 within 1e300",
         "a time limit of 1e+300 s is more than 1000000 frames"},
        {"frame-time 1e-9", "the frame length must be from 0.0001 s to 1/3 s, got 1e-09"},
        {"frames 1000001", "a number of frames must be from 0 to 1000000, got 1000001"},
        {"clock advance 1e300d",
         "clock advance 1e300d: a jump of 8.64e+304 s takes the device "
         "clock past 9999-12-31T23:59:59"},
        {"clock advance 3000000d", "takes the device clock past 9999-12-31T23:59:59"},
        {"clock advance -1e300s", "takes the device clock before 0001-01-01T00:00:00"},
        {"clock advance -740000d", "takes the device clock before 0001-01-01T00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        // After start the counter is 1, so the last line would pass if it ran; its absence from
        // the report shows that the file stopped.
        const Result r =
            run(fmt::format("start Probe no-ads\n{}\nexpect field RunProbe updates 1\n", c.lines));
        EXPECT_NE(r.out.find(c.reason), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("expect field"), std::string::npos) << "the rest runs: " << r.out;
        EXPECT_TRUE(r.out.ends_with("0 passed, 1 failed\n")) << r.out;
        EXPECT_EQ(r.exitCode, 1);
    }
}

// Three frames of a third of a second take the counter from 1 to 4. The clock is then set to
// 23:59:00 and moved 59 s, which lands on the last second allowed. The closing wait-until runs one
// more frame, to 5, and the added third of a second does not change the text.
TEST_F(ScenarioTime, TheLongestFramesAndJumpsWithinTheLimitsRun) {
    Result r =
        run("start Probe no-ads\n"
            "frame-time 0.3333333333333333\n"
            "wait 1\n"
            "expect field RunProbe updates 4\n"
            "expect field RunProbe clockText \"2026-01-01T12:00:01\"\n"
            "clock advance 2900000d\n"
            "clock set 9999-12-31T23:59:00\n"
            "clock advance 59s\n"
            "frames 0\n"
            "wait-until field RunProbe updates 5 within 0.3333333333333333\n"
            "expect field RunProbe clockText \"9999-12-31T23:59:59\"\n");
    expectAllPassed(r, 4);
}

}  // namespace
}  // namespace app::test
