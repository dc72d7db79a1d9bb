/*
 * Converts field values to and from JSON through a Codec specialisation picked at compile time by
 * the field's type. fromJson returns an empty text on success and a message otherwise, and it
 * assigns its output only on success, so a refused value leaves the field as it was. Lists and
 * vectors pass each item to the codec of its type and put the index before that codec's message,
 * so nested errors read as a path like "[2]: [0]: ". Reference codecs also need the RefResolver,
 * which turns paths into objects.
 */
#pragma once

// How each kind of field value is read from and written to JSON.

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/reflect/registry.h"

namespace engine {

// "a text", "a number", ... : what a JSON value is, for messages.
[[nodiscard]] std::string describeJson(const Json& value);
[[nodiscard]] std::string expected(std::string_view kind, const Json& got);

// Declared but not defined, so a field whose type has no codec fails to compile. The second
// parameter is there for the specialisations that select a family of types with enable_if.
template <class M, class = void>
struct Codec;

// A whole number within [lo, hi], refused when it is not a whole number or lies outside:
// "expected an integer from LO to HI, got VALUE". The check is made before any conversion, so
// 2^64 - 1 never reads as -1.
template <class I>
[[nodiscard]] std::string integerIn(I& out, const Json& j, I lo, I hi) {
    // Wider types would not fit the 64-bit reads below.
    static_assert(std::is_integral_v<I> && sizeof(I) <= sizeof(int64_t));
    const std::string range = "an integer from " + std::to_string(lo) + " to " + std::to_string(hi);
    if (!j.is_number_integer()) return expected(range, j);
    // The JSON number is read with the signedness it is held in, and std::cmp_* compares by value
    // across signedness. With a plain >=, a lo of -5 would turn into a huge unsigned number and 7
    // would seem to lie below it.
    const bool inRange = j.is_number_unsigned() ? std::cmp_greater_equal(j.get<uint64_t>(), lo) &&
                                                      std::cmp_less_equal(j.get<uint64_t>(), hi)
                                                : std::cmp_greater_equal(j.get<int64_t>(), lo) &&
                                                      std::cmp_less_equal(j.get<int64_t>(), hi);
    if (!inRange) return "expected " + range + ", got " + j.dump();
    // After the range check this cast cannot change the value.
    out = j.is_number_unsigned() ? I(j.get<uint64_t>()) : I(j.get<int64_t>());
    return {};
}

template <>
struct Codec<int> {
    static std::string kind() { return "an integer"; }
    static Json toJson(int v) { return v; }
    static std::string fromJson(int& out, const Json& j, const RefResolver&) {
        // Tested here first so that a text or a fraction gets the short "an integer" message and
        // not one that spells out the limits of int.
        if (!j.is_number_integer()) return expected(kind(), j);
        return integerIn(out, j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }
};

template <class F>
struct Codec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static std::string kind() { return "a number"; }
    static Json toJson(F v) { return v; }
    static std::string fromJson(F& out, const Json& j, const RefResolver&) {
        if (!j.is_number()) return expected(kind(), j);
        // An overflow would store infinity, which JSON cannot even write back.
        const double value = j.get<double>();
        // The number is checked as a double before it is narrowed: 1e39 is above the largest
        // float, about 3.4e38, and is refused. A number in range is rounded to the nearest value F
        // can hold, so 0.1 is accepted.
        if (std::abs(value) > double(std::numeric_limits<F>::max()))
            return "number " + j.dump() + " is out of range";
        out = F(value);
        return {};
    }
};

template <>
struct Codec<bool> {
    static std::string kind() { return "a boolean"; }
    static Json toJson(bool v) { return v; }
    static std::string fromJson(bool& out, const Json& j, const RefResolver&) {
        if (!j.is_boolean()) return expected(kind(), j);
        out = j.get<bool>();
        return {};
    }
};

template <>
struct Codec<std::string> {
    static std::string kind() { return "a text"; }
    static Json toJson(const std::string& v) { return v; }
    static std::string fromJson(std::string& out, const Json& j, const RefResolver&) {
        if (!j.is_string()) return expected(kind(), j);
        out = j.get<std::string>();
        return {};
    }
};

// Vectors are lists of their axes; each axis must fit a float.
template <class V, size_t N>
struct VectorCodec {
    // The first pass checks the shape, so a wrong length or a non-number is answered with the
    // description of the whole vector. The second pass converts, and its errors name the axis,
    // such as "[1]: ". The result is built in a local, so a failure on the last axis does not
    // leave out half changed.
    static std::string fromJson(V& out, const Json& j, const RefResolver& resolver,
                                const std::string& kind) {
        if (!j.is_array() || j.size() != N) return expected(kind, j);
        for (size_t i = 0; i < N; ++i)
            if (!j[i].is_number()) return expected(kind, j);
        V parsed;
        auto parts = axes(parsed);
        for (size_t i = 0; i < N; ++i)
            if (std::string error = Codec<float>::fromJson(*parts[i], j[i], resolver);
                !error.empty())
                return "[" + std::to_string(i) + "]: " + error;
        out = parsed;
        return {};
    }

