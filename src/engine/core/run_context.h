#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/runtime_system.h"

namespace engine {

// The next free slot number of the run contexts; each type takes one the first time it is named.
[[nodiscard]] size_t nextContextSlot();

template <class T>
[[nodiscard]] size_t contextSlotOf() {
    static const size_t slot = nextContextSlot();
    return slot;
}
// The slot of T in every run context: a number given out once per type, so that a lookup is an
// index into a table, with no type comparison. T and const T share theirs.
template <class T>
[[nodiscard]] size_t contextSlot() {
    return contextSlotOf<std::remove_cv_t<T>>();
}

// The readable name of a type, for messages.
[[nodiscard]] std::string contextTypeName(const std::type_info& type);

// The stores of one run, at most one of each type: the runtime's own services and the kits'
// per-run state. A store exists from its emplace to its erase (or the context's end); nothing
// makes one on a lookup, so a lookup of a type nobody emplaced finds nothing instead of a new,
// empty store. Stores that are RuntimeSystems join the frame as they are emplaced and leave it as
// they are erased, through the listener the owner gives. Stores are destroyed in the reverse
// order of their emplaces.
class RunContext {
  public:
    // Told of each RuntimeSystem store as it is emplaced (true) and before it is erased (false).
    using SystemListener = std::function<void(RuntimeSystem&, bool joins)>;

    explicit RunContext(SystemListener listener = {}) : listener_(std::move(listener)) {}
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;
    ~RunContext();

    // Makes the store of type T from `args`. A second emplace of a type is an error: the log
    // says so, and the store already there stays and is returned.
    template <class T, class... Args>
    T& emplace(Args&&... args) {
        static_assert(!std::is_const_v<T> && !std::is_reference_v<T>, "a store is a plain type");
        const size_t slot = contextSlot<T>();
        if (T* present = find<T>()) {
            reportSecondEmplace(typeid(T));
            return *present;
        }
        if (slot >= slots_.size()) slots_.resize(slot + 1);
        T* made = new T(std::forward<Args>(args)...);
        Slot& s = slots_[slot];
        s.object = made;
        s.destroy = [](void* object) { delete static_cast<T*>(object); };
        if constexpr (std::derived_from<T, RuntimeSystem>) s.system = made;
        order_.push_back(slot);
        if (s.system && listener_) listener_(*s.system, true);
        return *made;
    }

    // The store of type T, or nullptr when none was emplaced.
    template <class T>
    [[nodiscard]] T* find() const {
        const size_t slot = contextSlot<T>();
        return slot < slots_.size() ? static_cast<T*>(slots_[slot].object) : nullptr;
    }
    template <class T>
    [[nodiscard]] bool contains() const {
        return find<T>() != nullptr;
    }
    // The store of type T. None being there is a fault of the program, never of its input: the
    // log and stderr name the type and the run stops (abort), in every build.
    template <class T>
    [[nodiscard]] T& get() const {
        if (T* found = find<T>()) return *found;
        missingStore(typeid(T));
    }

    // Destroys the store of type T; false when there was none.
    template <class T>
    bool erase() {
        return eraseSlot(contextSlot<T>());
    }

    [[nodiscard]] size_t size() const { return order_.size(); }

  private:
    struct Slot {
        void* object = nullptr;
        void (*destroy)(void*) = nullptr;
        RuntimeSystem* system = nullptr;
    };

    bool eraseSlot(size_t slot);
    static void reportSecondEmplace(const std::type_info& type);
    [[noreturn]] static void missingStore(const std::type_info& type);

    SystemListener listener_;
    std::vector<Slot> slots_;    // by contextSlot
    std::vector<size_t> order_;  // the filled slots, in emplace order
};

}  // namespace engine
