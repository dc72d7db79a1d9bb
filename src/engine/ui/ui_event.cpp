#include "engine/ui/ui_event.h"

#include "engine/core/game_object.h"

namespace engine {

void UIEvent::invoke(std::optional<double> dynamic) const {
    // A call may rewire this event; run over a copy.
    std::vector<EventListener> calls = listeners;
    for (const EventListener& l : calls) {
        Component* c = l.target.get();
        if (!c) continue;
        const OperationInfo* op = c->type().operation(l.operation);
        if (!op) continue;
        op->call(*c, l.argument.value_or(dynamic.value_or(0)));
    }
}

Json Codec<UIEvent>::toJson(const UIEvent& event) {
    Json list = Json::array();
    for (const EventListener& l : event.listeners) {
        Json entry;
        Component* c = l.target.get();
        entry["target"] = c ? Json(c->gameObject().path()) : Json(nullptr);
        if (c) entry["component"] = c->type().name;
        entry["call"] = l.operation;
        if (l.argument) entry["arg"] = *l.argument;
        list.push_back(entry);
    }
    return list;
}

std::string Codec<UIEvent>::fromJson(UIEvent& out, const Json& j, const RefResolver& resolver) {
    if (!j.is_array()) return expected(kind(), j);
    UIEvent parsed;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& entry = j[i];
        std::string at = "[" + std::to_string(i) + "]: ";
        if (!entry.is_object()) return at + expected("a call {\"target\", \"call\"}", entry);
        for (const auto& [key, value] : entry.items())
            if (key != "target" && key != "call" && key != "arg" && key != "component")
                return at + "unknown key \"" + key + "\"";
        if (!entry.contains("target") || !entry["target"].is_string())
            return at + "\"target\" must be the path of an object";
        if (!entry.contains("call") || !entry["call"].is_string())
            return at + "\"call\" must be the name of an operation";
        std::string path = entry["target"].get<std::string>();
        std::string call = entry["call"].get<std::string>();
        GameObject* object = resolver.findObject(path);
        if (!object) return at + "no object at " + path;

        Component* target = nullptr;
        if (entry.contains("component")) {
            if (!entry["component"].is_string()) return at + "\"component\" must be a type name";
            std::string typeName = entry["component"].get<std::string>();
            for (const auto& c : object->components())
                if (c->type().name == typeName) {
                    target = c.get();
                    break;
                }
            if (!target) return at + "object " + path + " has no " + typeName;
            if (!target->type().operation(call))
                return at + typeName + " has no operation \"" + call + "\"";
        } else {
            for (const auto& c : object->components())
                if (c->type().operation(call)) {
                    target = c.get();
                    break;
                }
            if (!target)
                return at + "no component of " + path + " has an operation \"" + call + "\"";
        }

        const OperationInfo& op = *target->type().operation(call);
        EventListener listener{Ref<Component>(target), call, std::nullopt};
        if (entry.contains("arg")) {
            const Json& arg = entry["arg"];
            if (op.arg == ArgKind::None) return at + "\"" + call + "\" takes no argument";
            if (op.arg == ArgKind::Int && !arg.is_number_integer())
                return at + "\"arg\": " + expected("an integer", arg);
            if (!arg.is_number()) return at + "\"arg\": " + expected("a number", arg);
            listener.argument = arg.get<double>();
        }
        parsed.listeners.push_back(std::move(listener));
    }
    out = std::move(parsed);
    return {};
}

}  // namespace engine
