// The press behaviour the UI and the ads' overlays share: a press captures its pointer, the
// target shows held while the pointer is over it, and only a lift over it clicks.

#include <gtest/gtest.h>

#include <optional>

#include "app/window/ui/press_behaviour.h"

namespace app {
namespace {

using Phase = PointerEvent::Phase;

// Two targets side by side on a line: 1 over x in [0, 10), 2 over [10, 20), nothing beyond.
std::optional<int> targetAt(engine::Vec2 at) {
    // The ranges are half open, so x 10 belongs to target 2 alone and no point has two targets.
    if (at.x >= 0 && at.x < 10) return 1;
    if (at.x >= 10 && at.x < 20) return 2;
    return std::nullopt;
}

// The rows are one running story, not separate cases: each starts from the presses the rows before
// it left behind, so moving or removing one changes what the later ones should expect.
TEST(PressBehaviour, CapturesHoldsAndClicksPerPointer) {
    const struct {
        Phase phase;
        long long pointer;
        float x;
        bool captured;
        // The held target is the one the pointer pressed, even while the pointer is elsewhere:
        // finger 4 at x 25 is over nothing and still holds 2. The clicked target is set only by a
        // lift over the target pressed.
        std::optional<int> held, clicked;
        const char* what;
    } steps[] = {
        {Phase::Down, 1, 5, true, 1, {}, "finger 1 presses target 1"},
        {Phase::Down, 2, 15, true, 2, {}, "finger 2 presses target 2 meanwhile"},
        {Phase::Move, 1, 15, true, 1, {}, "finger 1 over target 2 still holds target 1"},
        {Phase::Up, 1, 15, true, {}, {}, "lifted off its target: no click, still captured"},
        {Phase::Move, 1, 5, false, {}, {}, "lifted, the finger is no one's"},
        {Phase::Up, 2, 12, true, {}, 2, "finger 2 lifts over target 2: its click"},
        {Phase::Down, 3, 50, false, {}, {}, "a press on nothing is not captured"},
        {Phase::Up, 3, 5, false, {}, {}, "nor is its lift, even over a target"},
        {Phase::Down, 4, 5, true, 1, {}, "finger 4 presses target 1"},
        {Phase::Down, 4, 15, true, 2, {}, "pressed again (its lift was missed): target 2 now"},
        {Phase::Move, 4, 25, true, 2, {}, "dragged off"},
        {Phase::Move, 4, 15, true, 2, {}, "and back"},
        {Phase::Up, 4, 15, true, {}, 2, "the lift clicks the new target only"},
    };
    // Made once, outside the loop, because captures have to last from row to row.
    PressBehaviour<int> presses;
    for (const auto& s : steps) {
        PointerEvent event;
        event.phase = s.phase;
        event.pointer = s.pointer;
        event.canvas = {s.x, 0};
        // The first function finds the target under a new press, the second tells whether a point
        // is still over a target already captured. Both use targetAt here, so they cannot
        // disagree.
        const PressBehaviour<int>::Step step = presses.step(
            event, targetAt, [](int target, engine::Vec2 at) { return targetAt(at) == target; });
        EXPECT_EQ(step.captured, s.captured) << s.what;
        // Compared by value, with nothing held turned into an empty optional to match the rows'
        // {}.
        EXPECT_EQ(step.held ? std::optional<int>(*step.held) : std::nullopt, s.held) << s.what;
        EXPECT_EQ(step.clicked, s.clicked) << s.what;
    }
}

// heldOver is stricter than the held target of a step: it gives nothing while the pointer is off
// its target, and gives the target again when the pointer returns, without a new press.
TEST(PressBehaviour, HeldOverIsOnlyWhileThePointerIsOverItsTarget) {
    PressBehaviour<int> presses;
    auto isOver = [](int target, engine::Vec2 at) { return targetAt(at) == target; };
    auto isOne = [](int target) { return target == 1; };
    // The phase is left at its default for the first step, and the assertion after it holds only
    // if that default is a press.
    PointerEvent event;
    event.canvas = {5, 0};
    (void)presses.step(event, targetAt, isOver);
    // Stops the test here on null, since the next line reads through the pointer.
    ASSERT_NE(presses.heldOver(isOne), nullptr);
    EXPECT_EQ(*presses.heldOver(isOne), 1);
    event.phase = Phase::Move;
    event.canvas = {30, 0};
    (void)presses.step(event, targetAt, isOver);
    EXPECT_EQ(presses.heldOver(isOne), nullptr) << "dragged off";
    event.canvas = {2, 0};
    (void)presses.step(event, targetAt, isOver);
    EXPECT_NE(presses.heldOver(isOne), nullptr) << "back over it";
    // The lift comes at x 2, still over the target, so it is the end of the press and not the
    // position that clears it.
    event.phase = Phase::Up;
    (void)presses.step(event, targetAt, isOver);
    EXPECT_EQ(presses.heldOver(isOne), nullptr) << "lifted";
}

}  // namespace
}  // namespace app
