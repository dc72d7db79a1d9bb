/*
 * On each hand-placement pass the code writes full-weight position and rotation goals for the
 * hands whose targets are set, or zeroes the right-hand and look-at weights when ikActive is off.
 * The Animator is looked up once, in start, and the passes then work through that stored
 * reference.
 */
#include "game/scene/ikhandler.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

namespace {

void pinHand(engine::Animator& animator, engine::AvatarIKGoal hand,
             const engine::Transform& target) {
    animator.setIKPositionWeight(hand, 1);
    animator.setIKRotationWeight(hand, 1);
    animator.setIKPosition(hand, target.position());
    animator.setIKRotation(hand, target.rotation());
}

}  // namespace

void Ikhandler::start() {
    animator = gameObject().getComponent<engine::Animator>();
    if (!animator)
        engine::log().warning("Ikhandler on " + gameObject().path() +
                              ": the object has no Animator, the hands are not placed");
}

// The targets are read afresh on each pass, so the hands follow them when they move. A target that
// is not set leaves its hand's goal and weights as they were, and does not stop the other hand
// from being placed.
void Ikhandler::onAnimatorIK(int) {
    engine::Animator* a = animator.get();
    if (!a) return;
    if (ikActive) {
        if (const engine::Transform* right = rightHandObj.get())
            pinHand(*a, engine::AvatarIKGoal::RightHand, *right);
        if (const engine::Transform* left = lefthandObj.get())
            pinHand(*a, engine::AvatarIKGoal::LeftHand, *left);
    } else {
        // The left hand keeps whatever was last written for it.
        a->setIKPositionWeight(engine::AvatarIKGoal::RightHand, 0);
        a->setIKRotationWeight(engine::AvatarIKGoal::RightHand, 0);
        a->setLookAtWeight(0);
    }
}

void describe(engine::Type<Ikhandler>& t) {
    t.field("animator", &Ikhandler::animator)
        .field("ikActive", &Ikhandler::ikActive)
        .field("rightHandObj", &Ikhandler::rightHandObj)
        .field("lefthandObj", &Ikhandler::lefthandObj);
}

}  // namespace game
