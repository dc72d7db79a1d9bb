/*
 * Gives the gameplay and menu scripts null-tolerant ways to switch, destroy and place scene
 * objects, plus the test for the bus. Callers can pass references that a scene left empty without
 * checking them first.
 */
#include "game/gameplay/scene_switches.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

namespace game {

bool isPlayer(const engine::Collider& other) {
    return other.gameObject().compareTag(kPlayerTag);
}

void switchObject(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* target = object.get()) target->setActive(on);
}

void destroyObject(const engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* target = object.get()) target->runtime().destroy(*target);
}

void placeAt(engine::GameObject& object, const engine::Transform& pose) {
    object.transform().setPosition(pose.position());
    object.transform().setRotation(pose.rotation());
}

}  // namespace game
