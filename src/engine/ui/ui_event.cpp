/*
 * Runs wired steps and converts them to and from scene JSON. Reading checks an entry's keys,
 * resolves its target, then hands it to the switch or the call reader; steps gather in a local
 * event that replaces the caller's only once the whole list is good. A target the resolver reports
 * as left out becomes a placeholder, so the other steps keep their positions. Operations are
 * stored by name and looked up again at each invoke, where a step that cannot be resolved is
 * passed over and the rest still run.
 */
#include "engine/ui/ui_event.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"

namespace engine {

// A stored false is still a value, and that is what marks the step as a switch rather than a call.
EventListener EventListener::switchObject(GameObject& object, bool active) {
    EventListener listener;
    listener.object = Ref<GameObject>(object);
    listener.activate = active;
    return listener;
}

void UIEvent::invoke(std::optional<double> dynamic) const {
    // A call may rewire this event; run over a copy.
    std::vector<EventListener> calls = listeners;
    for (const EventListener& l : calls) {
        // Asks whether the optional holds a value, not whether it is true: steps that switch an
        // object off come through here too.
        if (l.activate) {
            if (GameObject* object = l.object.get()) object->setActive(*l.activate);
            continue;
        }
        // Looked up only when the step's turn comes, because earlier steps have run by then and
        // may have changed what exists.
        Component* c = l.target.get();
        if (!c) continue;
        const OperationInfo* op = c->type().operation(l.operation);
        if (!op) continue;
        if (op->arg == ArgKind::Object) {
            // An object operation without its object is skipped; the dynamic value is a number and
            // cannot stand in for it.
            if (GameObject* argument = l.argumentObject.get()) op->callWith(*c, *argument);
            continue;
        }
        // The fixed argument wins, then the dynamic value, then 0. With a slider at 0.7, a step
        // wired with 3 receives 3 and one without an argument receives 0.7.
        op->call(*c, l.argument.value_or(dynamic.value_or(0)));
    }
}

Json Codec<UIEvent>::toJson(const UIEvent& event) {
    Json list = Json::array();
    for (const EventListener& l : event.listeners) {
        Json entry;
        if (l.activate) {
            const GameObject* object = l.object.get();
            entry["target"] = object ? Json(object->path()) : Json(nullptr);
            entry["setActive"] = *l.activate;
            list.push_back(entry);
            continue;
        }
        Component* c = l.target.get();
        entry["target"] = c ? Json(c->gameObject().path()) : Json(nullptr);
        // Written even when only one component has the operation, so that reading back does not
        // depend on the order of the object's components.
        if (c) entry["component"] = c->type().name;
        entry["call"] = l.operation;
        // Null when the target is gone or does not know the operation; a fixed argument is then
        // written as a plain number, since its kind cannot be told.
        const OperationInfo* op = c ? c->type().operation(l.operation) : nullptr;
        if (op && op->arg == ArgKind::Object) {
            const GameObject* argument = l.argumentObject.get();
            entry["argRef"] = argument ? Json(argument->path()) : Json(nullptr);
        }
        if (l.argument) {
            // A whole-number or flag operation reads its argument back only when written as one.
            if (op && op->arg == ArgKind::Int)
                entry["arg"] = int64_t(*l.argument);
            else if (op && op->arg == ArgKind::Bool)
                entry["arg"] = *l.argument != 0;
            else
                entry["arg"] = *l.argument;
        }
        list.push_back(entry);
    }
    return list;
}

namespace {

// The switch form: {"target", "setActive"} and nothing else.
std::string readSwitch(EventListener& out, const Json& entry, GameObject& object) {
    for (const char* key : {"call", "arg", "argRef", "component"})
        if (entry.contains(key))
            return std::string("\"setActive\" switches an object and takes no \"") + key + "\"";
    // The key must be present here; fromJson chooses this reader only after finding it.
    const Json& active = entry["setActive"];
    if (!active.is_boolean()) return "\"setActive\": " + expected("true or false", active);
    out = EventListener::switchObject(object, active.get<bool>());
    return {};
}

// A step whose target the build left out: kept in its place, and skipped as a step whose
// object has gone is.
EventListener leftOutStep(const Json& entry) {
    // Only the kind of step and the operation's name are kept. Arguments are neither read nor
    // checked, as there is no component whose operation could say what it takes.
    EventListener step;
    if (entry.contains("setActive") && entry["setActive"].is_boolean()) {
        step.object = Ref<GameObject>::fromId(kLeftOutHandle);
        step.activate = entry["setActive"].get<bool>();
    } else {
        step.target = Ref<Component>::fromId(kLeftOutHandle);
        if (entry.contains("call") && entry["call"].is_string())
            step.operation = entry["call"].get<std::string>();
    }
    return step;
}

// The object argument of an operation that takes one: "argRef", the path of an object that
// carries what the operation needs.
std::string readObjectArgument(EventListener& listener, const OperationInfo& op, const Json& entry,
                               const RefResolver& resolver) {
    if (entry.contains("arg"))
        return "\"" + op.name + "\" takes an object: give its path as \"argRef\", not \"arg\"";
    if (!entry.contains("argRef"))
        return "\"" + op.name + "\" takes an object: \"argRef\" must give its path";
    const Json& ref = entry["argRef"];
    if (!ref.is_string()) return "\"argRef\" must be the path of an object";
    const std::string path = ref.get<std::string>();
    GameObject* argument = resolver.findObject(path);
    // Accepted without asking op.refuses, which needs the object itself to judge it.
    if (!argument && resolver.leftOut(path)) {
        listener.argumentObject = Ref<GameObject>::fromId(kLeftOutHandle);
        return {};
    }
    if (!argument) return "\"argRef\": no object at " + path;
    if (std::string why = op.refuses(*argument); !why.empty()) return "\"argRef\": " + why;
    listener.argumentObject = Ref<GameObject>(argument);
    return {};
}

// Settles the component first, because the argument kind of its operation decides whether "arg" or
// "argRef" may be given. `out` is written only on success.
std::string readCall(EventListener& out, const Json& entry, GameObject& object,
                     const std::string& path, const RefResolver& resolver) {
    if (!entry.contains("call") || !entry["call"].is_string())
        return "\"call\" must be the name of an operation (or \"setActive\" true or false)";
    std::string call = entry["call"].get<std::string>();

    Component* target = nullptr;
    if (entry.contains("component")) {
        if (!entry["component"].is_string()) return "\"component\" must be a type name";
        std::string typeName = entry["component"].get<std::string>();
        // The first component of the named type is the one used; if it lacks the operation, a
        // second of the same type is not tried.
        for (const auto& c : object.components())
            if (c->type().name == typeName) {
                target = c.get();
                break;
            }
        if (!target) return "object " + path + " has no " + typeName;
        if (!target->type().operation(call)) return typeName + " has no operation \"" + call + "\"";
    } else {
        // Without a type name, component order decides between two that share the operation.
        for (const auto& c : object.components())
            if (c->type().operation(call)) {
                target = c.get();
                break;
            }
        if (!target) return "no component of " + path + " has an operation \"" + call + "\"";
    }

    // Both branches above return unless the target has this operation, so the lookup cannot give
    // null.
    const OperationInfo& op = *target->type().operation(call);
    EventListener listener(Ref<Component>(target), call);
    if (op.arg == ArgKind::Object) {
        if (std::string error = readObjectArgument(listener, op, entry, resolver); !error.empty())
            return error;
        out = std::move(listener);
        return {};
    }
    if (entry.contains("argRef"))
        return "\"" + call + "\" takes no object; \"argRef\" is for operations that do";
    // Without "arg" the argument stays empty, and invoke fills in the dynamic value or 0.
    if (entry.contains("arg")) {
        const Json& arg = entry["arg"];
        if (op.arg == ArgKind::None) return "\"" + call + "\" takes no argument";
        if (op.arg == ArgKind::Bool) {
            if (!arg.is_boolean()) return "\"arg\": " + expected("true or false", arg);
            // Fixed arguments are all held as a double; toJson goes by the operation's kind to
            // write this one back as true or false.
            listener.argument = arg.get<bool>() ? 1.0 : 0.0;
        } else if (op.arg == ArgKind::Int) {
            // Goes by how the number is written: 3 passes, 3.0 does not.
            if (!arg.is_number_integer()) return "\"arg\": " + expected("an integer", arg);
            int whole = 0;
            if (std::string error = integerIn(whole, arg, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max());
                !error.empty())
                return "\"arg\": " + error;
            listener.argument = whole;
        } else {
            if (!arg.is_number()) return "\"arg\": " + expected("a number", arg);
            // Operations take a float: a larger number would reach them as infinity.
            if (std::abs(arg.get<double>()) > double(std::numeric_limits<float>::max()))
                return "\"arg\": number " + arg.dump() + " is out of range";
            listener.argument = arg.get<double>();
        }
    }
    out = std::move(listener);
    return {};
}

}  // namespace

std::string Codec<UIEvent>::fromJson(UIEvent& out, const Json& j, const RefResolver& resolver) {
    if (!j.is_array()) return expected(kind(), j);
    UIEvent parsed;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& entry = j[i];
        // Positions count from 0, so a problem in the second entry starts with "[1]: ".
        std::string at = "[" + std::to_string(i) + "]: ";
        if (!entry.is_object())
            return at + expected(
                            "a call {\"target\", \"call\"} or a switch {\"target\", "
                            "\"setActive\"}",
                            entry);
        // Without this check a misspelt "arg" would be ignored and the step would run with the
        // dynamic value or 0.
        for (const auto& [key, value] : entry.items())
            if (key != "target" && key != "call" && key != "arg" && key != "argRef" &&
                key != "component" && key != "setActive")
                return at + "unknown key \"" + key + "\"";
        if (!entry.contains("target") || !entry["target"].is_string())
            return at + "\"target\" must be the path of an object";
        std::string path = entry["target"].get<std::string>();
        GameObject* object = resolver.findObject(path);
        if (!object && resolver.leftOut(path)) {
            parsed.listeners.push_back(leftOutStep(entry));
            continue;
        }
        if (!object) return at + "no object at " + path;

        EventListener listener;
        // The presence of "setActive" alone decides, whatever its value; an entry that also has
        // "call" is then refused by readSwitch.
        std::string problem = entry.contains("setActive")
                                  ? readSwitch(listener, entry, *object)
                                  : readCall(listener, entry, *object, path, resolver);
        if (!problem.empty()) return at + problem;
        parsed.listeners.push_back(std::move(listener));
    }
    out = std::move(parsed);
    return {};
}

}  // namespace engine
