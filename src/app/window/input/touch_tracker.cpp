/*
 * Turns raw finger events into touch records with small ids, all kept in one list of fingers. A
 * finger enters on its first press or move, is updated by later moves and is marked lifted by up()
 * or cancelAll(). Lifted entries stay until nextFrame() drops them, so that call has to open each
 * frame.
 */
#include "app/window/input/touch_tracker.h"

#include <algorithm>

namespace app {

using engine::Touch;
using engine::TouchPhase;

TouchTracker::Finger* TouchTracker::find(SDL_TouchID device, SDL_FingerID finger) {
    for (Finger& f : fingers_)
        if (f.device == device && f.finger == finger && !f.lifted) return &f;
    return nullptr;
}

// Lifted fingers still count as taken here. With ids 0 and 2 in the list the answer is 1; with an
// empty list it is 0.
int TouchTracker::freeId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(),
                         [id](const Finger& f) { return f.id == id; }))
            return id;
}

std::optional<Touch> TouchTracker::down(SDL_TouchID device, SDL_FingerID finger,
                                        engine::Vec2 position) {
    // A second press of a finger already down becomes a move, which keeps one entry and one id per
    // finger.
    if (find(device, finger)) return moved(device, finger, position);
    Finger f{device, finger, freeId(), position, false};
    fingers_.push_back(f);
    return Touch{f.id, TouchPhase::Began, position, {}};
}

std::optional<Touch> TouchTracker::moved(SDL_TouchID device, SDL_FingerID finger,
                                         engine::Vec2 position) {
    Finger* f = find(device, finger);
    // A move without a known press starts the touch. The two calls cannot loop, since down() adds
    // the finger when find() has nothing.
    if (!f) return down(device, finger, position);
    const engine::Vec2 delta = position - f->position;
    f->position = position;
    return Touch{f->id, TouchPhase::Moved, position, delta};
}

std::optional<Touch> TouchTracker::up(SDL_TouchID device, SDL_FingerID finger,
                                      engine::Vec2 position) {
    Finger* f = find(device, finger);
    if (!f) return std::nullopt;
    const engine::Vec2 delta = position - f->position;
    f->position = position;
    // The id stays taken until the frame is over, so that a new finger does not merge into
    // this one's last record.
    f->lifted = true;
    return Touch{f->id, TouchPhase::Ended, position, delta};
}

std::vector<Touch> TouchTracker::nextFrame() {
    // Dropping the lifted fingers first frees their ids and keeps them out of the stationary
    // records.
    std::erase_if(fingers_, [](const Finger& f) { return f.lifted; });
    std::vector<Touch> still;
    for (const Finger& f : fingers_)
        still.push_back({f.id, TouchPhase::Stationary, f.position, {}});
    return still;
}

std::vector<Touch> TouchTracker::cancelAll() {
    std::vector<Touch> cancelled;
    for (Finger& f : fingers_) {
        // A finger already lifted this frame has had its last record.
        if (f.lifted) continue;
        f.lifted = true;
        cancelled.push_back({f.id, TouchPhase::Cancelled, f.position, {}});
    }
    return cancelled;
}

}  // namespace app
