#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/codec.h"
#include "engine/ui/ui_event.h"

namespace engine {

template <class T>
class Type;

// One timed scene event: the wired calls made `time` seconds into the cut-scene.
struct CutSceneEvent {
    double time = 0;
    UIEvent calls;
};

// In scene files a list in time order (equal times keep their order):
//   [{"time": 4.5, "calls": [{"target": "/Managers/Game", "call": "OnEndCutScene"}]}]
// "calls" is wired like a button's onClick.
template <>
struct Codec<std::vector<CutSceneEvent>> {
    static std::string kind() { return "a list of timed events {\"time\", \"calls\"}"; }
    static Json toJson(const std::vector<CutSceneEvent>& events);
    static std::string fromJson(std::vector<CutSceneEvent>& out, const Json& j,
                                const RefResolver& resolver);
};

// A cut-scene's timeline: timed scene events over a length of game time. It plays from 0
// each time it becomes live (with playOnEnable), and stops when it stops being live. Each
// frame after the updates, the events whose time the playhead has reached fire, each once, in
// list order; all the events that fall due in one frame fire together, even if one of them
// switches the cut-scene off. Reaching the end, or skip(), fires every event not yet fired
// and stops, so a skip still makes the final calls. The playhead is game time, frozen while
// the time scale is 0.
//
// It runs as a sequence rather than in update so that its calls fire where every other timed
// call fires (after the updates, with the delayed calls) and end with its object like them.
class CutScene final : public Component {
  public:
    float duration = 0;  // seconds; a negative length ends at the first frame
    bool playOnEnable = true;

    void onEnable() override;
    void onDisable() override;

    // From 0, also when already playing; logs a warning and does nothing when not live.
    void play();
    // Stops where it is; the events not yet fired stay unfired.
    void stop();
    // Jumps to the end: fires every event not yet fired, in order, then stops. Does nothing
    // when not playing.
    void skip();

    [[nodiscard]] bool isPlaying() const { return playing_; }
    // true plays (unless already playing), false stops.
    void setPlaying(bool playing);
    // The playhead in seconds, 0 to the duration; where it stopped once stopped.
    [[nodiscard]] double time() const;
    // Moves the playhead while playing (clamped to the length). Going forward, the events
    // passed over fire at the next frame's check, as if the time had passed; going back,
    // the events after the new time fire again when reached.
    void setTime(double seconds);
    // Events fired in the current (or last) playback.
    [[nodiscard]] size_t firedCount() const { return next_; }

    [[nodiscard]] const std::vector<CutSceneEvent>& events() const { return events_; }
    // Sorted by time, equal times keeping their order. While playing, the events at or
    // before the playhead of the last check count as fired; the others fire when reached.
    void setEvents(std::vector<CutSceneEvent> events);
    // After the events already at that time; counted as fired like setEvents.
    void addEvent(double time, UIEvent calls);

  private:
    friend void describe(Type<CutScene>& t);

    [[nodiscard]] std::vector<CutSceneEvent> eventList() const { return events_; }
    [[nodiscard]] double now() const;
    Sequence run(uint64_t playback);
    // One frame's check; tells whether the same playback goes on.
    bool advance(uint64_t playback);
    void end();
    // Fires events [next_, upTo) as one batch; next_ moves first, so the calls may restart,
    // stop or rewire the cut-scene without a second firing.
    void fireUpTo(size_t upTo);
    void markFiredUpTo(double playhead);

    std::vector<CutSceneEvent> events_;
    bool playing_ = false;
    double startedAt_ = 0;  // the game time at which the playhead was 0
    double stoppedAt_ = 0;
    double checkedUpTo_ = -std::numeric_limits<double>::infinity();
    size_t next_ = 0;  // the first event not yet fired
    uint64_t playback_ = 0;
};

void describe(Type<CutScene>& t);

}  // namespace engine
