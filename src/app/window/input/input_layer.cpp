/*
 * Turns SDL events into the runtime's input state: keys, mouse, touches, axes and tilt. Events
 * come in through handleEvent, which picks a helper by type and returns whether the event was used
 * up here. Both it and draw first call startFrameIfNew, so whichever runs first after the
 * runtime's frame count changes does the once-a-frame work of dropping stale presses and reporting
 * resting fingers. Keys are counted by what holds them, and stick and trigger values are
 * remembered between events, because an event tells of only one source at a time.
 */
#include "app/window/input/input_layer.h"

#include <algorithm>
#include <cmath>

#include "app/window/input/key_map.h"
#include "app/window/input/pointer_space.h"
#include "app/window/viewport.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace app {

namespace {

// Gamepad button sources are counted after every keyboard scancode.
constexpr int kPadSource = SDL_NUM_SCANCODES;
// A stick this close to its centre reads as centred.
constexpr float kStickDeadZone = 0.2f;
// The window's edge (or the stick's) as a sideways tilt of half a g: what steers fully at the
// tilt controls' usual sensitivity.
constexpr float kFullTilt = 0.5f;

// Scales a raw stick value to -1..1 and stretches what lies beyond the dead zone over the whole
// range, so the output starts from 0 at its edge without a jump. A raw 16384 is about 0.5 and
// gives (0.5 - 0.2) / 0.8 = 0.375; -32768 falls just below -1 and is clamped.
float stickValue(int16_t raw) {
    const float v = std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
    if (std::fabs(v) < kStickDeadZone) return 0.0f;
    return std::copysign((std::fabs(v) - kStickDeadZone) / (1.0f - kStickDeadZone), v);
}

// A device lying face up, tipped sideways by `side` (-1..1 of a full tilt).
engine::Vec3 tiltOf(float side) {
    const float x = std::clamp(side, -1.0f, 1.0f) * kFullTilt;
    // The z part keeps the vector one g long: a full tilt gives x = 0.5 and z = -0.866.
    return {x, 0.0f, -std::sqrt(1.0f - x * x)};
}

// Whether SDL knows the touch device and has no such finger down on it (tests send fingers of
// devices SDL never saw: those are left to their events).
bool fingerIsUp(SDL_TouchID device, SDL_FingerID finger) {
    bool known = false;
    for (int d = 0; d < SDL_GetNumTouchDevices() && !known; ++d)
        known = SDL_GetTouchDevice(d) == device;
    if (!known) return false;
    for (int i = 0; i < SDL_GetNumTouchFingers(device); ++i)
        if (const SDL_Finger* down = SDL_GetTouchFinger(device, i); down && down->id == finger)
            return false;
    return true;
}

}  // namespace

