/*
 * Starts the game and lets its time pass: booting, running frames, setting the frame length, and
 * waiting for a time or a condition. The parse functions read and check a line's words once and
 * build a step that keeps the values; run later applies them to the ScenarioRun it is given. Steps
 * that run frames first ask requireRunning and hand back its outcome if there is one, so a boot
 * has to come before them.
 */
#include <fmt/format.h>

#include "app/scenario/check_support.h"
#include "app/scenario/scenario_run.h"
#include "app/scenario/steps.h"

namespace app::scenario {

namespace {

// An empty error means the boot worked. A failed boot is unrunnable and not a failed test.
Outcome bootOutcome(const std::string& error) {
    return error.empty() ? Outcome::done() : Outcome::unrunnable(error);
}

class Start final : public Step {
  public:
    explicit Start(Boot boot) : boot_(std::move(boot)) {}
    Outcome run(ScenarioRun& run) const override { return bootOutcome(run.start(boot_)); }

  private:
    Boot boot_;
};

class Restart final : public Step {
  public:
    Outcome run(ScenarioRun& run) const override { return bootOutcome(run.restart()); }
};

class Frames final : public Step {
  public:
    explicit Frames(int64_t count) : count_(count) {}
    Outcome run(ScenarioRun& run) const override {
        if (auto stop = requireRunning(run)) return *stop;
        for (int64_t i = 0; i < count_; ++i)
            run.frame();
        return Outcome::done();
    }

  private:
    int64_t count_;
};

class FrameTime final : public Step {
  public:
    explicit FrameTime(double seconds) : seconds_(seconds) {}
    Outcome run(ScenarioRun& run) const override {
        // Needs no running game, so the length can be set before the start.
        run.setFrameLength(seconds_);
        return Outcome::done();
    }

  private:
    double seconds_;
};

class Wait final : public Step {
  public:
    explicit Wait(double seconds) : seconds_(seconds) {}
    Outcome run(ScenarioRun& run) const override {
        if (auto stop = requireRunning(run)) return *stop;
        // The frame count is asked for when the step runs, not when its line is parsed, so it
        // comes from the run's state at that moment.
        const ScenarioRun::FrameCount count = run.framesFor(seconds_, "a wait");
        if (!count.refused.empty()) return Outcome::unrunnable(count.refused);
        for (int64_t i = 0; i < count.frames; ++i)
            run.frame();
        return Outcome::done();
    }

  private:
    double seconds_;
};

// Checks before each frame, so a condition that already holds runs no frame at all.
class WaitUntil final : public Step {
  public:
    WaitUntil(CheckPtr condition, double within)
        : condition_(std::move(condition)), within_(within) {}
    Outcome run(ScenarioRun& run) const override {
        if (auto stop = requireRunning(run)) return *stop;
        const ScenarioRun::FrameCount limit = run.framesFor(within_, "a time limit");
        if (!limit.refused.empty()) return Outcome::unrunnable(limit.refused);
        for (int64_t frame = 0;; ++frame) {
            Outcome outcome = condition_->evaluate(run);
            // Just a plain failure is worth another frame. A pass ends the wait, and so does an
            // unrunnable condition, which is returned at once with its own reason.
            if (outcome.kind != Outcome::Kind::Failed) return outcome;
            // Tested after the condition, so the state left by the last frame still counts. A
            // limit of 2 frames gives check, frame, check, frame, check, then the failure with the
            // last reason.
            if (frame >= limit.frames)
                return Outcome::failed(
                    fmt::format("not within {} s: {}", formatNumber(within_), outcome.reason));
            run.frame();
        }
    }

  private:
    CheckPtr condition_;
    double within_;
};

double takeWait(WordCursor& words, std::string_view what) {
    const double seconds = words.takeDuration(what, true);
    if (seconds < 0) throw ParseError(fmt::format("{} cannot be negative", what));
    return seconds;
}

}  // namespace

StepPtr parseStart(WordCursor& words) {
    Boot boot;
    if (!words.atEnd()) boot.scene = words.takeText("a scene name");
    // The flag is read as the second word, after a scene name.
    if (!words.atEnd()) {
        (void)words.takeChoice({"no-ads"});
        boot.noAds = true;
    }
    words.end();
    return std::make_unique<Start>(std::move(boot));
}

StepPtr parseRestart(WordCursor& words) {
    words.end();
    return std::make_unique<Restart>();
}

StepPtr parseFrames(WordCursor& words) {
    const int64_t count = words.takeInteger("a number of frames", 0, ScenarioRun::kMostFrames);
    words.end();
    return std::make_unique<Frames>(count);
}

StepPtr parseFrameTime(WordCursor& words) {
    const double seconds = words.takeNumber("a frame length in seconds");
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // too.
    if (!(seconds >= ScenarioRun::kShortestFrame && seconds <= ScenarioRun::kLongestFrame))
        throw ParseError(fmt::format("the frame length must be from {} s to 1/3 s, got {}",
                                     ScenarioRun::kShortestFrame, seconds));
    words.end();
    return std::make_unique<FrameTime>(seconds);
}

StepPtr parseWait(WordCursor& words) {
    const double seconds = takeWait(words, "a time to wait");
    words.end();
    return std::make_unique<Wait>(seconds);
}

StepPtr parseWaitUntil(WordCursor& words) {
    // `within S` closes the line; a quoted "within" is a text of the condition.
    double within = 60;
    std::vector<Word> condition;
    for (size_t i = 0; i < words.remaining(); ++i)
        condition.push_back(words.peek(i));
    // Looks at the last two words: in "active Menu within 5" they are within and 5, so 5 becomes
    // the limit and "active Menu" stays as the condition. Without such an ending the limit stays
    // at 60.
    if (condition.size() >= 2 && !condition[condition.size() - 2].quoted &&
        condition[condition.size() - 2].text == "within") {
        std::vector<Word> limit(condition.end() - 1, condition.end());
        WordCursor limitWords(limit);
        within = takeWait(limitWords, "a time limit after within");
        condition.resize(condition.size() - 2);
    }
    // Peeking left the caller's cursor where it was; this moves it to the end, as the words have
    // been copied.
    while (!words.atEnd())
        (void)words.take("");
    // The condition gets a cursor over its own words, so a check that insists on the end of its
    // line is not disturbed by the time limit.
    WordCursor conditionWords(condition);
    CheckPtr check = parseCondition(conditionWords);
    return std::make_unique<WaitUntil>(std::move(check), within);
}

}  // namespace app::scenario
