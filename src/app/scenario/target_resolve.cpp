/*
 * Looks up a parsed Target in the loaded scenes of a running game. resolve finds the root
 * component or object, then follows the links one by one, each starting from what the last one
 * found, and stops at the first that is not Found. Empty means nothing is there now, while Error
 * means the target cannot name anything as written. No result is cached, so each call sees the
 * scenes and preferences as they are at that moment.
 */
#include <fmt/format.h>

#include "app/scenario/step.h"
#include "app/scenario/target.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/prefs/preference_store.h"
#include "engine/reflect/registry.h"
#include "game/core/pref_keys.h"

namespace app::scenario {

namespace {

// Object and component are null in both Empty and Error results, so componentOf gives null for
// either.
Resolution empty(std::string reason) {
    return {Resolution::Kind::Empty, nullptr, nullptr, std::move(reason)};
}
Resolution error(std::string reason) {
    return {Resolution::Kind::Error, nullptr, nullptr, std::move(reason)};
}

// A component also brings its game object, since a `> Type` link searches from the object. A null
// pointer fails both casts and comes out Empty.
Resolution found(engine::Object* object) {
    if (auto* o = dynamic_cast<engine::GameObject*>(object))
        return {Resolution::Kind::Found, o, nullptr, {}};
    if (auto* c = dynamic_cast<engine::Component*>(object))
        return {Resolution::Kind::Found, &c->gameObject(), c, {}};
    return empty("the reference names nothing");
}

// Kept objects first, then scene order; active or not.
engine::Component* firstOfType(const engine::Runtime& runtime, const engine::TypeInfo& type) {
    for (const engine::Scene* scene : runtime.loadedScenes())
        for (const auto& object : scene->objects())
            for (const auto& c : object->components())
                if (c->type().isA(type)) return c.get();
    return nullptr;
}

// Follows one reference field of the component `from` stands for.
Resolution follow(const Resolution& from, const std::string& name, std::optional<size_t> index,
                  const std::string& fromText) {
    // A path root or a reference to a game object has no component whose fields could be read, so
    // a `> Type` link has to choose one first.
    if (!from.component)
        return error(fmt::format("{} is an object, not a component: write {} > Type first",
                                 fromText, fromText));
    // The type comes from the component actually found. Parsing could check no more than the first
    // field after a named type, so the same tests are made again here for every link.
    const engine::TypeInfo& type = from.component->type();
    const engine::FieldInfo* field = type.field(name);
    const std::string here = fmt::format("{}.{}", fromText, name);
    if (!field)
        return error(fmt::format("{} (a {}) has no field \"{}\"", fromText, type.name, name));
    if (!field->isReference)
        return error(
            fmt::format("{} is not a reference to an object: it holds {}", here, field->kindName));
    // One comparison covers both mismatches: a list without an index and an index on a single
    // reference.
    if (field->isList != index.has_value())
        return error(field->isList
                         ? fmt::format("{} is a list: name one element, as {}[0]", here, name)
                         : fmt::format("{} is not a list", here));
    if (index) {
        // The bound is tested before the element is read. In a list of 3, index 2 is the last that
        // passes; index 3 is an Error, whereas an empty element within the list is Empty.
        const size_t size = field->read(*from.component).size();
        if (*index >= size)
            return error(fmt::format("{}[{}] is past the end: the list has {} element{}", here,
                                     *index, size, size == 1 ? "" : "s"));
    }
    engine::Object* held = field->referenced(*from.component, index);
    if (!held)
        return empty(fmt::format("{}{} is empty", here, index ? fmt::format("[{}]", *index) : ""));
    return found(held);
}

// MainGameController.PlayerCar[i] for the saved "SelectedVehicle".
Resolution resolveBus(engine::Runtime& runtime) {
    const engine::TypeInfo* controller = engine::registry().find("MainGameController");
    if (!controller) return error(notAvailable("bus"));
    engine::Component* c = firstOfType(runtime, *controller);
    if (!c) return empty("bus: no MainGameController in the loaded scenes");
    // Read on every call, so `bus` follows a change of the saved choice during a run.
    const int selected = runtime.prefs().getInt(game::keys::kSelectedVehicle);
    // Must come before the cast to size_t, which would turn -1 into the largest possible index.
    if (selected < 0) return error(fmt::format("bus: the saved SelectedVehicle is {}", selected));
    Resolution from{Resolution::Kind::Found, &c->gameObject(), c, {}};
    // A saved 2 is looked up as PlayerCar[2]; a number past the end of the list becomes an Error
    // in follow.
    return follow(from, "PlayerCar", size_t(selected), "MainGameController");
}

}  // namespace

engine::GameObject* findPath(const engine::Runtime& runtime, std::string_view path) {
    // When several scenes hold the same path, the first in loading-list order wins.
    for (const engine::Scene* scene : runtime.loadedScenes())
        if (engine::GameObject* object = scene->find(path)) return object;
    return nullptr;
}

Resolution resolve(const Target& target, engine::Runtime& runtime) {
    Resolution current;
    // Grows only after a link has been followed, so a message names the part that worked: if `b`
    // fails in `Type.a.b`, this reads "Type.a".
    std::string text;
    switch (target.root) {
        case Target::Root::Type: {
            text = target.type->name;
            engine::Component* c = firstOfType(runtime, *target.type);
            if (!c) return empty(fmt::format("no {} in the loaded scenes", text));
            current = {Resolution::Kind::Found, &c->gameObject(), c, {}};
            break;
        }
        case Target::Root::Path: {
            text = target.path;
            engine::GameObject* object = findPath(runtime, target.path);
            if (!object) return empty(fmt::format("no object at {}", text));
            current = {Resolution::Kind::Found, object, nullptr, {}};
            break;
        }
        case Target::Root::Bus:
            text = "bus";
            current = resolveBus(runtime);
            // Only a Found result may reach the links, because the `> Type` branch below uses
            // current.object without testing it.
            if (current.kind != Resolution::Kind::Found) return current;
            break;
    }
    for (const TargetLink& link : target.links) {
        if (link.kind == TargetLink::Kind::Field) {
            current = follow(current, link.name, link.index, text);
            if (current.kind != Resolution::Kind::Found) return current;
            text += "." + link.name + (link.index ? fmt::format("[{}]", *link.index) : "");
        } else {
            engine::Component* c = current.object->getComponentInChildren(*link.type, true);
            if (!c)
                return empty(
                    fmt::format("no {} on or below {}", link.type->name, current.object->path()));
            current = {Resolution::Kind::Found, &c->gameObject(), c, {}};
            text += " > " + link.type->name;
        }
    }
    return current;
}

// A component of another type is no dead end: the search falls back to the object it sits on, so a
// target naming one component can stand for its neighbour.
engine::Component* componentOf(const Resolution& found, const engine::TypeInfo& type) {
    if (found.component && found.component->type().isA(type)) return found.component;
    return found.object ? found.object->getComponent(type) : nullptr;
}

}  // namespace app::scenario
