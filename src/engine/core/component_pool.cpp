/*
 * Serves component memory from slabs and free lists, one set per size class, or from the heap in
 * address sanitizer builds. release finds the class from the size alone, so it must be given the
 * size that was allocated. Slabs are not returned to the heap; a freed block waits for the next
 * request of its class.
 */
#include "engine/core/component_pool.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace engine {

#if defined(__SANITIZE_ADDRESS__)

void* ComponentPool::allocate(size_t size) {
    return ::operator new(size);
}
void ComponentPool::release(void* block, size_t size) noexcept {
    ::operator delete(block, size);
}

#else

namespace {

constexpr size_t granule = 16;    // every block keeps the heap's usual alignment
constexpr size_t largest = 1024;  // bigger components come from the heap
constexpr size_t slabBytes = 64 * 1024;

// Stored in the freed block itself, so the list needs no memory of its own.
struct FreeBlock {
    FreeBlock* next;
};

class SizeClass {
  public:
    void* take(size_t blockBytes) {
        if (free_) {
            FreeBlock* block = free_;
            free_ = block->next;
            return block;
        }
        if (!slabs_.empty() && used_ + blockBytes <= slabBytes) {
            void* block = slabs_.back().get() + used_;
            used_ += blockBytes;
            return block;
        }
        // Any tail of the old slab too short for a block stays unused: 48-byte blocks leave 16 of
        // 65536 bytes.
        slabs_.push_back(std::make_unique<std::byte[]>(slabBytes));
        used_ = blockBytes;
        return slabs_.back().get();
    }
    void give(void* block) noexcept {
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = free_;
        free_ = freed;
    }

  private:
    std::vector<std::unique_ptr<std::byte[]> > slabs_;
    size_t used_ = 0;
    FreeBlock* free_ = nullptr;
};

std::array<SizeClass, largest / granule>& classes() {
    // Never destroyed: components of kept runtimes may be released during static teardown.
    static auto* all = new std::array<SizeClass, largest / granule>();
    return *all;
}

// Sizes 1 to 16 give class 0, 17 gives 1 and 1024 gives 63, the last. Size 0 would wrap, so
// callers send it to the heap.
size_t classOf(size_t size) {
    return (size + granule - 1) / granule - 1;
}

}  // namespace

void* ComponentPool::allocate(size_t size) {
    if (size == 0 || size > largest) return ::operator new(size);
    const size_t index = classOf(size);
    return classes()[index].take((index + 1) * granule);
}

void ComponentPool::release(void* block, size_t size) noexcept {
    if (!block) return;
    if (size == 0 || size > largest) {
        ::operator delete(block, size);
        return;
    }
    classes()[classOf(size)].give(block);
}

#endif

}  // namespace engine
