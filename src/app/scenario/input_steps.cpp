// `touch` and `mouse`: what the player's fingers and mouse do, written into the running game's
// input between frames, as the window layer would. The next frame's input phase takes it up.

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "app/scenario/check_support.h"
#include "app/scenario/steps.h"
#include "engine/input/input.h"

namespace app::scenario {

namespace {

// Writes one thing into the running game's input.
template <class Write>
class InputStep final : public Step {
  public:
    explicit InputStep(Write write) : write_(std::move(write)) {}
    Outcome run(ScenarioRun& run) const override {
        if (auto stop = requireRunning(run)) return *stop;
        write_(run.runtime()->input());
        return Outcome::done();
    }

  private:
    Write write_;
};

// A touch goes through the run's pointer, so a window's touch events carry it when one draws.
class TouchStep final : public Step {
  public:
    explicit TouchStep(engine::Touch touch) : touch_(touch) {}
    Outcome run(ScenarioRun& run) const override {
        if (auto stop = requireRunning(run)) return *stop;
        run.pointer().touch(run, touch_);
        return Outcome::done();
    }

  private:
    engine::Touch touch_;
};

template <class Write>
StepPtr inputStep(WordCursor& words, Write write) {
    words.end();
    return std::make_unique<InputStep<Write>>(std::move(write));
}

// Screen positions and movements in pixels, held as floats.
float takeCoordinate(WordCursor& words, std::string_view what) {
    const double v = words.takeNumber(what);
    if (std::fabs(v) > double(std::numeric_limits<float>::max()))
        throw ParseError(fmt::format("{} {} does not fit a float", what, formatNumber(v)));
    return float(v);
}

}  // namespace

StepPtr parseTouch(WordCursor& words) {
    engine::Touch touch;
    touch.fingerId = int(words.takeInteger("a finger number", 0, 9));
    touch.phase = *engine::touchPhaseFromName(
        words.takeChoice({"began", "moved", "stationary", "ended", "cancelled"}));
    touch.position.x = takeCoordinate(words, "the touch's x");
    touch.position.y = takeCoordinate(words, "the touch's y");
    if (!words.atEnd()) {
        touch.deltaPosition.x = takeCoordinate(words, "the touch's dx");
        touch.deltaPosition.y = takeCoordinate(words, "the touch's dy");
    }
    words.end();
    return std::make_unique<TouchStep>(touch);
}

StepPtr parseMouse(WordCursor& words) {
    const std::string what = words.takeChoice({"axis", "scroll", "key"});
    if (what == "axis") {
        engine::Vec2 delta;
        delta.x = takeCoordinate(words, "the mouse's x axis");
        delta.y = takeCoordinate(words, "the mouse's y axis");
        return inputStep(words, [delta](engine::Input& input) { input.moveMouse(delta); });
    }
    if (what == "scroll") {
        const float amount = takeCoordinate(words, "the scroll amount");
        return inputStep(words, [amount](engine::Input& input) { input.scrollMouse(amount); });
    }
    const int button = words.takeChoice({"0", "1", "2"}).front() - '0';
    const bool down = words.takeChoice({"down", "up"}) == "down";
    return inputStep(words,
                     [button, down](engine::Input& input) { input.setMouseButton(button, down); });
}

}  // namespace app::scenario
