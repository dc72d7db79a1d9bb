#pragma once

// Registering a component type: its name, factory, fields, operations and sequences,
// written once in a plain `describe(Type<T>&)` function next to the class.

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/dispatch_run.h"
#include "engine/reflect/codec.h"
#include "engine/reflect/registry.h"

namespace engine {

// A call's number for a whole-number operation: a slider's value may be any double, and a
// conversion outside int's range would be undefined, so it is held to the range (and, as a
// plain conversion does, cut toward zero).
[[nodiscard]] inline int wholeArgument(double v) {
    if (std::isnan(v)) return 0;
    const double rounded = std::trunc(v);
    if (rounded <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (rounded >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return int(rounded);
}

// Marks a field the scene must set (`t.field("panel", &T::panel, kRequired)`); the type's
// unsetRequiredFields names those a component leaves unset.
struct RequiredField {};
inline constexpr RequiredField kRequired;

// Whether a required field holds something: a reference naming an object (one the level load
// left out counts, as the scene named it), a clip naming a clip.
template <class M>
concept Settable = requires(const M& m) {
    m.isSet();
};
template <class M>
concept TestsAsBool = std::is_class_v<M> && std::is_constructible_v<bool, const M&>;
template <class M>
concept SetOrUnset = Settable<M> || TestsAsBool<M>;

template <SetOrUnset M>
[[nodiscard]] bool fieldIsSet(const M& value) {
    if constexpr (Settable<M>)
        return value.isSet();
    else
        return static_cast<bool>(value);
}

template <class T>
class Type {
  public:
    explicit Type(TypeInfo& info) : info_(info) {}

    // Lookups of fields and operations fall back to the base type's.
    template <class B>
    Type& base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = &typeInfoOf(typeid(B));
        return *this;
    }

    template <class M>
    Type& field(std::string name, M T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.kindName = Codec<M>::kind();
        f.isList = isVector<M>::value;
        f.isReference = ReferenceCodec<M> || isReferenceList<M>::value;
        f.read = [member](const Component& c) {
            return Codec<M>::toJson(static_cast<const T&>(c).*member);
        };
        f.write = [member](Component& c, const Json& j, const RefResolver& r) {
            return Codec<M>::fromJson(static_cast<T&>(c).*member, j, r);
        };
        f.referenced = [member](const Component& c, std::optional<size_t> index) -> Object* {
            const M& value = static_cast<const T&>(c).*member;
            if constexpr (ReferenceCodec<M>) {
                return index ? nullptr : Codec<M>::referenced(value);
            } else if constexpr (isReferenceList<M>::value) {
                if (!index || *index >= value.size()) return nullptr;
                return Codec<typename M::value_type>::referenced(value[*index]);
            } else {
                return nullptr;
            }
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    template <class M>
    Type& field(std::string name, M T::*member, RequiredField) {
        static_assert(SetOrUnset<M>, "a required field is a reference or a clip, set or not");
        field(std::move(name), member);
        FieldInfo& f = info_.fields.back();
        f.required = true;
        f.isSet = [member](const Component& c) {
            return fieldIsSet(static_cast<const T&>(c).*member);
        };
        return *this;
    }

    // A class-wide variable, read and written through any instance: every instance shows the
    // same value, and a write through one is seen by all.
    template <class M>
    Type& staticField(std::string name, M* variable) {
        static_assert(!ReferenceCodec<M>, "a class-wide reference would outlive its scene");
        FieldInfo f;
        f.name = std::move(name);
        f.kindName = Codec<M>::kind();
        f.isList = isVector<M>::value;
        f.read = [variable](const Component&) { return Codec<M>::toJson(*variable); };
        f.write = [variable](Component&, const Json& j, const RefResolver& r) {
            return Codec<M>::fromJson(*variable, j, r);
        };
        f.referenced = [](const Component&, std::optional<size_t>) -> Object* { return nullptr; };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field read and written through member functions (a property with side effects). The
    // getter may return the value or a reference to it.
    template <class G, class S>
    Type& property(std::string name, G (T::*getter)() const, void (T::*setter)(S)) {
        using M = std::remove_cvref_t<S>;
        static_assert(std::is_same_v<std::remove_cvref_t<G>, M>);
        FieldInfo f;
        f.name = std::move(name);
        f.kindName = Codec<M>::kind();
        f.isList = isVector<M>::value;
        f.read = [getter](const Component& c) {
            return Codec<M>::toJson((static_cast<const T&>(c).*getter)());
        };
        f.write = [getter, setter](Component& c, const Json& j, const RefResolver& r) {
            M value = (static_cast<const T&>(c).*getter)();
            std::string error = Codec<M>::fromJson(value, j, r);
            if (error.empty()) (static_cast<T&>(c).*setter)(std::move(value));
            return error;
        };
        f.referenced = [](const Component&, std::optional<size_t>) -> Object* { return nullptr; };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    Type& operation(std::string name, void (T::*fn)()) {
        return add(std::move(name), ArgKind::None,
                   [fn](Component& c, double) { (static_cast<T&>(c).*fn)(); });
    }
    Type& operation(std::string name, void (T::*fn)(int)) {
        return add(std::move(name), ArgKind::Int,
                   [fn](Component& c, double v) { (static_cast<T&>(c).*fn)(wholeArgument(v)); });
    }
    Type& operation(std::string name, void (T::*fn)(float)) {
        return add(std::move(name), ArgKind::Float,
                   [fn](Component& c, double v) { (static_cast<T&>(c).*fn)(float(v)); });
    }
    Type& operation(std::string name, void (T::*fn)(bool)) {
        return add(std::move(name), ArgKind::Bool,
                   [fn](Component& c, double v) { (static_cast<T&>(c).*fn)(v != 0); });
    }
    // An operation on an object reference (to the object, or to its first component of type R).
    template <class R>
    Type& operation(std::string name, void (T::*fn)(Ref<R>)) {
        OperationInfo op;
        op.name = std::move(name);
        op.arg = ArgKind::Object;
        op.call = [](Component&, double) {};
        op.refuses = [](GameObject& object) -> std::string {
            if constexpr (std::is_same_v<R, GameObject>) {
                return {};
            } else {
                if (object.getComponent<R>()) return {};
                return "object " + object.path() + " has no " + typeInfoOf(typeid(R)).name;
            }
        };
        op.callWith = [fn](Component& c, GameObject& object) {
            if constexpr (std::is_same_v<R, GameObject>)
                (static_cast<T&>(c).*fn)(Ref<GameObject>(&object));
            else
                (static_cast<T&>(c).*fn)(Ref<R>(object.getComponent<R>()));
        };
        info_.operations.push_back(std::move(op));
        return *this;
    }
    Type& sequence(std::string name, Sequence (T::*fn)()) {
        std::string label = name;
        info_.sequences.push_back({std::move(name), [fn, label](Component& c) {
                                       c.startSequence((static_cast<T&>(c).*fn)(), label);
                                   }});
        return *this;
    }

  private:
    Type& add(std::string name, ArgKind arg, std::function<void(Component&, double)> call) {
        OperationInfo op;
        op.name = std::move(name);
        op.arg = arg;
        op.call = std::move(call);
        info_.operations.push_back(std::move(op));
        return *this;
    }

    template <class M>
    struct isVector : std::false_type {};
    template <class E>
    struct isVector<std::vector<E>> : std::true_type {};
    template <class M>
    struct isReferenceList : std::false_type {};
    template <class E>
    struct isReferenceList<std::vector<E>> : std::bool_constant<ReferenceCodec<E>> {};

    TypeInfo& info_;
};

// Which per-frame callbacks T overrides; a callback T does not declare names Component's.
template <class T>
constexpr uint8_t callbackBitsOf() {
    uint8_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), decltype(&Component::update)>)
        bits |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), decltype(&Component::lateUpdate)>)
        bits |= kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), decltype(&Component::fixedUpdate)>)
        bits |= kFixedUpdate;
    return bits;
}

