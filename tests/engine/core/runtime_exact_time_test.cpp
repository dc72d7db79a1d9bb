// Exact game time: a delayed call, a sequence wait and the physics steps fall on the first frame
// whose game time reaches them, at every frame length, however many frames add up to it.

#include <cmath>
#include <limits>

#include "runtime_fixture.h"

namespace engine::test {
namespace {

// Each rate divides 705600000, the number of ticks in a second used by the conversion cases
// further down: 60 gives 11760000 and 50 gives 14112000. A frame is therefore a whole number of
// ticks.
constexpr int kFramesPerSecond[] = {60, 50, 40, 25, 20, 10};
// Some delays end between two frames: 100 ms at 25 frames per second is 2.5 frames, so the call is
// due in the third.
constexpr int kDelayMilliseconds[] = {100, 300, 1000, 2500, 3000, 5000, 10000};

// Time scales, one per frame in turn, as fractions of `parts`: 0 freezes the game.
struct ScalePattern {
    const char* name;
    int parts;
    std::vector<int> scales;

    // Frames count from 1, so frame 1 reads the first entry, and the list repeats: in "Mixed",
    // with five entries, frame 6 reads the first again.
    [[nodiscard]] int at(int64_t frame) const { return scales[size_t(frame - 1) % scales.size()]; }
    // Has to be called before the frame it is meant for. In "Mixed", 2 of 4 parts gives a scale of
    // 0.5 and 8 of 4 parts gives 2.
    void setFor(int64_t frame) const { Time::setTimeScale(float(at(frame)) / float(parts)); }
};
// Quarters are exact in binary, while tenths such as 0.1 and 0.7 are not, so both kinds are
// covered. Each pattern needs at least one scale above 0, or the search in expectedFrame would not
// end.
const ScalePattern kPatterns[] = {
    {"Steady", 1, {1}},
    {"Mixed", 4, {4, 2, 0, 1, 8}},
    {"FrozenThenRunning", 1, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"Tenths", 10, {1, 3, 7, 10, 0, 2}},
    {"SevenTenths", 10, {7}},
};

struct TimingCase {
    int fps;
    int delayMs;
    // Points into kPatterns, which lasts for the whole program, so copies of a case stay valid.
    const ScalePattern* pattern;
    bool floatFrames;  // the frame length handed over as a float, as game code does
};

// The first frame (counted from 1) whose game time reaches the delay, in exact integers: game
// time is kept in units of 1/(parts x fps) s, the delay is ms/1000 s.
int64_t expectedFrame(const TimingCase& c, bool scaled) {
    const ScalePattern& p = *c.pattern;
    // For "Mixed" at 20 frames per second and 100 ms the target is 100 x 4 x 20 = 8000. The units
    // after each frame are 4, 6, 6, 7 and 15, and 15 x 1000 is the first product to reach it, so
    // the result is frame 5.
    int64_t units = 0;
    for (int64_t frame = 1;; ++frame) {
        // Real time moves on by a full frame whatever the scale, which is the same as a scale of
        // parts / parts.
        units += scaled ? p.at(frame) : p.parts;
        if (units * 1000 >= int64_t(c.delayMs) * p.parts * c.fps) return frame;
    }
}

// The label is taken by value because the coroutine goes on after the call returns. A reference to
// the caller's temporary string would dangle by the time the wait is over.
Sequence noteAfter(double seconds, bool unscaled, std::string label) {
    // The parameter hides the function of the same name, hence the engine:: on the scaled wait.
    if (unscaled)
        co_await realSeconds(seconds);
    else
        co_await engine::seconds(seconds);
    note(label);
}

class ExactTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(ExactTiming, DelayedCallsAndSequenceWaitsFireOnTheFirstFrameThatReachesThem) {
    const TimingCase& c = GetParam();
    World world;
    Recorder& a = world.make("A");
    std::map<std::string, int64_t> firedAt;
    // Keeps the first frame in which each event is noted, since emplace leaves an existing entry
    // alone. The label is captured by value because the loop variable changes.
    for (const char* what : {"A.Ping", "float", "double", "real"})
        hooks[what] = [&firedAt, what] { firedAt.emplace(what, Time::frameCount()); };
    // The same delay goes in as a float and as a double, and both must lead to the same frame
    // although the two values differ slightly for a delay such as 0.3 s.
    const double seconds = c.delayMs / 1000.0;
    a.invoke("Ping", float(seconds));
    a.startSequence(noteAfter(float(seconds), false, "float"), "float");
    a.startSequence(noteAfter(seconds, false, "double"), "double");
    a.startSequence(noteAfter(seconds, true, "real"), "real");
    const int64_t scaledAt = expectedFrame(c, true);
    const int64_t realAt = expectedFrame(c, false);
    // Runs two frames past the later expectation, so a call that is one or two frames late is
    // reported with its real frame. One that did not fire reads as 0.
    for (int64_t frame = 1; frame <= std::max(scaledAt, realAt) + 2; ++frame) {
        c.pattern->setFor(frame);
        if (c.floatFrames)
            world.runtime.frame(float(1.0 / c.fps));
        else
            world.runtime.frame(1.0 / c.fps);
    }
    EXPECT_EQ(firedAt["A.Ping"], scaledAt) << "delayed call";
    EXPECT_EQ(firedAt["float"], scaledAt) << "sequence wait of a float";
    EXPECT_EQ(firedAt["double"], scaledAt) << "sequence wait of a double";
    EXPECT_EQ(firedAt["real"], realAt) << "sequence wait in real time";
}

std::vector<TimingCase> timingCases() {
    std::vector<TimingCase> cases;
    // Taken by reference because the address is stored in the case. The address of a loop copy
    // would dangle. The table comes to 5 x 6 x 7 x 2 = 420 cases.
    for (const ScalePattern& pattern : kPatterns)
        for (int fps : kFramesPerSecond)
            for (int ms : kDelayMilliseconds)
                for (bool floatFrames : {false, true})
                    cases.push_back({fps, ms, &pattern, floatFrames});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, ExactTiming, ::testing::ValuesIn(timingCases()),
                         [](const auto& info) {
                             const TimingCase& c = info.param;
                             // Test names must be unique and made of letters, digits and
                             // underscores, for example "Mixed_20fps_100ms_FloatFrames".
                             return std::string(c.pattern->name) + "_" + std::to_string(c.fps) +
                                    "fps_" + std::to_string(c.delayMs) + "ms" +
                                    (c.floatFrames ? "_FloatFrames" : "");
                         });

// Physics steps of 0.02 s: after every frame, as many as the game time so far holds.
class ExactPhysicsSteps : public ::testing::TestWithParam<std::tuple<int, const ScalePattern*>> {};

// Compares the count after each frame and not only at the end, so a step taken a frame early or
// late fails even if the total comes out right.
TEST_P(ExactPhysicsSteps, EveryFrameTakesTheStepsItsGameTimeHolds) {
    const auto [fps, pattern] = GetParam();
    World world;
    world.make("A");
    int64_t steps = 0;
    hooks["A.fixedUpdate"] = [&] { ++steps; };
    int64_t units = 0;  // game time in 1/(parts x fps) s
    for (int frame = 1; frame <= 10 * fps; ++frame) {
        pattern->setFor(frame);
        world.runtime.frame(1.0 / fps);
        // The expected count rounds down. For "SevenTenths" at 60 frames per second, frame 1 gives
        // 7 x 50 / 600 = 0 steps and frame 2 gives 14 x 50 / 600 = 1.
        units += pattern->at(frame);
        // One step is 0.02 s = parts x fps / 50 units.
        ASSERT_EQ(steps, units * 50 / (pattern->parts * fps)) << "after frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ExactPhysicsSteps,
                         ::testing::Combine(::testing::ValuesIn(kFramesPerSecond),
                                            ::testing::Values(&kPatterns[0], &kPatterns[1],
                                                              &kPatterns[2], &kPatterns[3],
                                                              &kPatterns[4])),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param)->name) + "_" +
                                    std::to_string(std::get<0>(info.param)) + "fps";
                         });

