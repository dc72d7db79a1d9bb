#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/scenario/word_cursor.h"

namespace engine {
class Component;
class GameObject;
class Runtime;
struct TypeInfo;
}  // namespace engine

namespace app::scenario {

// One step from a target's root: a reference field (`.field`, `.field[i]`) or the first
// component of a type on the object or below it (`> Type`).
struct TargetLink {
    enum class Kind { Field, Below };
    Kind kind = Kind::Field;
    std::string name;                        // the field, or the type's name
    std::optional<size_t> index;             // Field: the element of a list field
    const engine::TypeInfo* type = nullptr;  // Below
};

// A scene object or component named the way scenarios name them: `Type`, `/A/B/C` or `bus`,
// followed by links.
struct Target {
    enum class Root { Type, Path, Bus };
    Root root = Root::Type;
    const engine::TypeInfo* type = nullptr;  // Root::Type
    std::string path;                        // Root::Path
    std::vector<TargetLink> links;
    std::string text;  // as written, for messages
};

// Reads a target from the cursor: one word, then any number of `> Type` pairs. Type and field
// names are checked against the registry where the type is known before the run.
[[nodiscard]] Target takeTarget(WordCursor& words);

// What a target names in the running game.
struct Resolution {
    enum class Kind {
        Found,
        Empty,  // destroyed, never there, or an empty reference: `expect missing` holds
        Error,  // the target cannot name anything (not a reference, past the end of a list)
    };
    Kind kind = Kind::Found;
    engine::GameObject* object = nullptr;
    engine::Component* component = nullptr;  // null when the target names an object
    std::string reason;                      // Empty and Error: what was found instead
};

[[nodiscard]] Resolution resolve(const Target& target, engine::Runtime& runtime);

// The component of type `type` that a target stands for: its own component when it is one,
// else the first of that type on its object.
[[nodiscard]] engine::Component* componentOf(const Resolution& found, const engine::TypeInfo& type);

// Finds the object at a path from a scene root, in every loaded scene (kept objects first).
[[nodiscard]] engine::GameObject* findPath(const engine::Runtime& runtime, std::string_view path);

}  // namespace app::scenario