template <class T>
concept Describable = requires(Type<T>& t) {
    describe(t);
};

// Registers T under `name` (once; later calls return the first registration).
template <class T>
const TypeInfo& registerType(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    bool isNew = false;
    TypeInfo& info = registry().insert(typeid(T), std::move(name), isNew);
    if (!isNew) return info;
    info.callbacks = callbackBitsOf<T>();
    info.overridesStart = !std::is_same_v<decltype(&T::start), decltype(&Component::start)>;
    info.overridesAnimatorIK =
        !std::is_same_v<decltype(&T::onAnimatorIK), decltype(&Component::onAnimatorIK)>;
    info.overridesOnDestroy =
        !std::is_same_v<decltype(&T::onDestroy), decltype(&Component::onDestroy)>;
    if constexpr (!std::is_abstract_v<T>) {
        info.create = [] { return std::make_unique<T>(); };
        if (info.callbacks & kUpdate) info.updateRun = &DispatchRun<T>::update;
        if (info.callbacks & kLateUpdate) info.lateUpdateRun = &DispatchRun<T>::lateUpdate;
        if (info.callbacks & kFixedUpdate) info.fixedUpdateRun = &DispatchRun<T>::fixedUpdate;
    }
    if constexpr (Describable<T>) {
        Type<T> type(info);
        describe(type);
    }
    return info;
}

}  // namespace engine
