#pragma once

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "app/window/ui/pointer_event.h"

namespace app {

// How a pointer works the things one can press, as on a phone's screen: the target a press
// lands on captures that pointer until it lifts, shows as held while the pointer is over it,
// and is clicked when the pointer lifts over it. One press per pointer; a new press of the
// same pointer (its lift was missed) starts over. The UI's widgets and the ads' overlays share
// it; `Target` is what they press (a widget, an overlay's button, or nothing of theirs to act
// on while the pointer is still theirs).
template <class Target>
class PressBehaviour {
  public:
    struct Step {
        // The pointer belongs to this behaviour's targets: the layers below must not see it.
        bool captured = false;
        // The target that holds the pointer, on a press and a move (until the next step).
        Target* held = nullptr;
        // The target the pointer lifted over, on a lift.
        std::optional<Target> clicked;
    };

    // `pressAt(canvas)` tells what a press there captures (nothing: the pointer is not ours);
    // `isOver(target, canvas)` whether a moved or lifted pointer is over its target.
    template <class PressAt, class IsOver>
    Step step(const PointerEvent& event, PressAt&& pressAt, IsOver&& isOver) {
        auto found = std::find_if(captures_.begin(), captures_.end(), [&event](const Capture& c) {
            return c.pointer == event.pointer;
        });
        if (event.phase == PointerEvent::Phase::Down) {
            if (found != captures_.end()) captures_.erase(found);
            std::optional<Target> target = pressAt(event.canvas);
            if (!target) return {};
            captures_.push_back({event.pointer, std::move(*target), true});
            return {true, &captures_.back().target, std::nullopt};
        }
        if (found == captures_.end()) return {};
        found->over = isOver(std::as_const(found->target), event.canvas);
        if (event.phase == PointerEvent::Phase::Move) return {true, &found->target, std::nullopt};
        std::optional<Target> clicked;
        if (found->over) clicked = std::move(found->target);
        captures_.erase(found);
        return {true, nullptr, std::move(clicked)};
    }

    // The first target held by a pointer over it now that `matches`, for the pressed look.
    template <class Matches>
    [[nodiscard]] const Target* heldOver(Matches&& matches) const {
        for (const Capture& c : captures_)
            if (c.over && matches(c.target)) return &c.target;
        return nullptr;
    }

  private:
    struct Capture {
        long long pointer;
        Target target;
        bool over = true;
    };
    std::vector<Capture> captures_;
};

}  // namespace app
