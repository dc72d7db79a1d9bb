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
    // Calls the live ones of `count` entries, all of type T. Each component is fetched a few
    // entries ahead, which hides the misses of those that lie apart in memory; the last few go
    // without, so the loop needs no bounds check for it.
    template <class Call>
    static void run(Component* const* entries, size_t count, Call call) {
        constexpr size_t ahead = 8;
        size_t i = 0;
        for (; i + ahead < count; ++i) {
            __builtin_prefetch(entries[i + ahead]);
            Component* c = entries[i];
            if (c->dispatchable_) call(*static_cast<T*>(c));
        }
        for (; i < count; ++i) {
            Component* c = entries[i];
            if (c->dispatchable_) call(*static_cast<T*>(c));
        }
    }

    static void update(Component* const* entries, size_t count) {
        run(entries, count, [](T& c) { c.T::update(); });
    }
    static void lateUpdate(Component* const* entries, size_t count) {
        run(entries, count, [](T& c) { c.T::lateUpdate(); });
    }
    static void fixedUpdate(Component* const* entries, size_t count) {
        run(entries, count, [](T& c) { c.T::fixedUpdate(); });
    }
};

}  // namespace engine
