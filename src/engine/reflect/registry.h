#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Component;
class GameObject;
class Object;

using Json = nlohmann::json;

// Finds objects by path while a field is written (a scene being loaded, or the live scenes).
class RefResolver {
  public:
    virtual ~RefResolver() = default;
    // The object at a path like "/Canvas/CoinLabel", or nullptr.
    [[nodiscard]] virtual GameObject* findObject(std::string_view path) const = 0;
    // Whether `path` names an object the scene file holds but this build left out (a variant
    // not chosen): a reference to it reads as empty, as one to a removed object does.
    [[nodiscard]] virtual bool leftOut(std::string_view) const { return false; }
};

// Bit per per-frame callback a component type overrides; only those types are dispatched.
enum CallbackBits : uint8_t {
    kUpdate = 1,
    kLateUpdate = 2,
    kFixedUpdate = 4,
};

// A registered field: read and written as JSON values, so that scene files, the scenario
// runner and the command line share one path to every field.
struct FieldInfo {
    std::string name;
    std::string kindName;  // "an integer", "a list, each item a text", ... for messages
    bool isList = false;
    bool isReference = false;
    std::function<Json(const Component&)> read;
    // Returns an empty text on success, else the reason the value was refused.
    std::function<std::string(Component&, const Json&, const RefResolver&)> write;
    // Object held by a reference field (or element `index` of a list of references).
    std::function<Object*(const Component&, std::optional<size_t> index)> referenced;
    // A field the scene must set (Type::field with kRequired), and whether it is set.
    bool required = false;
    std::function<bool(const Component&)> isSet;
};

enum class ArgKind { None, Int, Float, Bool, Object };

// An operation callable by name: from delayed calls, UI wiring, timelines and scenarios.
// Number, whole-number and true/false arguments go through `call` (a true/false one as 1 or
// 0); an operation that takes an object reference goes through `callWith` instead.
struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, double)> call;
    // For ArgKind::Object: why `object` cannot be passed (an empty text when it can), and the
    // call with it.
    std::function<std::string(GameObject& object)> refuses;
    std::function<void(Component&, GameObject& object)> callWith;
};

struct TypeInfo;

// A named sequence a component can start by name.
struct SequenceInfo {
    std::string name;
    std::function<void(Component&)> start;
};

// Calls one per-frame callback on a run of entries, all of one type (engine/core/dispatch_run.h).
using CallbackRun = void (*)(Component* const* entries, size_t count);

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    uint8_t callbacks = 0;
    // For the callbacks in `callbacks`, of a type that can be made.
    CallbackRun updateRun = nullptr;
    CallbackRun lateUpdateRun = nullptr;
    CallbackRun fixedUpdateRun = nullptr;
    // Whether the type has a start of its own; one without it and without per-frame callbacks
    // is started as it becomes live, instead of waiting in the pending starts.
    bool overridesStart = true;
    // Whether the type has an onAnimatorIK of its own; the animator pass calls only those.
    bool overridesAnimatorIK = true;
    // Whether the type has an onDestroy of its own; a retirement calls only those.
    bool overridesOnDestroy = true;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<SequenceInfo> sequences;

    // Lookups that also search the base types, nearest first.
    [[nodiscard]] const FieldInfo* field(std::string_view name) const;
    [[nodiscard]] const OperationInfo* operation(std::string_view name) const;
    [[nodiscard]] const SequenceInfo* sequence(std::string_view name) const;
    [[nodiscard]] bool isA(const TypeInfo& other) const;
    // Every field of this type and its bases, base fields first.
    [[nodiscard]] std::vector<const FieldInfo*> allFields() const;
    // The names of the required fields that `component` (of this type) leaves unset, in
    // allFields order.
    [[nodiscard]] std::vector<std::string_view> unsetRequiredFields(
        const Component& component) const;
};

// Every component type the runtime can create or name.
class Registry {
  public:
    [[nodiscard]] const TypeInfo* find(std::string_view name) const;
    [[nodiscard]] const TypeInfo* find(std::type_index type) const;
    [[nodiscard]] std::vector<const TypeInfo*> types() const;

    // Used by Type<T>; returns the existing entry when the type is already registered.
    TypeInfo& insert(std::type_index type, std::string name, bool& isNew);

  private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

// The process's registry of component types.
[[nodiscard]] Registry& registry();

}  // namespace engine