using ExactClock = RuntimeTest;

// The comparisons are exact on purpose. Adding up rounded doubles would drift over this many
// frames, and so would taking 0.02f at its binary value.
TEST_F(ExactClock, GameTimeIsTheExactSumOfItsFrames) {
    for (int i = 0; i < 50; ++i)
        runtime.frame(0.02f);
    EXPECT_EQ(Time::time(), 1.0);
    EXPECT_EQ(Time::unscaledTime(), 1.0);
    for (int i = 0; i < 60 * 3600; ++i)
        runtime.frame(1.0 / 60);
    EXPECT_EQ(Time::time(), 3601.0) << "an hour of sixtieths";
    // 600 frames of a sixtieth are 10 s of real time and, at a tenth of the speed, 1 s of game
    // time: 3601 + 1 = 3602 and 3601 + 10 = 3611.
    Time::setTimeScale(0.1f);
    for (int i = 0; i < 600; ++i)
        runtime.frame(1.0 / 60);
    EXPECT_EQ(Time::time(), 3602.0);
    EXPECT_EQ(Time::unscaledTime(), 3611.0);
}

TEST_F(ExactClock, ADelayedCallOfAFrameFiresInTheNextFrame) {
    Recorder& a = make("A");
    runtime.frame(0.02);
    int64_t firedAt = 0;
    hooks["A.Ping"] = [&] { firedAt = Time::frameCount(); };
    // The delay is exactly one frame long, so the next frame just reaches it. If the due time came
    // out even one tick too late, the call would slip to frame 3.
    a.invoke("Ping", 0.02f);
    runtime.frame(0.02);
    EXPECT_EQ(firedAt, 2);
}

