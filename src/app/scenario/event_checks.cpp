// Expectations on the analytics events the running game sent, since its start or `events clear`.

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/scenario/check_support.h"
#include "app/scenario/steps.h"
#include "engine/core/runtime.h"

namespace app::scenario {

namespace {

// Longer lists are cut at the end, where the events of the moment are.
constexpr size_t kListedEvents = 30;

// Dereferences the runtime, so callers must get past requireRunning first. The result is a
// reference to the platform's own list, not a snapshot.
const std::vector<engine::AnalyticsEvent>& sentEvents(ScenarioRun& run) {
    return run.runtime()->platform().sentEvents().entries();
}

// "events were: "A", "B"", or "no events were sent".
std::string eventsWere(const std::vector<engine::AnalyticsEvent>& events) {
    if (events.empty()) return "no events were sent";
    std::string text = "events were: ";
    size_t from = 0;
    if (events.size() > kListedEvents) {
        // With 35 events, from is 5: the text says "(5 earlier)" and then lists the last 30,
        // oldest first.
        from = events.size() - kListedEvents;
        text += fmt::format("({} earlier) ", from);
    }
    // The comparison is with from, not 0, so that a shortened list does not begin with a comma.
    for (size_t i = from; i < events.size(); ++i)
        text += (i == from ? "" : ", ") + shown(events[i].name);
    return text;
}

// Names must be equal in full, including case.
long countOf(const std::vector<engine::AnalyticsEvent>& events, const std::string& name) {
    return long(std::count_if(events.begin(), events.end(),
                              [&](const engine::AnalyticsEvent& e) { return e.name == name; }));
}

// Serves both `event` and `no-event`: sent_ says whether at least one event of that name is wanted
// or none at all.
class EventCheck final : public Check {
  public:
    EventCheck(std::string name, bool sent) : name_(std::move(name)), sent_(sent) {}
    Outcome evaluate(ScenarioRun& run) const override {
        if (auto stop = requireRunning(run)) return *stop;
        const auto& events = sentEvents(run);
        const long count = countOf(events, name_);
        // Passes when presence agrees with the wish. Past this line, a wanted event has a count of
        // 0 and an unwanted one a count of at least 1, which is why the two messages differ.
        if ((count > 0) == sent_) return Outcome::passed();
        if (sent_) return Outcome::failed(eventsWere(events));
        return Outcome::failed(fmt::format("sent {} time{}", count, count == 1 ? "" : "s"));
    }

  private:
    std::string name_;
    bool sent_;
};

// Unlike EventCheck, this compares the exact number of events. A count of 0 goes through the same
// match, so a condition that accepts 0 passes when nothing was sent.
class EventCountCheck final : public Check {
  public:
    EventCountCheck(std::string name, NumberMatch count) : name_(std::move(name)), count_(count) {}
    Outcome evaluate(ScenarioRun& run) const override {
        if (auto stop = requireRunning(run)) return *stop;
        const long count = countOf(sentEvents(run), name_);
        if (count_.test(double(count))) return Outcome::passed();
        return Outcome::failed(fmt::format("got {}", count));
    }

  private:
    std::string name_;
    NumberMatch count_;
};

// The names in this order, each after the one before it; others may come between.
class EventOrderCheck final : public Check {
  public:
    explicit EventOrderCheck(std::vector<std::string> names) : names_(std::move(names)) {}
    Outcome evaluate(ScenarioRun& run) const override {
        if (auto stop = requireRunning(run)) return *stop;
        const auto& events = sentEvents(run);
        // next is the number of names matched so far and also the index of the one being waited
        // for. For A, B and the events B, A, C, B, the first B is ignored, A moves next to 1, C is
        // ignored and the last B moves it to 2, so the check passes. One event advances next by at
        // most one, so a name written twice needs two events.
        size_t next = 0;
        for (const engine::AnalyticsEvent& e : events)
            if (next < names_.size() && e.name == names_[next]) ++next;
        // Past this line next is below names_.size(), which keeps the indexing in the message
        // within range.
        if (next == names_.size()) return Outcome::passed();
        const std::string missing =
            next == 0 ? fmt::format("no {}", shown(names_[0]))
                      : fmt::format("no {} after {}", shown(names_[next]), shown(names_[next - 1]));
        return Outcome::failed(missing + "; " + eventsWere(events));
    }

  private:
    std::vector<std::string> names_;
};

}  // namespace

// Returns null for a name that is not an event condition, with no word taken.
CheckPtr parseEventCondition(const std::string& name, WordCursor& words) {
    if (name == "event" || name == "no-event") {
        std::string event = words.takeText("an event name");
        words.end();
        return std::make_unique<EventCheck>(std::move(event), name == "event");
    }
    if (name == "event-count") {
        std::string event = words.takeText("an event name");
        const NumberMatch count = words.takeMatch("a number of events");
        words.end();
        return std::make_unique<EventCountCheck>(std::move(event), count);
    }
    if (name == "events") {
        // The first name is taken outside the loop, so `events` needs at least one. The loop then
        // runs until no words are left, which makes a closing words.end() needless here.
        std::vector<std::string> names{words.takeText("an event name")};
        while (!words.atEnd())
            names.push_back(words.takeText("an event name"));
        return std::make_unique<EventOrderCheck>(std::move(names));
    }
    return nullptr;
}

}  // namespace app::scenario
