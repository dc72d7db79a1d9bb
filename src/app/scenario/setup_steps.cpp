/*
 * Parses the preference, clock and network commands into steps that change the game's surroundings
 * instead of the game itself. Each parse function takes its words in order, checks that none are
 * left and returns a step holding the finished values, which run() later applies to the
 * ScenarioRun. Malformed words are refused while parsing; only the range of a clock jump waits
 * until run(), because it depends on the time the clock then shows. The steps also work before the
 * first start, since the run has a store, a clock and a network by then.
 */
#include <chrono>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "app/scenario/scenario_run.h"
#include "app/scenario/steps.h"
#include "engine/prefs/pref_value.h"

namespace app::scenario {

namespace {

class PrefsSet final : public Step {
  public:
    PrefsSet(std::string key, engine::PrefValue value)
        : key_(std::move(key)), value_(std::move(value)) {}
    Outcome run(ScenarioRun& run) const override {
        // Fetched on each run, because the store changes hands: before the first start the run
        // holds it, and afterwards the runtime does.
        engine::PreferenceStore& store = run.prefs();
        // The type held in the value picks the setter, so the preference is stored as the kind the
        // script named.
        if (const auto* i = std::get_if<int32_t>(&value_)) store.setInt(key_, *i);
        if (const auto* f = std::get_if<float>(&value_)) store.setFloat(key_, *f);
        if (const auto* s = std::get_if<std::string>(&value_)) store.setString(key_, *s);
        return Outcome::done();
    }

  private:
    std::string key_;
    engine::PrefValue value_;
};

class PrefsDelete final : public Step {
  public:
    explicit PrefsDelete(std::string key) : key_(std::move(key)) {}
    Outcome run(ScenarioRun& run) const override {
        run.prefs().deleteKey(key_);
        return Outcome::done();
    }

  private:
    std::string key_;
};

class ClockSet final : public Step {
  public:
    explicit ClockSet(engine::LocalTime time) : time_(time) {}
    Outcome run(ScenarioRun& run) const override {
        run.clock().set(time_);
        return Outcome::done();
    }

  private:
    engine::LocalTime time_;
};

// The device clock stays within the years a local time is written with (four digits).
constexpr const char* kEarliestClock = "0001-01-01T00:00:00";
constexpr const char* kLatestClock = "9999-12-31T23:59:59";

// A double holds sums far outside the clock's range, so a jump can be judged before the clock is
// touched.
double secondsOf(engine::LocalTime time) {
    return std::chrono::duration<double>(time.time_since_epoch()).count();
}

class ClockAdvance final : public Step {
  public:
    explicit ClockAdvance(double seconds) : seconds_(seconds) {}
    Outcome run(ScenarioRun& run) const override {
        // The target is worked out first, so a refused jump leaves the clock as it was. From
        // 9999-12-31T23:59:00, a jump of 59 s lands on the latest time and is taken, while 60 s is
        // refused.
        const double to = secondsOf(run.clock().now()) + seconds_;
        if (to < secondsOf(*engine::parseLocalTime(kEarliestClock)))
            return Outcome::unrunnable(
                fmt::format("a jump of {} s takes the device clock before {}",
                            formatNumber(seconds_), kEarliestClock));
        // Written as a negation so that a NaN target, for which every comparison is false, is
        // refused here too.
        if (!(to <= secondsOf(*engine::parseLocalTime(kLatestClock))))
            return Outcome::unrunnable(fmt::format("a jump of {} s takes the device clock past {}",
                                                   formatNumber(seconds_), kLatestClock));
        run.clock().advance(seconds_);
        return Outcome::done();
    }

  private:
    double seconds_;
};

class SetNetwork final : public Step {
  public:
    explicit SetNetwork(engine::NetworkReachability value) : value_(value) {}
    Outcome run(ScenarioRun& run) const override {
        run.network().set(value_);
        return Outcome::done();
    }

  private:
    engine::NetworkReachability value_;
};

}  // namespace

StepPtr parsePrefs(WordCursor& words) {
    const std::string action = words.takeChoice({"set", "delete"});
    const std::string key = words.takeText("a preference key");
    if (action == "delete") {
        words.end();
        return std::make_unique<PrefsDelete>(key);
    }
    const std::string kind = words.takeChoice({"int", "float", "text"});
    engine::PrefValue value;
    if (kind == "int") {
        // The limits given to takeInteger are those of int32_t, so the cast keeps the value.
        value = int32_t(words.takeInteger("an int value", std::numeric_limits<int32_t>::min(),
                                          std::numeric_limits<int32_t>::max()));
    } else if (kind == "float") {
        const double v = words.takeNumber("a float value");
        // A number can be finite as a double and still overflow a float: 1e39 turns into infinity
        // and is refused. Ordinary rounding to the nearest float is accepted.
        if (!std::isfinite(float(v))) throw ParseError(fmt::format("{} does not fit a float", v));
        value = float(v);
    } else {
        value = words.takeText("a text value");
    }
    words.end();
    return std::make_unique<PrefsSet>(key, std::move(value));
}

StepPtr parseClock(WordCursor& words) {
    const std::string action = words.takeChoice({"set", "advance"});
    if (action == "set") {
        const Word& word = words.take("a local date and time such as 2026-12-23T08:00:00");
        std::optional<engine::LocalTime> time = engine::parseLocalTime(word.text);
        // A quoted word is refused even if its text is a valid time. The code below reads *time,
        // so it depends on fail() not returning.
        if (!time || word.quoted)
            words.fail("a local date and time such as 2026-12-23T08:00:00", word);
        words.end();
        return std::make_unique<ClockSet>(*time);
    }
    const double seconds = words.takeDuration("a duration", false);
    words.end();
    return std::make_unique<ClockAdvance>(seconds);
}

StepPtr parseNet(WordCursor& words) {
    const std::string name = words.takeChoice({"none", "carrier", "lan"});
    words.end();
    // The result is dereferenced without a test, so each name offered in the choice above must be
    // one that parseReachabilityName knows.
    return std::make_unique<SetNetwork>(*engine::parseReachabilityName(name));
}

}  // namespace app::scenario
