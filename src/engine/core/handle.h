#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

#include "engine/core/object_pool.h"

namespace engine {

// A slot index plus the generation it was issued with; generation 0 is the null handle.
struct HandleId {
    uint32_t index = 0;
    uint32_t generation = 0;
    friend bool operator==(HandleId, HandleId) = default;
};

// Names an object that a scene build left out: it reads as empty, as the handle of a removed
// object does, and is never the null handle (no table grows to this slot).
inline constexpr HandleId kLeftOutHandle{UINT32_MAX, 1};

class Object;

// Maps handle ids to live objects. A released slot bumps its generation, so every
// handle issued for it reads as empty from then on.
class HandleTable {
  public:
    // Inline: every handle's read asks for it.
    [[nodiscard]] static HandleTable& instance() {
        static HandleTable table;
        return table;
    }

    [[nodiscard]] HandleId acquire(Object* object);
    void release(HandleId id);
    [[nodiscard]] Object* resolve(HandleId id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    [[nodiscard]] size_t liveCount() const { return slots_.size() - free_.size(); }

  private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

// Anything a handle can name: scene objects and components.
class Object {
  public:
    Object() : handle_(HandleTable::instance().acquire(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { HandleTable::instance().release(handle_); }

    // Components and scene objects come from the object pool; over-aligned ones from the heap.
    static void* operator new(size_t size) { return ObjectPool::allocate(size); }
    static void operator delete(void* block, size_t size) noexcept {
        ObjectPool::release(block, size);
    }
    static void* operator new(size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* block, size_t size, std::align_val_t align) noexcept {
        ::operator delete(block, size, align);
    }

    [[nodiscard]] HandleId handleId() const { return handle_; }

  private:
    HandleId handle_;
};

// A weak handle: reads as empty once its object is gone, never dangles.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->handleId() : HandleId{}) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : id_(other.id()) {}

    [[nodiscard]] T* get() const { return static_cast<T*>(HandleTable::instance().resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    [[nodiscard]] HandleId id() const { return id_; }
    // Given an object once, whether or not that object is still there.
    [[nodiscard]] bool isSet() const { return id_ != HandleId{}; }
    void reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

    // Builds a handle from an id known to name a T (or something derived from it).
    [[nodiscard]] static Ref fromId(HandleId id) {
        Ref ref;
        ref.id_ = id;
        return ref;
    }

  private:
    HandleId id_;
};

// A handle to U when the object behind `ref` is a U, else empty.
template <class U, class T>
[[nodiscard]] Ref<U> refCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.get()));
}

}  // namespace engine
