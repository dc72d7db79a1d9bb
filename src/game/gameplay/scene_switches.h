#pragma once

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

// The tag of the bus's colliders, the only bodies the level's triggers react to.
inline constexpr std::string_view kPlayerTag = "Player";

// The collider belongs to the bus: its object's tag is exactly "Player".
[[nodiscard]] bool isPlayer(const engine::Collider& other);

// Switches the object on or off; an empty reference is left alone.
void switchObject(const engine::Ref<engine::GameObject>& object, bool on);

// Removes the object from the scene for good; an empty reference is left alone.
void destroyObject(const engine::Ref<engine::GameObject>& object);

// Puts `object` on the world position of `pose`, then gives it the world rotation of `pose`.
void placeAt(engine::GameObject& object, const engine::Transform& pose);

// The component T on the object itself, else the first one below it, switched on or not.
template <class T>
[[nodiscard]] T* findOn(const engine::GameObject& object) {
    return object.getComponentInChildren<T>(true);
}

}  // namespace game
