/*
 * Buffers input as it is written and serves it to readers as one snapshot per frame. The setters
 * change next_; input() saves the old key and button bits, copies next_ into frame_ and empties
 * the per-frame parts of next_. Down and up queries compare frame_ with the saved bits. For held
 * state the last write before the phase is the one that counts.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {

Input& Runtime::input() {
    return context_.get<Input>();
}

namespace {

// How much a phase says about the finger, for merging two records of one frame.
int phaseWeight(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            // Ending weighs most, so a finger that began and ended within one frame is reported as
            // ended.
            return 3;
        case TouchPhase::Began:
            return 2;
        case TouchPhase::Moved:
            return 1;
        case TouchPhase::Stationary:
            return 0;
    }
    // Reached only by a value that no case names.
    return 0;
}

float keyAxis(const std::bitset<kKeyCount>& keys, Key plus, Key plusAlt, Key minus, Key minusAlt) {
    const bool up = keys[size_t(plus)] || keys[size_t(plusAlt)];
    const bool down = keys[size_t(minus)] || keys[size_t(minusAlt)];
    // Opposite directions cancel: D and A together give 1 - 1 = 0. Holding both D and the right
    // arrow still gives 1, not 2.
    return float(int(up) - int(down));
}

}  // namespace

Input::Input(Runtime& /*runtime*/) {}

Input& Input::current() {
    return Runtime::current().input();
}

void Input::input() {
    // The old bits must be saved before frame_ is overwritten, or no key or button would ever seem
    // to change.
    previousKeys_ = frame_.keys;
    previousButtons_ = frame_.mouseButtons;
    // Copied rather than moved, because held keys, buttons, axes and positions must remain in
    // next_ for the following frame.
    frame_ = next_;
    next_.touches.clear();
    next_.mouseDelta = {};
    next_.mouseScroll = 0;
}

void Input::setKey(Key which, bool down) {
    // The range check comes first because indexing a bitset with operator[] does not check bounds.
    if (int(which) < 0 || int(which) >= kKeyCount) {
        log().error(fmt::format("Input::setKey: key {} does not exist", int(which)));
        return;
    }
    // Mouse keys are stored only as button bits, so setKey and setMouseButton share one state.
    // Button 0 is valid, hence the test for >= 0.
    if (const int button = mouseButtonOf(which); button >= 0)
        next_.mouseButtons[size_t(button)] = down;
    else
        next_.keys[size_t(which)] = down;
}

bool Input::key(Key which) const {
    // An unknown key reads as not held and, unlike in setKey, nothing is logged.
    if (int(which) < 0 || int(which) >= kKeyCount) return false;
    if (const int button = mouseButtonOf(which); button >= 0)
        return frame_.mouseButtons[size_t(button)];
    return frame_.keys[size_t(which)];
}

bool Input::heldBefore(Key which) const {
    if (int(which) < 0 || int(which) >= kKeyCount) return false;
    // Uses the same routing as key, so that keyDown and keyUp compare the same bit in both frames.
    if (const int button = mouseButtonOf(which); button >= 0)
        return previousButtons_[size_t(button)];
    return previousKeys_[size_t(which)];
}

void Input::setAxis(std::string_view name, float value) {
    // A NaN let in here would pass through the clamp in axis and reach game code.
    if (!std::isfinite(value)) {
        log().error(fmt::format("Input::setAxis: axis \"{}\" cannot take {}; the value is ignored",
                                name, value));
        return;
    }
    // The map's transparent comparison takes the string_view as it is; a string is built only for
    // a new name.
    auto it = next_.axes.find(name);
    if (it == next_.axes.end())
        next_.axes.emplace(std::string(name), value);
    else
        it->second = value;
}

float Input::axis(std::string_view name) const {
    const auto written = frame_.axes.find(name);
    const float value = written == frame_.axes.end() ? 0.0f : written->second;
    // Keys and the written value add up before clamping: 0.5 with D held is 1.5 and reads 1, while
    // 0.5 with A held reads -0.5.
    if (name == kHorizontalAxis)
        return std::clamp(
            value + keyAxis(frame_.keys, Key::RightArrow, Key::D, Key::LeftArrow, Key::A), -1.0f,
            1.0f);
    if (name == kVerticalAxis)
        return std::clamp(
            value + keyAxis(frame_.keys, Key::UpArrow, Key::W, Key::DownArrow, Key::S), -1.0f,
            1.0f);
    // The mouse names are answered before written values are considered, so a value set under one
    // of them is not what this returns.
    if (name == kMouseXAxis) return frame_.mouseDelta.x;
    if (name == kMouseYAxis) return frame_.mouseDelta.y;
    if (name == kMouseScrollAxis) return frame_.mouseScroll;
    if (written != frame_.axes.end()) return value;
    // Written but not yet current is a known axis all the same.
    if (!next_.axes.contains(name) && !reportedAxes_.contains(name)) {
        // The set is mutable so that this const read can remember the name; otherwise a missing
        // axis would be logged on every read.
        reportedAxes_.emplace(name);
        log().error(fmt::format("Input: axis \"{}\" is not set up; it reads 0", name));
    }
    return 0;
}

void Input::addTouch(const Touch& touch) {
    auto same = std::find_if(next_.touches.begin(), next_.touches.end(),
                             [&touch](const Touch& t) { return t.fingerId == touch.fingerId; });
    if (same == next_.touches.end()) {
        next_.touches.push_back(touch);
        return;
    }
    same->position = touch.position;
    same->deltaPosition += touch.deltaPosition;
    // On equal weight the later phase wins, so Cancelled after Ended becomes Cancelled. Moved
    // after Began leaves Began in place, though position and movement are still updated.
    if (phaseWeight(touch.phase) >= phaseWeight(same->phase)) same->phase = touch.phase;
}

const Touch* Input::findTouch(int fingerId) const {
    // The returned pointer refers into frame_.touches, which the next input phase overwrites, so
    // it must not be kept across frames.
    for (const Touch& t : frame_.touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::moveMouse(Vec2 delta) {
    next_.mouseDelta += delta;
}

void Input::scrollMouse(float amount) {
    next_.mouseScroll += amount;
}

void Input::setMousePosition(Vec2 position) {
    next_.mousePosition = position;
}

bool Input::validButton(int button, const char* operation) const {
    if (button >= 0 && button < kMouseButtonCount) return true;
    log().error(fmt::format("Input::{}: mouse button {} does not exist; buttons are 0 to {}",
                            operation, button, kMouseButtonCount - 1));
    return false;
}

void Input::setMouseButton(int button, bool down) {
    if (validButton(button, "setMouseButton")) next_.mouseButtons[size_t(button)] = down;
}

bool Input::mouseButton(int button) const {
    // The check stands first so that a bad index short-circuits to false before the bitset is
    // touched.
    return validButton(button, "mouseButton") && frame_.mouseButtons[size_t(button)];
}

bool Input::mouseButtonDown(int button) const {
    return validButton(button, "mouseButtonDown") && frame_.mouseButtons[size_t(button)] &&
           !previousButtons_[size_t(button)];
}

bool Input::mouseButtonUp(int button) const {
    // A button that does not exist reads false here too, rather than counting as released.
    return validButton(button, "mouseButtonUp") && !frame_.mouseButtons[size_t(button)] &&
           previousButtons_[size_t(button)];
}

void Input::setAcceleration(Vec3 acceleration) {
    next_.acceleration = acceleration;
}

}  // namespace engine
