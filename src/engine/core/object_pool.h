#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace engine {

// Memory for scene objects and components, in slabs per size class: objects (and components
// of one type) made one after another sit next to each other, so the frame's pass over the
// behaviours and a scene's activation and unload walk memory in order, and no heap bookkeeping
// runs per object. Slabs are cut from 2 MiB chunks, each asked to be one huge page where the
// system offers them, so that a pass over a big scene misses the TLB once per chunk rather
// than once per 4 KiB page; the first few chunks stay in ordinary pages, so that a small
// process keeps its small footprint (a huge page is resident as a whole once touched). Blocks
// of a chunk and more (a big scene's arrays) are mappings of their own, kept after release for
// the next scene as chunks are. Like the handle table, it serves the runtime's one thread.
// Sanitizer builds use the ordinary heap, so that a use after free is still caught.
class ObjectPool {
  public:
    // Scene objects and their lists have slabs of their own, so that they never sit between
    // the components of one type.
    enum class Arena : uint8_t { components, sceneObjects };

    static constexpr size_t chunkBytes = size_t(2) << 20;
    // Memory is asked to be huge pages once the pool holds this much.
    static constexpr size_t hugePagesFrom = 8 * chunkBytes;

    [[nodiscard]] static void* allocate(size_t size, Arena arena = Arena::components);
    static void release(void* block, size_t size, Arena arena = Arena::components) noexcept;
    // Blocks of `chunkBytes` and more, aligned to a chunk; a released one serves the next
    // request of about its size, until the trim after next.
    [[nodiscard]] static void* allocateLarge(size_t size);
    static void releaseLarge(void* block, size_t size) noexcept;

    // Gives back the chunks holding no block, beyond as many as were in use at once since the
    // previous trim: the next scene of about the same size finds its memory ready, and the
    // memory of a bigger scene before it is held no longer than one scene more.
    static void trim() noexcept;
    // Chunks and large blocks held, in bytes (0 in sanitizer builds).
    [[nodiscard]] static size_t reservedBytes() noexcept;
    // Of those, the bytes asked to be huge pages.
    [[nodiscard]] static size_t hugePageBytes() noexcept;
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

// A standard allocator for a scene's arrays (its object list, the activation's and the unload's
// lists of objects): blocks of a chunk and more come from the pool's large blocks, so a big
// scene's arrays are reused by the next one instead of being mapped and faulted in again;
// smaller ones from the heap.
template <class T>
struct LargeAllocator {
    static_assert(alignof(T) <= alignof(std::max_align_t));
    using value_type = T;
    LargeAllocator() = default;
    template <class U>
    LargeAllocator(const LargeAllocator<U>& /*other*/) {}
    [[nodiscard]] T* allocate(size_t count) {
        const size_t bytes = count * sizeof(T);
        if (bytes < ObjectPool::chunkBytes) return static_cast<T*>(::operator new(bytes));
        return static_cast<T*>(ObjectPool::allocateLarge(bytes));
    }
    void deallocate(T* block, size_t count) noexcept {
        const size_t bytes = count * sizeof(T);
        if (bytes < ObjectPool::chunkBytes)
            ::operator delete(block, bytes);
        else
            ObjectPool::releaseLarge(block, bytes);
    }
    friend bool operator==(const LargeAllocator&, const LargeAllocator&) { return true; }
};

// An array as long as a scene: its objects, or a list of them for one pass.
template <class T>
using SceneArray = std::vector<T, LargeAllocator<T>>;

}  // namespace engine
