/*
 * Fires a time-ordered list of events against the runtime clock, from a sequence that calls
 * advance() after each nextFrame(). The play position is derived from startedAt_, so setTime()
 * seeks by moving the start. next_ is the first event still to fire; it moves on before any call
 * is made, because a call may stop, restart or seek the cut scene or change its events. playback_
 * numbers the runs, so a sequence left over from an earlier one ends itself.
 */
#include "engine/timeline/cut_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/reflect/type.h"

namespace engine {

namespace {

constexpr std::string_view kSequence = "CutScene";

bool byTime(const CutSceneEvent& a, const CutSceneEvent& b) {
    return a.time < b.time;
}

}  // namespace

Json Codec<std::vector<CutSceneEvent>>::toJson(const std::vector<CutSceneEvent>& events) {
    Json list = Json::array();
    for (const CutSceneEvent& e : events)
        list.push_back({{"time", e.time}, {"calls", Codec<UIEvent>::toJson(e.calls)}});
    return list;
}

std::string Codec<std::vector<CutSceneEvent>>::fromJson(std::vector<CutSceneEvent>& out,
                                                        const Json& j,
                                                        const RefResolver& resolver) {
    if (!j.is_array()) return expected(kind(), j);
    std::vector<CutSceneEvent> parsed;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& entry = j[i];
        const std::string at = "[" + std::to_string(i) + "]: ";
        if (!entry.is_object()) return at + expected("an event {\"time\", \"calls\"}", entry);
        for (const auto& [key, value] : entry.items())
            if (key != "time" && key != "calls") return at + "unknown key \"" + key + "\"";
        if (!entry.contains("time") || !entry["time"].is_number())
            return at + "\"time\" must be a number of seconds";
        if (!entry.contains("calls")) return at + "\"calls\" is missing";
        CutSceneEvent event;
        event.time = entry["time"].get<double>();
        // NaN needs the isfinite() test, as every comparison with it is false and it would pass as
        // a time.
        if (!std::isfinite(event.time) || event.time < 0)
            return at + "time: " + entry["time"].dump() + " is not a time from 0 on";
        // Equal times are allowed: 1, 2, 2 is accepted, while 1, 2, 1.5 fails at [2].
        if (!parsed.empty() && event.time < parsed.back().time)
            return at + "time: " + entry["time"].dump() + " comes before the time of [" +
                   std::to_string(i - 1) + "]; list the events in time order";
        if (std::string error = Codec<UIEvent>::fromJson(event.calls, entry["calls"], resolver);
            !error.empty())
            return at + "calls: " + error;
        parsed.push_back(std::move(event));
    }
    out = std::move(parsed);
    return {};
}

double CutScene::now() const {
    return runtime().clock().time;
}

void CutScene::onEnable() {
    if (playOnEnable) play();
}

void CutScene::onDisable() {
    stop();
}

void CutScene::play() {
    if (!isLive()) {
        runtime().log().warning("CutScene of \"" + gameObject().path() +
                                "\" can't play while it is disabled or its object inactive");
        return;
    }
    stopSequence(kSequence);
    playing_ = true;
    startedAt_ = now();
    stoppedAt_ = 0;
    // Nothing is checked yet, so an event added at time 0 before the first frame still fires.
    checkedUpTo_ = -std::numeric_limits<double>::infinity();
    next_ = 0;
    ++playback_;
    startSequence(run(playback_), kSequence);
}

void CutScene::stop() {
    if (!playing_) return;
    // Read before the flag is cleared, since time() returns the old stoppedAt_ once playing_ is
    // false.
    stoppedAt_ = time();
    playing_ = false;
    stopSequence(kSequence);
}

void CutScene::skip() {
    if (playing_) end();
}

void CutScene::setPlaying(bool playing) {
    if (!playing)
        stop();
    else if (!playing_)
        play();
}

