/*
 * Looks up registered component types by name or by C++ type, and a type's members by name. A
 * TypeInfo lists just what was registered on that type, so member lookups walk the base pointers
 * from the derived type upwards. In the registry byName_ owns the entries and byType_ points at
 * the same ones, which is why insert fills both together.
 */
#include "engine/reflect/registry.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// The result points into `list`, so it holds only until that vector grows or is destroyed. With
// duplicate names the earliest entry wins.
template <class Info>
const Info* findNamed(const std::vector<Info>& list, std::string_view name) {
    for (const Info& info : list)
        if (info.name == name) return &info;
    return nullptr;
}

}  // namespace

const FieldInfo* TypeInfo::field(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (const FieldInfo* f = findNamed(t->fields, name)) return f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (const OperationInfo* o = findNamed(t->operations, name)) return o;
    return nullptr;
}

const SequenceInfo* TypeInfo::sequence(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (const SequenceInfo* s = findNamed(t->sequences, name)) return s;
    return nullptr;
}

// Compares addresses, not names, which works because the registry keeps one TypeInfo per type. A
// type counts as itself.
bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const TypeInfo*> chain;
    // Inserting at the front reverses the walk: for C derived from B derived from A, the chain
    // becomes A, B, C.
    for (const TypeInfo* t = this; t; t = t->base)
        chain.insert(chain.begin(), t);
    std::vector<const FieldInfo*> all;
    for (const TypeInfo* t : chain)
        for (const FieldInfo& f : t->fields)
            all.push_back(&f);
    return all;
}

std::vector<std::string_view> TypeInfo::unsetRequiredFields(const Component& component) const {
    std::vector<std::string_view> unset;
    for (const FieldInfo* f : allFields())
        if (f->required && !f->isSet(component)) unset.push_back(f->name);
    return unset;
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::types() const {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, info] : byName_)
        all.push_back(info.get());
    return all;
}

TypeInfo& Registry::insert(std::type_index type, std::string name, bool& isNew) {
    // For a known type the given name is ignored and the entry keeps its first one.
    if (auto it = byType_.find(type); it != byType_.end()) {
        isNew = false;
        return *it->second;
    }
    // Two types under one name would make scene files ambiguous, and replacing the entry
    // would free the TypeInfo that existing components and byType_ still point at.
    if (byName_.contains(name)) {
        std::fprintf(stderr, "fatal: component type name \"%s\" is already registered for %s\n",
                     name.c_str(), byName_.find(name)->second->type.name());
        std::abort();
    }
    isNew = true;
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    // Taken before the move below empties `info`; byType_ needs the address.
    TypeInfo* raw = info.get();
    byName_[std::move(name)] = std::move(info);
    byType_[type] = raw;
    return *raw;
}

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace engine