struct TickCase {
    const char* name;
    double seconds;
    Ticks ticks;
};

class SecondsToTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(SecondsToTicks, ReadsFloatsAsTheirDecimalsAndHoldsTheEnds) {
    EXPECT_EQ(toTicks(GetParam().seconds), GetParam().ticks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecondsToTicks,
    ::testing::Values(
        TickCase{"Zero", 0, 0}, TickCase{"Negative", -1, 0}, TickCase{"NaN", std::nan(""), 0},
        TickCase{"OneTick", 1.0 / 705600000, 1}, TickCase{"Sixtieth", 1.0 / 60, 11760000},
        TickCase{"FloatFiftieth", 0.02f, 14112000}, TickCase{"FloatTwentyFifth", 0.04f, 28224000},
        TickCase{"FloatTenth", 0.1f, 70560000}, TickCase{"FloatThreeTenths", 0.3f, 211680000},
        TickCase{"DoubleThreeTenths", 0.3, 211680000},
        TickCase{"FloatLargeDecimal", 1000.3f, 705811680000}, TickCase{"Huge", 1e300, kMaxTicks},
        TickCase{"Infinite", std::numeric_limits<double>::infinity(), kMaxTicks}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FloatDecimals, AFloatReadsAsTheDecimalItPrintsAs) {
    EXPECT_EQ(asDecimal(0.7f), 0.7);
    EXPECT_EQ(asDecimal(0.02f), 0.02);
    // A third as a float has no short decimal, so it reads as the shortest one that leads back to
    // the same float.
    EXPECT_EQ(asDecimal(1.0f / 3.0f), 0.33333334);
    EXPECT_EQ(asDecimal(3.0f), 3.0);
}

TEST(TickSums, HoldAtTheLargestCountInsteadOfOverflowing) {
    EXPECT_EQ(addTicks(kMaxTicks, kMaxTicks), kMaxTicks);
    // Reaches the limit exactly, without going over it.
    EXPECT_EQ(addTicks(kMaxTicks - 1, 1), kMaxTicks);
    EXPECT_EQ(addTicks(2, 3), 5);
    EXPECT_EQ(scaleTicks(kMaxTicks, 1e30), kMaxTicks);
    EXPECT_EQ(scaleTicks(11760000, 0.5f), 5880000);
    EXPECT_EQ(scaleTicks(11760000, asDecimal(0.7f)), 8232000);
    EXPECT_EQ(scaleTicks(11760000, 0), 0);
    // A NaN scale counts as 0, so time stands still instead of taking on an undefined value.
    EXPECT_EQ(scaleTicks(11760000, std::nan("")), 0);
}

TEST_F(ExactClock, AHugeTimeScaleHoldsGameTimeAtItsLargestValue) {
    Time::setTimeScale(std::numeric_limits<float>::max());
    runtime.clock().fixedDeltaTime = 0;  // no physics steps to take in the frame
    // The first frame already drives the count to its limit. The second adds to a count that is
    // full, which must hold and not wrap around.
    runtime.frame(0.1);
    runtime.frame(0.1);
    EXPECT_EQ(runtime.clock().ticks, kMaxTicks);
    EXPECT_TRUE(std::isfinite(Time::time()));
}

}  // namespace
}  // namespace engine::test