double CutScene::time() const {
    if (!playing_) return stoppedAt_;
    // The inner max() keeps the upper bound from falling below 0 for a negative duration, which
    // std::clamp does not allow.
    return std::clamp(now() - startedAt_, 0.0, std::max(0.0, double(duration)));
}

void CutScene::setTime(double seconds) {
    if (!playing_) {
        runtime().log().warning("CutScene of \"" + gameObject().path() +
                                "\" is not playing; its time can't be set");
        return;
    }
    const double playhead =
        std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, std::max(0.0, double(duration)));
    startedAt_ = now() - playhead;
    // Seeking back arms later events again; seeking forward leaves the skipped ones to the next
    // advance(). With events at 2, 4 and 8 and 6 seconds checked, setTime(3) makes 4 fire again,
    // and setTime(9) makes 8 fire on the next frame if the duration is longer than 9.
    if (playhead < checkedUpTo_) markFiredUpTo(playhead);
}

void CutScene::setEvents(std::vector<CutSceneEvent> events) {
    std::stable_sort(events.begin(), events.end(), byTime);
    events_ = std::move(events);
    // next_ is an index into the old list, so it is found again by time. New events at or before
    // the checked time count as fired.
    if (playing_) markFiredUpTo(checkedUpTo_);
}

void CutScene::addEvent(double time, UIEvent calls) {
    // upper_bound() places the event after those of the same time, so they fire in the order they
    // were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), CutSceneEvent{time, {}}, byTime);
    events_.insert(at, CutSceneEvent{time, std::move(calls)});
    if (playing_) markFiredUpTo(checkedUpTo_);
}

void CutScene::markFiredUpTo(double playhead) {
    checkedUpTo_ = playhead;
    next_ = size_t(
        std::upper_bound(events_.begin(), events_.end(), CutSceneEvent{playhead, {}}, byTime) -
        events_.begin());
}

Sequence CutScene::run(uint64_t playback) {
    do {
        // Waiting first means that events at time 0 fire on a later frame and not inside play().
        co_await nextFrame();
    } while (advance(playback));
}

bool CutScene::advance(uint64_t playback) {
    if (!playing_ || playback != playback_) return false;
    const double playhead = now() - startedAt_;
    if (playhead >= double(duration)) {
        end();
        return false;
    }
    checkedUpTo_ = playhead;
    size_t upTo = next_;
    while (upTo < events_.size() && events_[upTo].time <= playhead)
        ++upTo;
    fireUpTo(upTo);
    // Tested again because the calls just fired may have stopped or restarted the cut scene.
    return playing_ && playback == playback_;
}

// Reached when the time runs out and from skip(). Every event not yet fired fires now, even one
// timed past the duration. The state is settled first, so a call finds the cut scene stopped and
// may play it again.
void CutScene::end() {
    stoppedAt_ = std::max(0.0, double(duration));
    playing_ = false;
    checkedUpTo_ = std::numeric_limits<double>::infinity();
    stopSequence(kSequence);
    fireUpTo(events_.size());
}

void CutScene::fireUpTo(size_t upTo) {
    if (upTo <= next_) return;
    // Copied out, as a call may replace or grow events_ during the loop. The whole batch is
    // invoked even if one of its calls stops the cut scene.
    std::vector<UIEvent> batch;
    batch.reserve(upTo - next_);
    for (size_t i = next_; i < upTo; ++i)
        batch.push_back(events_[i].calls);
    next_ = upTo;
    for (const UIEvent& calls : batch)
        calls.invoke();
}

void describe(Type<CutScene>& t) {
    t.field("duration", &CutScene::duration)
        .field("playOnEnable", &CutScene::playOnEnable)
        .property("events", &CutScene::eventList, &CutScene::setEvents)
        .property("playing", &CutScene::isPlaying, &CutScene::setPlaying)
        .property("time", &CutScene::time, &CutScene::setTime)
        .operation("play", &CutScene::play)
        .operation("stop", &CutScene::stop)
        .operation("skip", &CutScene::skip);
}

}  // namespace engine
