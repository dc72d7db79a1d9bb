#include "engine/core/object_pool.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace engine {

#if defined(__SANITIZE_ADDRESS__)

void* ObjectPool::allocate(size_t size, Arena /*arena*/) {
    return ::operator new(size);
}
void ObjectPool::release(void* block, size_t size, Arena /*arena*/) noexcept {
    ::operator delete(block, size);
}

#else

namespace {

constexpr size_t granule = 16;    // every block keeps the heap's usual alignment
constexpr size_t largest = 1024;  // bigger blocks come from the heap
constexpr size_t slabBytes = 64 * 1024;
// Slabs start on a cache line, so that a block whose size is a multiple of it (a 192-byte
// Transform) spans as few lines as it can.
constexpr std::align_val_t slabAlignment{64};

struct SlabRelease {
    void operator()(std::byte* slab) const noexcept { ::operator delete(slab, slabAlignment); }
};
using Slab = std::unique_ptr<std::byte, SlabRelease>;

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
        slabs_.push_back(Slab(static_cast<std::byte*>(::operator new(slabBytes, slabAlignment))));
        used_ = blockBytes;
        return slabs_.back().get();
    }
    void give(void* block) noexcept {
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = free_;
        free_ = freed;
    }

  private:
    std::vector<Slab> slabs_;
    size_t used_ = 0;
    FreeBlock* free_ = nullptr;
};

using SizeClasses = std::array<SizeClass, largest / granule>;

SizeClasses& classes(ObjectPool::Arena arena) {
    // Never destroyed: objects of kept runtimes may be released during static teardown.
    static auto* all = new std::array<SizeClasses, 2>();
    return (*all)[size_t(arena)];
}

size_t classOf(size_t size) {
    return (size + granule - 1) / granule - 1;
}

}  // namespace

void* ObjectPool::allocate(size_t size, Arena arena) {
    if (size == 0 || size > largest) return ::operator new(size);
    const size_t index = classOf(size);
    return classes(arena)[index].take((index + 1) * granule);
}

void ObjectPool::release(void* block, size_t size, Arena arena) noexcept {
    if (!block) return;
    if (size == 0 || size > largest) {
        ::operator delete(block, size);
        return;
    }
    classes(arena)[classOf(size)].give(block);
}

#endif

}  // namespace engine