  private:
    // Pointers to the members in the order of the JSON list. The if constexpr keeps v.z from being
    // compiled for a two-axis type; the pointers are valid as long as v is.
    static std::array<float*, N> axes(V& v) {
        if constexpr (N == 2)
            return {&v.x, &v.y};
        else
            return {&v.x, &v.y, &v.z};
    }
};

template <>
struct Codec<Vec2> {
    static std::string kind() { return "a vector [x, y]"; }
    static Json toJson(Vec2 v) { return Json::array({v.x, v.y}); }
    static std::string fromJson(Vec2& out, const Json& j, const RefResolver& resolver) {
        return VectorCodec<Vec2, 2>::fromJson(out, j, resolver, kind());
    }
};

template <>
struct Codec<Vec3> {
    static std::string kind() { return "a vector [x, y, z]"; }
    static Json toJson(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
    static std::string fromJson(Vec3& out, const Json& j, const RefResolver& resolver) {
        return VectorCodec<Vec3, 3>::fromJson(out, j, resolver, kind());
    }
};

// A rotation is its four components [x, y, z, w]; it is stored normalised, and a zero one,
// which is no rotation at all, is refused.
template <>
struct Codec<Quat> {
    static std::string kind() { return "a rotation [x, y, z, w]"; }
    static Json toJson(Quat q) { return Json::array({q.x, q.y, q.z, q.w}); }
    static std::string fromJson(Quat& out, const Json& j, const RefResolver& resolver) {
        if (!j.is_array() || j.size() != 4) return expected(kind(), j);
        float parts[4];
        for (size_t i = 0; i < 4; ++i) {
            if (!j[i].is_number()) return expected(kind(), j);
            if (std::string error = Codec<float>::fromJson(parts[i], j[i], resolver);
                !error.empty())
                return "[" + std::to_string(i) + "]: " + error;
        }
        const Quat parsed{parts[0], parts[1], parts[2], parts[3]};
        // Tested before normalising, because a rotation of length zero has no direction to keep.
        // Any other length is accepted: [0, 0, 0, 2] is stored as [0, 0, 0, 1].
        if (dot(parsed, parsed) == 0.0f) return "a rotation cannot be [0, 0, 0, 0]";
        out = normalized(parsed);
        return {};
    }
};

// An enumeration is its underlying number; values the enumeration does not name are kept, for
// code that gives them a meaning of their own.
template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using Underlying = std::underlying_type_t<E>;
    static std::string kind() { return "an integer"; }
    static Json toJson(E v) { return static_cast<int64_t>(v); }
    static std::string fromJson(E& out, const Json& j, const RefResolver&) {
        // The limits are those of the underlying type, not of the named values: an enum over
        // uint8_t takes 0 to 255 and refuses 300.
        Underlying value{};
        if (std::string error = integerIn(value, j, std::numeric_limits<Underlying>::min(),
                                          std::numeric_limits<Underlying>::max());
            !error.empty())
            return error;
        out = static_cast<E>(value);
        return {};
    }
};

// A reference is written as the path of an object ("/Canvas/Label") or null; a reference to
// a component takes the first component of that type on the object.
template <class T>
struct Codec<Ref<T>> {
    static std::string kind() {
        if constexpr (std::is_same_v<T, GameObject>)
            return "a reference to an object";
        else
            return "a reference to a " + typeInfoOf(typeid(T)).name;
    }
    // A reference whose get() yields nothing is written as null. A component is written as the
    // path of its object, so reading it back depends on the field's type to find the component
    // again.
    static Json toJson(const Ref<T>& ref) {
        T* target = ref.get();
        if (!target) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            return target->path();
        else
            return target->gameObject().path();
    }
    static std::string fromJson(Ref<T>& out, const Json& j, const RefResolver& resolver) {
        if (j.is_null()) {
            out = nullptr;
            return {};
        }
        if (!j.is_string()) return expected(kind(), j);
        const std::string path = j.get<std::string>();
        GameObject* object = resolver.findObject(path);
        // Asked only when the lookup found nothing. A path the resolver knows to be left out is
        // not an error: the reference gets the id kLeftOutHandle in place of an object's, and
        // reading goes on. Any other unknown path is refused.
        if (!object && resolver.leftOut(path)) {
            out = Ref<T>::fromId(kLeftOutHandle);
            return {};
        }
        if (!object) return "no object at " + path;
        if constexpr (std::is_same_v<T, GameObject>) {
            out = Ref<GameObject>(object);
        } else {
            // The object exists, but the field can only hold a T, so an object without such a
            // component is refused by name.
            T* component = object->getComponent<T>();
            if (!component) return "object " + path + " has no " + typeInfoOf(typeid(T)).name;
            out = Ref<T>(component);
        }
        return {};
    }
    static Object* referenced(const Ref<T>& ref) { return ref.get(); }
};

template <class E>
struct Codec<std::vector<E>> {
    static std::string kind() { return "a list, each item " + Codec<E>::kind(); }
    static Json toJson(const std::vector<E>& list) {
        Json j = Json::array();
        for (const E& e : list)
            j.push_back(Codec<E>::toJson(e));
        return j;
    }
    static std::string fromJson(std::vector<E>& out, const Json& j, const RefResolver& resolver) {
        if (!j.is_array()) return expected(kind(), j);
        // Sized up front, so an element type must be default-constructible.
        std::vector<E> parsed(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // Each item is read into a local, as parsed[i] of a std::vector<bool> is a proxy that
            // cannot bind to the bool& that fromJson takes.
            E element{};
            if (std::string error = Codec<E>::fromJson(element, j[i], resolver); !error.empty())
                return "[" + std::to_string(i) + "]: " + error;
            parsed[i] = std::move(element);
        }
        // The old list is replaced only once every item has been read; an empty array gives an
        // empty list.
        out = std::move(parsed);
        return {};
    }
};

// True for a codec that offers referenced(), which here is the one for Ref<T>. A list of
// references does not satisfy it, since the list codec has no such function.
template <class M>
concept ReferenceCodec = requires(const M& m) {
    Codec<M>::referenced(m);
};

}  // namespace engine
