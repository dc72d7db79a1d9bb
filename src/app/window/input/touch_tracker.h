#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/input/input_types.h"
#include "engine/math/vec.h"

namespace app {

// The fingers on the screen, under the small ids the game counts (0, 1, ... the lowest free
// one for a new finger) and the phases it reads: began, moved, ended, and stationary for a
// finger still down that did not move in a frame.
class TouchTracker {
  public:
    // The record of a finger event at `position` (canvas), or nothing for a finger that is
    // not known to be down (its lift after the window missed its press).
    std::optional<engine::Touch> down(SDL_TouchID device, SDL_FingerID finger,
                                      engine::Vec2 position);
    std::optional<engine::Touch> moved(SDL_TouchID device, SDL_FingerID finger,
                                       engine::Vec2 position);
    std::optional<engine::Touch> up(SDL_TouchID device, SDL_FingerID finger, engine::Vec2 position);
    // A new frame: lifted fingers give up their ids, and every finger still down is reported
    // stationary (a move in the frame merges over it).
    [[nodiscard]] std::vector<engine::Touch> nextFrame();
    // The fingers `gone(device, finger)` says are off the screen, lifted, as ended records.
    template <class Gone>
    [[nodiscard]] std::vector<engine::Touch> liftedWhere(Gone gone) {
        std::vector<engine::Touch> ended;
        for (Finger& f : fingers_) {
            if (f.lifted || !gone(f.device, f.finger)) continue;
            f.lifted = true;
            ended.push_back({f.id, engine::TouchPhase::Ended, f.position, {}});
        }
        return ended;
    }
    // Every finger lifted at once (the window lost the focus), as cancelled records.
    [[nodiscard]] std::vector<engine::Touch> cancelAll();

  private:
    struct Finger {
        SDL_TouchID device = 0;
        SDL_FingerID finger = 0;
        int id = 0;
        engine::Vec2 position;
        bool lifted = false;
    };
    Finger* find(SDL_TouchID device, SDL_FingerID finger);
    [[nodiscard]] int freeId() const;

    std::vector<Finger> fingers_;
};

}  // namespace app
