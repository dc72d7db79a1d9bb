#include "engine/core/object_pool.h"

#include <algorithm>
#include <array>
#include <new>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace engine {

#if defined(__SANITIZE_ADDRESS__)

void* ObjectPool::allocate(size_t size, Arena /*arena*/) {
    return ::operator new(size);
}
void ObjectPool::release(void* block, size_t size, Arena /*arena*/) noexcept {
    ::operator delete(block, size);
}
void ObjectPool::trim() noexcept {}
size_t ObjectPool::reservedBytes() noexcept {
    return 0;
}

#else

namespace {

constexpr size_t granule = 16;    // every block keeps the heap's usual alignment
constexpr size_t largest = 1024;  // bigger blocks come from the heap
constexpr size_t slabBytes = 64 * 1024;
constexpr size_t chunkBytes = ObjectPool::chunkBytes;
constexpr size_t classCount = largest / granule;
// The chunk's header takes its first cache line; every slab starts on one, so that a block
// whose size is a multiple of it (a 192-byte Transform) spans as few lines as it can.
constexpr size_t headerBytes = 64;

struct ChunkHeader {
    ChunkHeader* next;  // the pool's chunks, newest first
    size_t liveBlocks;  // handed out and not yet released
    bool leaving;       // chosen by the trim under way
};
static_assert(sizeof(ChunkHeader) <= headerBytes);

ChunkHeader* chunkOf(const void* block) {
    return reinterpret_cast<ChunkHeader*>(reinterpret_cast<uintptr_t>(block) & ~(chunkBytes - 1));
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

// A mapping of its own, cut to a chunk boundary, so that the whole chunk can be one huge page.
std::byte* newChunk() {
    void* mapped =
        mmap(nullptr, 2 * chunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    auto* start = static_cast<std::byte*>(mapped);
    auto* chunk = reinterpret_cast<std::byte*>(
        (reinterpret_cast<uintptr_t>(start) + chunkBytes - 1) & ~(chunkBytes - 1));
    if (chunk != start) munmap(start, size_t(chunk - start));
    munmap(chunk + chunkBytes, size_t(start + 2 * chunkBytes - (chunk + chunkBytes)));
    // Only a request: without huge pages the chunk is ordinary pages.
    (void)madvise(chunk, chunkBytes, MADV_HUGEPAGE);
    return chunk;
}

void freeChunk(void* chunk) noexcept {
    munmap(chunk, chunkBytes);
}

#else

std::byte* newChunk() {
    return static_cast<std::byte*>(::operator new (chunkBytes, std::align_val_t{chunkBytes}));
}

void freeChunk(void* chunk) noexcept {
    ::operator delete (chunk, std::align_val_t{chunkBytes});
}

#endif

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    std::byte* next = nullptr;  // the unused rest of the class's newest slab
    std::byte* end = nullptr;
    FreeBlock* free = nullptr;
};

// Plain data with no destructor: objects of kept runtimes may be released during static
// teardown, and a constant-initialised global needs no guard on each call.
struct Pool {
    ChunkHeader* chunks = nullptr;
    std::byte* carve = nullptr;  // where the next slab of the newest chunk starts
    size_t chunkCount = 0;
    size_t chunksInUse = 0;  // holding at least one block
    size_t peakInUse = 0;    // most chunks in use at once since the last trim
    std::array<std::array<SizeClass, classCount>, 2> classes{};
};

constinit Pool pool;

std::byte* newSlab() {
    if (!pool.carve || (reinterpret_cast<uintptr_t>(pool.carve) & (chunkBytes - 1)) == 0) {
        std::byte* chunk = newChunk();
        auto* header = new (chunk) ChunkHeader{pool.chunks, 0, false};
        pool.chunks = header;
        ++pool.chunkCount;
        pool.carve = chunk + headerBytes;
    }
    return pool.carve;
}

void* take(SizeClass& sizeClass, size_t blockBytes) {
    void* block;
    if (FreeBlock* freed = sizeClass.free) {
        sizeClass.free = freed->next;
        block = freed;
    } else {
        if (size_t(sizeClass.end - sizeClass.next) < blockBytes) {
            std::byte* slab = newSlab();
            // Up to the next slab boundary: the first slab of a chunk is short by the header.
            auto slabEnd = (reinterpret_cast<uintptr_t>(slab) | (slabBytes - 1)) + 1;
            pool.carve = reinterpret_cast<std::byte*>(slabEnd);
            sizeClass.next = slab;
            sizeClass.end = pool.carve;
        }
        block = sizeClass.next;
        sizeClass.next += blockBytes;
    }
    if (chunkOf(block)->liveBlocks++ == 0) {
        ++pool.chunksInUse;
        pool.peakInUse = std::max(pool.peakInUse, pool.chunksInUse);
    }
    return block;
}

void give(SizeClass& sizeClass, void* block) noexcept {
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = sizeClass.free;
    sizeClass.free = freed;
    if (--chunkOf(block)->liveBlocks == 0) --pool.chunksInUse;
}

// Drops what the trim's leaving chunks hold from a class: its free blocks there, in the order
// the rest keep, and its slab if that lies in one.
void forgetLeaving(SizeClass& sizeClass) {
    FreeBlock** link = &sizeClass.free;
    while (FreeBlock* block = *link) {
        if (chunkOf(block)->leaving)
            *link = block->next;
        else
            link = &block->next;
    }
    // Its end, not its next block: a used-up slab's next block is the following chunk's start.
    if (sizeClass.end && chunkOf(sizeClass.end - 1)->leaving)
        sizeClass.next = sizeClass.end = nullptr;
}

size_t classOf(size_t size) {
    return (size + granule - 1) / granule - 1;
}

}  // namespace

void* ObjectPool::allocate(size_t size, Arena arena) {
    if (size == 0 || size > largest) return ::operator new(size);
    const size_t index = classOf(size);
    return take(pool.classes[size_t(arena)][index], (index + 1) * granule);
}

void ObjectPool::release(void* block, size_t size, Arena arena) noexcept {
    if (!block) return;
    if (size == 0 || size > largest) {
        ::operator delete(block, size);
        return;
    }
    give(pool.classes[size_t(arena)][classOf(size)], block);
}

void ObjectPool::trim() noexcept {
    size_t keep = std::max(pool.peakInUse, pool.chunksInUse);
    pool.peakInUse = pool.chunksInUse;
    if (pool.chunkCount <= keep) return;
    size_t emptyKept = keep - pool.chunksInUse;
    bool anyLeaving = false;
    for (ChunkHeader* c = pool.chunks; c; c = c->next) {
        if (c->liveBlocks != 0) continue;
        if (emptyKept > 0) {
            --emptyKept;
            continue;
        }
        c->leaving = true;
        anyLeaving = true;
    }
    if (!anyLeaving) return;
    for (auto& arena : pool.classes)
        for (SizeClass& sizeClass : arena)
            forgetLeaving(sizeClass);
    // The partly cut chunk may be leaving; then the next slab starts a new one.
    if (pool.carve && chunkOf(pool.carve - 1)->leaving) pool.carve = nullptr;
    for (ChunkHeader** link = &pool.chunks; ChunkHeader* c = *link;) {
        if (!c->leaving) {
            link = &c->next;
            continue;
        }
        *link = c->next;
        --pool.chunkCount;
        freeChunk(c);
    }
}

size_t ObjectPool::reservedBytes() noexcept {
    return pool.chunkCount * chunkBytes;
}

#endif

}  // namespace engine
