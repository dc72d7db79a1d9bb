#pragma once

#include <bitset>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input_types.h"
#include "engine/math/vec.h"

namespace engine {

// The player's input, one frame at a time. The window layer (or a scenario) writes between
// frames; the frame's input phase makes what was written the frame's input, which game code
// then reads for the rest of the frame and the next frame's physics steps. Writes therefore
// show in the reads only after the next input phase.
//
// Two kinds of state:
// - held: keys, mouse buttons, mouse position, named axis values and the device's
//   acceleration keep their value until written again;
// - per frame: touches, mouse movement and scrolling belong to the one frame that follows
//   their writing, and read as empty in the frame after. A finger that stays on the screen
//   is reported again each frame (moved or stationary); one that is not reported is not on
//   the screen.
class Input final : public RuntimeSystem {
  public:
    explicit Input(Runtime& runtime);

    // The input of the current runtime.
    [[nodiscard]] static Input& current();

    // Makes the written input the frame's input (the frame's input phase).
    void input() override;

    // Keys. The mouse keys write and read the mouse buttons.
    void setKey(Key which, bool down);
    // Held in this frame.
    [[nodiscard]] bool key(Key which) const;
    // Went down, or up, between the previous frame and this one.
    [[nodiscard]] bool keyDown(Key which) const { return key(which) && !heldBefore(which); }
    [[nodiscard]] bool keyUp(Key which) const { return !key(which) && heldBefore(which); }

    // Named axes. "Horizontal" is right/D minus left/A, "Vertical" up/W minus down/S, each plus
    // the value written for that name, clamped to -1..1. "Mouse X" and "Mouse Y" read the
    // frame's mouse movement, "Mouse ScrollWheel" its scrolling. Any other name reads the
    // value written for it; a name never written reads 0 and is reported once.
    void setAxis(std::string_view name, float value);
    [[nodiscard]] float axis(std::string_view name) const;

    // Touches of the next frame. A second record for a finger already written merges into the
    // first: the latest position, the movements added up, and the phase that says most
    // (ended or cancelled over began, began over moved or stationary).
    void addTouch(const Touch& touch);
    [[nodiscard]] const std::vector<Touch>& touches() const { return frame_.touches; }
    [[nodiscard]] int touchCount() const { return int(frame_.touches.size()); }
    // The frame's record of that finger, or nullptr.
    [[nodiscard]] const Touch* findTouch(int fingerId) const;

    // Mouse. Movement and scrolling of the next frame add up; buttons and position are held.
    void moveMouse(Vec2 delta);
    void scrollMouse(float amount);
    void setMouseButton(int button, bool down);
    void setMousePosition(Vec2 position);
    [[nodiscard]] Vec2 mouseDelta() const { return frame_.mouseDelta; }
    [[nodiscard]] float mouseScroll() const { return frame_.mouseScroll; }
    [[nodiscard]] Vec2 mousePosition() const { return frame_.mousePosition; }
    [[nodiscard]] bool mouseButton(int button) const;
    [[nodiscard]] bool mouseButtonDown(int button) const;
    [[nodiscard]] bool mouseButtonUp(int button) const;

    // The device's acceleration in g along the screen's axes (x right, y up, z out of the
    // screen); tilting the device to the right makes x positive. Held until written again.
    void setAcceleration(Vec3 acceleration);
    [[nodiscard]] Vec3 acceleration() const { return frame_.acceleration; }

  private:
    struct State {
        std::bitset<kKeyCount> keys;
        std::bitset<kMouseButtonCount> mouseButtons;
        std::map<std::string, float, std::less<>> axes;
        std::vector<Touch> touches;
        Vec2 mouseDelta;
        float mouseScroll = 0;
        Vec2 mousePosition;
        Vec3 acceleration;
    };

    [[nodiscard]] bool validButton(int button, const char* operation) const;
    [[nodiscard]] bool heldBefore(Key which) const;

    State next_;   // what the next input phase makes current
    State frame_;  // the frame's input
    std::bitset<kKeyCount> previousKeys_;
    std::bitset<kMouseButtonCount> previousButtons_;
    mutable std::set<std::string, std::less<>> reportedAxes_;
};

}  // namespace engine
