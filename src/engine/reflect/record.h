#pragma once

// Plain records held by value in a component field (a set of identifiers, a tuning block),
// written as a JSON object of their own fields. A record type R is described once, next to it,
// by a plain `describe(Record<R>&)` naming its fields; every field kind of codec.h except
// references may be used.

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/reflect/codec.h"

namespace engine {

template <class R>
class Record {
  public:
    struct Field {
        std::string name;
        std::function<Json(const R&)> read;
        std::function<std::string(R&, const Json&, const RefResolver&)> write;
    };

    template <class M>
    Record& field(std::string name, M R::*member) {
        // A record is copied as a whole, so a reference in it would escape the reference checks.
        static_assert(!ReferenceCodec<M>, "record fields hold values, not references");
        fields_.push_back({std::move(name),
                           [member](const R& r) { return Codec<M>::toJson(r.*member); },
                           [member](R& r, const Json& j, const RefResolver& resolver) {
                               return Codec<M>::fromJson(r.*member, j, resolver);
                           }});
        return *this;
    }

    [[nodiscard]] const std::vector<Field>& fields() const { return fields_; }
    [[nodiscard]] const Field* find(std::string_view name) const {
        for (const Field& f : fields_)
            if (f.name == name) return &f;
        return nullptr;
    }

  private:
    std::vector<Field> fields_;
};

// Only class types are looked at: Record<R> of anything else is not a type that can exist.
template <class R>
concept DescribedRecord = std::is_class_v<R> && requires(Record<R>& r) {
    describe(r);
};

// A key that the record does not have is refused; a field the object leaves out keeps its
// value, as component fields do in a scene file. The record changes only when every key is good.
template <class R>
struct Codec<R, std::enable_if_t<DescribedRecord<R>>> {
    static const Record<R>& record() {
        static const Record<R> described = [] {
            Record<R> r;
            describe(r);
            return r;
        }();
        return described;
    }
    static std::string kind() {
        std::string names;
        for (const auto& f : record().fields())
            names += (names.empty() ? "" : ", ") + f.name;
        return "an object with the fields " + names;
    }
    static Json toJson(const R& value) {
        Json j = Json::object();
        for (const auto& f : record().fields())
            j[f.name] = f.read(value);
        return j;
    }
    static std::string fromJson(R& out, const Json& j, const RefResolver& resolver) {
        if (!j.is_object()) return expected(kind(), j);
        R parsed = out;
        for (const auto& [key, value] : j.items()) {
            const auto* f = record().find(key);
            if (!f) return key + ": unknown field";
            if (std::string error = f->write(parsed, value, resolver); !error.empty())
                return key + ": " + error;
        }
        out = std::move(parsed);
        return {};
    }
};

}  // namespace engine
