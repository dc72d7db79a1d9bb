#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Memory for scene objects and components, in slabs per size class: objects (and components
// of one type) made one after another sit next to each other, so the frame's pass over the
// behaviours and a scene's activation and unload walk memory in order, and no heap bookkeeping
// runs per object. Slabs are cut from 2 MiB chunks, each asked to be one huge page where the
// system offers them, so that a pass over a big scene misses the TLB once per chunk rather
// than once per 4 KiB page. Like the handle table, it serves the runtime's one thread.
// Sanitizer builds use the ordinary heap, so that a use after free is still caught.
class ObjectPool {
  public:
    // Scene objects and their lists have slabs of their own, so that they never sit between
    // the components of one type.
    enum class Arena : uint8_t { components, sceneObjects };

    static constexpr size_t chunkBytes = size_t(2) << 20;

    [[nodiscard]] static void* allocate(size_t size, Arena arena = Arena::components);
    static void release(void* block, size_t size, Arena arena = Arena::components) noexcept;

    // Gives back the chunks holding no block, beyond as many as were in use at once since the
    // previous trim: the next scene of about the same size finds its memory ready, and the
    // memory of a bigger scene before it is held no longer than one scene more.
    static void trim() noexcept;
    // Chunks held, in bytes (0 in sanitizer builds).
    [[nodiscard]] static size_t reservedBytes() noexcept;
};

// A standard allocator over the object pool, for the small lists each object keeps.
template <class T>
struct PoolAllocator {
    static_assert(alignof(T) <= alignof(std::max_align_t));
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>& /*other*/) {}
    [[nodiscard]] T* allocate(size_t count) {
        return static_cast<T*>(
            ObjectPool::allocate(count * sizeof(T), ObjectPool::Arena::sceneObjects));
    }
    void deallocate(T* block, size_t count) noexcept {
        ObjectPool::release(block, count * sizeof(T), ObjectPool::Arena::sceneObjects);
    }
    friend bool operator==(const PoolAllocator&, const PoolAllocator&) { return true; }
};

}  // namespace engine
