// The frame clock: scaled and unscaled lengths, the cap, and the fixed physics steps.

#include <cmath>
#include <limits>

#include "runtime_fixture.h"

namespace engine::test {
namespace {

// One row describes a run of equal frames, so the two deltas hold for each of its frames, while
// time and fixedSteps are totals for the run.
struct ClockCase {
    const char* name;
    double step;  // unscaled length asked of each frame
    float scale;
    int frames;
    float unscaledDelta;  // per frame, after the cap
    float delta;
    double time;  // game time after all frames
    // Calls of fixedUpdate over the whole run, one per full 0.02 s of game time.
    int fixedSteps;
};

class FrameClock : public ::testing::TestWithParam<ClockCase> {};

// The time total is compared with a tolerance because it is a sum of many rounded frame lengths.
// The step count has to match exactly.
TEST_P(FrameClock, ScalesCapsAndCountsPhysicsSteps) {
    const ClockCase& c = GetParam();
    World world;
    Recorder& r = world.make("A");
    Time::setTimeScale(c.scale);
    int fixedSteps = 0;
    hooks["A.fixedUpdate"] = [&] { ++fixedSteps; };
    for (int i = 0; i < c.frames; ++i)
        world.runtime.frame(c.step);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.unscaledDelta);
    EXPECT_FLOAT_EQ(Time::deltaTime(), c.delta);
    EXPECT_NEAR(Time::time(), c.time, 1e-5);
    EXPECT_EQ(Time::frameCount(), c.frames);
    EXPECT_EQ(fixedSteps, c.fixedSteps);
    // The receiver must be live at the end, so that a count of zero, as in the frozen case, comes
    // from the clock and not from a lost component.
    EXPECT_TRUE(r.isLive());
}

constexpr float kSixtieth = 1.0f / 60.0f;
// The longest unscaled frame the clock lets through: steps of 0.5 and 10 s both come out as this.
constexpr float kThird = 1.0f / 3.0f;

// Game time over 0.02, rounded down, gives the steps: three sixtieths are 0.05 s, so 2 steps; one
// capped frame is 0.333 s, so 16. Totals that land on a boundary, such as 0.1 s for 5 steps, must
// not lose the last step to rounding. The cap comes before the scale: 1 s at double speed is
// capped to 1/3 and then doubled to 2/3, giving 33 steps.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameClock,
    ::testing::Values(
        ClockCase{"SixtiethsThreeFrames", 1.0 / 60, 1, 3, kSixtieth, kSixtieth, 0.05, 2},
        ClockCase{"SixtiethsSixFrames", 1.0 / 60, 1, 6, kSixtieth, kSixtieth, 0.1, 5},
        ClockCase{"SixtiethsOneSecond", 1.0 / 60, 1, 60, kSixtieth, kSixtieth, 1.0, 50},
        ClockCase{"SixtiethsTenSeconds", 1.0 / 60, 1, 600, kSixtieth, kSixtieth, 10.0, 500},
        ClockCase{"HalfSpeed", 1.0 / 60, 0.5f, 60, kSixtieth, kSixtieth / 2, 0.5, 25},
        ClockCase{"DoubleSpeed", 1.0 / 60, 2, 3, kSixtieth, 2 * kSixtieth, 0.1, 5},
        ClockCase{"Frozen", 1.0 / 60, 0, 60, kSixtieth, 0, 0, 0},
        ClockCase{"ExactFixedFrames", 0.02, 1, 10, 0.02f, 0.02f, 0.2, 10},
        ClockCase{"LongFrameIsCapped", 0.5, 1, 1, kThird, kThird, kThird, 16},
        ClockCase{"HugeFrameIsCapped", 10.0, 1, 2, kThird, kThird, 2 * kThird, 33},
        ClockCase{"CappedThenScaled", 1.0, 2, 1, kThird, 2 * kThird, 2 * kThird, 33},
        ClockCase{"NegativeFrameIsEmpty", -1.0, 1, 2, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

using Clocks = RuntimeTest;

// Each frame is 0.1 s at half speed, so update sees 0.05 s while the steps inside that frame see
// 0.02 s. The clock must switch deltaTime for the steps and switch it back before update.
TEST_F(Clocks, DeltaTimeInsideFixedUpdateReadsTheFixedStep) {
    make("A");
    Time::setTimeScale(0.5f);
    std::vector<float> insideFixed;
    // A value no frame can have, so an update that didn't run fails the check.
    float insideUpdate = -1;
    hooks["A.fixedUpdate"] = [&] { insideFixed.push_back(Time::deltaTime()); };
    hooks["A.update"] = [&] { insideUpdate = Time::deltaTime(); };
    for (int i = 0; i < 10; ++i)
        runtime.frame(0.1);
    // Guards the loop below, which would pass without checking anything if no step had run.
    ASSERT_FALSE(insideFixed.empty());
    for (float d : insideFixed)
        EXPECT_FLOAT_EQ(d, Time::fixedDeltaTime());
    EXPECT_FLOAT_EQ(insideUpdate, 0.05f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

// If the 0.01 s remainder were dropped while frozen, the last 0.01 s frame could not complete a
// step; if frozen frames counted, far more than two steps would have run.
TEST_F(Clocks, ATimeScaleSetToZeroKeepsTheRemainderWithoutStepping) {
    int fixedSteps = 0;
    make("A");
    hooks["A.fixedUpdate"] = [&] { ++fixedSteps; };
    runtime.frame(0.03);  // one step, 0.01 left over
    EXPECT_EQ(fixedSteps, 1);
    Time::setTimeScale(0);
    for (int i = 0; i < 100; ++i)
        runtime.frame(0.03);
    EXPECT_EQ(fixedSteps, 1);
    Time::setTimeScale(1);
    runtime.frame(0.01);  // completes the second step
    EXPECT_EQ(fixedSteps, 2);
}

TEST_F(Clocks, NegativeOrNonFiniteTimeScalesAndStepsAreTakenAsZero) {
    for (float scale : {-2.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(scale);
        Time::setTimeScale(scale);
        EXPECT_EQ(Time::timeScale(), 0.0f);
    }
    // The scale is still zero from the last bad value, so this frame advances unscaled time alone.
    runtime.frame(0.1);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_NEAR(Time::unscaledTime(), 0.1, 1e-6);
    Time::setTimeScale(1);
    // A NaN length must be replaced before it is added, since one NaN in a running total would
    // make all later times NaN.
    runtime.frame(std::nan(""));
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.0f);
    EXPECT_NEAR(Time::time(), 0.0, 1e-9);
}

TEST_F(Clocks, TheDefaultFrameIsTheConfiguredLength) {
    runtime.frame();
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
    // Time is read through static calls, so after other.frame() it gives the second runtime's
    // frame length rather than the fixture's.
    Runtime other(RuntimeConfig{{}, 0.05f});
    other.frame();
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
}

// The ten long frames first pull the smoothed value away from 0.02, so the check shows that their
// influence fades within 60 short ones.
TEST_F(Clocks, SmoothDeltaTimeSettlesOnASteadyFrameLength) {
    for (int i = 0; i < 10; ++i)
        runtime.frame(0.1);
    for (int i = 0; i < 60; ++i)
        runtime.frame(0.02);
    EXPECT_NEAR(Time::smoothDeltaTime(), 0.02f, 1e-4);
}

}  // namespace
}  // namespace engine::test
