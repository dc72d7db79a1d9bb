#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/anim/animator_parameters.h"
#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

template <class T>
class Type;

// The goals of a humanoid figure's hand and foot placement.
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

// Where one goal is pulled to (world space) and how strongly, 0 (not at all) to 1.
struct IKGoal {
    Vec3 position;
    Quat rotation;
    float positionWeight = 0;
    float rotationWeight = 0;
};

// An animator as data: the parameters its scene declares and the placement goals that
// onAnimatorIK writes, for the window's drawing to pose the figure. While live it takes part
// in the animator pass (AnimatorPass), which calls onAnimatorIK on its object's behaviours and
// moves the pose tables of the renderers and images on its object and below it by its flags.
//
// Reading or writing a parameter the animator does not declare, or one of another kind, logs a
// warning and changes nothing. A trigger stays set until resetTrigger: there is no state
// machine here to consume it.
class Animator final : public Component {
  public:
    // Whether the pose and tint tables that follow this animator move with unscaled time, as a
    // fade that must run while the game is paused; otherwise with game time.
    bool unscaledTime = false;

    void onEnable() override;
    void onDisable() override;

    // Declares (or redeclares) a parameter, as a scene file does.
    void addParameter(std::string name, AnimatorParameter parameter);
    [[nodiscard]] bool hasParameter(std::string_view name) const;
    // The parameter, or nullptr; logs nothing.
    [[nodiscard]] const AnimatorParameter* findParameter(std::string_view name) const;
    [[nodiscard]] const AnimatorParameters& parameters() const { return parameters_; }

    void setBool(std::string_view name, bool value);
    // Also reads whether a trigger is set.
    [[nodiscard]] bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    [[nodiscard]] float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    [[nodiscard]] int getInteger(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    void setIKPosition(AvatarIKGoal goal, Vec3 position);
    void setIKRotation(AvatarIKGoal goal, Quat rotation);
    // Weights are clamped to [0, 1].
    void setIKPositionWeight(AvatarIKGoal goal, float weight);
    void setIKRotationWeight(AvatarIKGoal goal, float weight);
    [[nodiscard]] const IKGoal& ikGoal(AvatarIKGoal goal) const;

    // Where the head looks, and how strongly (clamped to [0, 1]).
    void setLookAtPosition(Vec3 position) { lookAtPosition_ = position; }
    void setLookAtWeight(float weight);
    [[nodiscard]] Vec3 lookAtPosition() const { return lookAtPosition_; }
    [[nodiscard]] float lookAtWeight() const { return lookAtWeight_; }

  private:
    friend void describe(Type<Animator>& t);

    AnimatorParameters parameters_;
    std::array<IKGoal, 4> goals_{};
    Vec3 lookAtPosition_;
    float lookAtWeight_ = 0;
};

void describe(Type<Animator>& t);

}  // namespace engine
