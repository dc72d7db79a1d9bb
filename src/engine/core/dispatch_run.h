#pragma once

// The per-frame callbacks of a run of components of one type, called directly. A component's
// type is the type it was made as (every component comes from its type's factory), so for a
// run of entries of registered type T the callback T names is the one a virtual call would
// reach, and the compiler can inline it.

#include <cstddef>

#include "engine/core/component.h"

namespace engine {

template <class T>
struct DispatchRun {
    // From entries[0] on, while the type stays entries[0]'s: calls the live ones and returns
    // how many entries the run took (at least one).
    template <class Call>
    static size_t run(Component* const* entries, size_t count, Call call) {
        const TypeInfo* type = entries[0]->type_;
        constexpr size_t ahead = 8;
        size_t i = 0;
        for (; i < count; ++i) {
            Component* c = entries[i];
            if (c->type_ != type) break;
            if (i + ahead < count) __builtin_prefetch(entries[i + ahead]);
            if (c->dispatchable_) call(*static_cast<T*>(c));
        }
        return i;
    }

    static size_t update(Component* const* entries, size_t count) {
        return run(entries, count, [](T& c) { c.T::update(); });
    }
    static size_t lateUpdate(Component* const* entries, size_t count) {
        return run(entries, count, [](T& c) { c.T::lateUpdate(); });
    }
    static size_t fixedUpdate(Component* const* entries, size_t count) {
        return run(entries, count, [](T& c) { c.T::fixedUpdate(); });
    }
};

}  // namespace engine