// When SDL's controller support fails to start, the other inputs still work; padReady_ records
// whether the destructor has a subsystem to quit.
InputLayer::InputLayer() {
    padReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// The controllers are closed before the subsystem they belong to is quit.
InputLayer::~InputLayer() {
    for (auto& [id, controller] : controllers_)
        SDL_GameControllerClose(controller);
    if (padReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void InputLayer::draw(engine::Runtime& runtime, const Viewport& /*viewport*/) {
    startFrameIfNew(runtime);
}

// Does its work once for each new frameCount; frameSeen_ starts at -1, so frame 0 counts as new.
// Fingers found to be up are marked lifted first, so that nextFrame drops them instead of
// reporting them stationary after their end.
void InputLayer::startFrameIfNew(engine::Runtime& runtime) {
    const int64_t frame = runtime.clock().frameCount;
    if (frame == frameSeen_) return;
    frameSeen_ = frame;
    engine::Input& input = runtime.input();
    letGoOfWhatSdlSaysIsUp(input);
    for (const engine::Touch& touch : touches_.nextFrame())
        input.addTouch(touch);
}

void InputLayer::letGoOfWhatSdlSaysIsUp(engine::Input& input) {
    // A release a layer above took would otherwise hold a pedal down for good.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetMouseFocus()) {
        // This only lets buttons go. A button SDL shows as held is not pressed here, since a layer
        // above may have taken that press. Without mouse focus the check is skipped.
        const Uint32 held = SDL_GetMouseState(nullptr, nullptr);
        for (Uint8 b : {Uint8(SDL_BUTTON_LEFT), Uint8(SDL_BUTTON_RIGHT), Uint8(SDL_BUTTON_MIDDLE)})
            if (!(held & SDL_BUTTON(b))) input.setMouseButton(mouseButtonIndex(b), false);
    }
    for (const engine::Touch& touch : touches_.liftedWhere(fingerIsUp))
        input.addTouch(touch);
}

// A key stays down until its last holder lets go: if two scancodes give the same key and both are
// pressed, releasing one leaves the other in the set. Pressing again from the same source adds
// nothing, and a release from a source that holds nothing is harmless.
void InputLayer::hold(engine::Input& input, engine::Key key, int source, bool down) {
    std::set<int>& holders = holders_[size_t(key)];
    if (down)
        holders.insert(source);
    else
        holders.erase(source);
    input.setKey(key, !holders.empty());
}

// Clears the holders as well as the keys; a holder left behind would keep its key down after the
// next press and release from another source.
void InputLayer::releaseEverything(engine::Input& input) {
    for (size_t k = 0; k < holders_.size(); ++k) {
        if (holders_[k].empty()) continue;
        holders_[k].clear();
        input.setKey(engine::Key(k), false);
    }
    for (int button = 0; button < engine::kMouseButtonCount; ++button)
        input.setMouseButton(button, false);
    for (const engine::Touch& touch : touches_.cancelAll())
        input.addTouch(touch);
}

// Sets the pointer's canvas position and steers by its place across the window. In a viewport 1280
// pixels wide, pixel 960 gives 0.75 * 2 - 1 = 0.5, half of the full tilt. A viewport with no width
// leaves the last tilt in place.
void InputLayer::mouseAt(engine::Input& input, const PointerSpace& space, float x, float y) {
    input.setMousePosition(space.canvasOfPoint({x, y}));
    const Viewport& viewport = space.viewport();
    if (viewport.width > 0)
        input.setAcceleration(
            tiltOf((space.pixelOfPoint({x, y}).x / float(viewport.width)) * 2.0f - 1.0f));
}

void InputLayer::padAxis(engine::Input& input, SDL_GameControllerAxis axis, int16_t value) {
    if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return;
    const bool trigger =
        axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // Triggers rest at 0 and go one way, so they skip the dead zone and are clamped to 0..1.
    pad_[size_t(axis)] =
        trigger ? std::clamp(float(value) / 32767.0f, 0.0f, 1.0f) : stickValue(value);
    // The axes are worked out again from all the remembered values, as the vertical one mixes
    // three: a full right trigger with the stick pulled back by 0.5 gives 1 - 0 - 0.5 = 0.5.
    const float steer = pad_[SDL_CONTROLLER_AXIS_LEFTX];
    input.setAxis(engine::kHorizontalAxis, steer);
    // SDL counts the stick's y downwards; pushing it away from the player drives forwards.
    input.setAxis(engine::kVerticalAxis, std::clamp(pad_[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] -
                                                        pad_[SDL_CONTROLLER_AXIS_TRIGGERLEFT] -
                                                        pad_[SDL_CONTROLLER_AXIS_LEFTY],
                                                    -1.0f, 1.0f));
    // Only stick movement sets the tilt, so a trigger event does not overwrite the tilt the mouse
    // gave.
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) input.setAcceleration(tiltOf(steer));
}

bool InputLayer::handleEvent(const SDL_Event& event, engine::Runtime& runtime,
                             const Viewport& viewport) {
    // Must come before the event is handled, so that its records land on top of the new frame's
    // stationary ones.
    startFrameIfNew(runtime);
    engine::Input& input = runtime.input();
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The first press already holds the key, so repeats are used up without a lookup, even
            // for keys the game does not read.
            if (event.key.repeat) return true;
            const auto key = keyForScancode(event.key.keysym.scancode);
            if (!key) return false;
            hold(input, *key, int(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEMOTION: {
            // SDL also makes mouse events out of touches; the finger events below carry those, and
            // taking both would count a touch twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            const PointerSpace space = PointerSpace::ofWindowId(event.motion.windowID, viewport);
            mouseAt(input, space, float(event.motion.x), float(event.motion.y));
            input.moveMouse(
                space.canvasMotionOfPoints({float(event.motion.xrel), float(event.motion.yrel)}));
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;
            const int button = mouseButtonIndex(event.button.button);
            if (button < 0) return false;
            mouseAt(input, PointerSpace::ofWindowId(event.button.windowID, viewport),
                    float(event.button.x), float(event.button.y));
            input.setMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
            const float amount = float(event.wheel.y);
            // A flipped wheel reports its amount with the opposite sign, so negating it gives one
            // direction for all mice.
            input.scrollMouse(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -amount : amount);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const engine::Vec2 at =
                PointerSpace(viewport).canvasOfFinger({event.tfinger.x, event.tfinger.y});
            const SDL_TouchID device = event.tfinger.touchId;
            const SDL_FingerID finger = event.tfinger.fingerId;
            const std::optional<engine::Touch> touch =
                event.type == SDL_FINGERDOWN     ? touches_.down(device, finger, at)
                : event.type == SDL_FINGERMOTION ? touches_.moved(device, finger, at)
                                                 : touches_.up(device, finger, at);
            if (touch) input.addTouch(*touch);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // Here `which` is a device index, but in the removal event it is the joystick's
            // instance id, so the map is keyed by instance id.
            const int index = event.cdevice.which;
            if (SDL_GameController* pad = SDL_GameControllerOpen(index))
                controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto it = controllers_.find(event.cdevice.which);
            if (it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
            }
            // pad_ is shared by all controllers and a removed one sends no more axis events, so
            // the values are zeroed here or its last steering would stay.
            pad_ = {};
            input.setAxis(engine::kHorizontalAxis, 0);
            input.setAxis(engine::kVerticalAxis, 0);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            padAxis(input, SDL_GameControllerAxis(event.caxis.axis), event.caxis.value);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto key = keyForPadButton(SDL_GameControllerButton(event.cbutton.button));
            if (!key) return false;
            // The offset keeps button numbers apart from scancodes in the holder sets: button 0
            // becomes SDL_NUM_SCANCODES, one past the scancode range.
            hold(input, *key, kPadSource + event.cbutton.button,
                 event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_WINDOWEVENT:
            // Keys released while another window had the focus never come back up here.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseEverything(input);
            // Reported as not used, even after the release, because a window event is not input.
            return false;
        default:
            return false;
    }
}

}  // namespace app
