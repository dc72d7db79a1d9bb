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
void* ObjectPool::allocateLarge(size_t size) {
    return ::operator new(size);
}
void ObjectPool::releaseLarge(void* block, size_t size) noexcept {
    ::operator delete(block, size);
}
void ObjectPool::trim() noexcept {}
size_t ObjectPool::reservedBytes() noexcept {
    return 0;
}
size_t ObjectPool::hugePageBytes() noexcept {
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
    bool huge;          // asked to be one huge page
    bool leaving;       // chosen by the trim under way
};
static_assert(sizeof(ChunkHeader) <= headerBytes);

ChunkHeader* chunkOf(const void* block) {
    return reinterpret_cast<ChunkHeader*>(reinterpret_cast<uintptr_t>(block) & ~(chunkBytes - 1));
}

// Ahead of each large block, in a line of its own: what the pool needs to keep or free it.
struct LargeHeader {
    LargeHeader* next;  // the kept blocks, newest first
    size_t bytes;
    bool huge;        // asked to be huge pages
    bool keptBefore;  // kept already at the previous trim
};
static_assert(sizeof(LargeHeader) <= headerBytes);

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

constexpr size_t pageBytes = 4096;

// A mapping of its own, starting on a chunk boundary so that each 2 MiB of it can be one huge
// page, with `lead` bytes mapped before that boundary.
std::byte* mapAligned(size_t bytes, size_t lead, bool huge) {
    const size_t span = bytes + lead + chunkBytes;
    void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    auto* start = static_cast<std::byte*>(mapped);
    auto* aligned = reinterpret_cast<std::byte*>(
        (reinterpret_cast<uintptr_t>(start) + lead + chunkBytes - 1) & ~(chunkBytes - 1));
    if (aligned - lead != start) munmap(start, size_t(aligned - lead - start));
    munmap(aligned + bytes, size_t(start + span - (aligned + bytes)));
    // Only a request: without huge pages the memory is ordinary pages.
    if (huge) (void)madvise(aligned, bytes, MADV_HUGEPAGE);
    return aligned;
}

std::byte* newChunk(bool huge) {
    return mapAligned(chunkBytes, 0, huge);
}

void freeChunk(void* chunk) noexcept {
    munmap(chunk, chunkBytes);
}

LargeHeader* newLarge(size_t bytes, bool huge) {
    std::byte* block = mapAligned(bytes, pageBytes, huge);
    return new (block - headerBytes) LargeHeader{nullptr, bytes, huge, false};
}

void freeLarge(LargeHeader* header) noexcept {
    auto* block = reinterpret_cast<std::byte*>(header) + headerBytes;
    munmap(block - pageBytes, header->bytes + pageBytes);
}

#else

std::byte* newChunk(bool /*huge*/) {
    return static_cast<std::byte*>(::operator new (chunkBytes, std::align_val_t{chunkBytes}));
}

void freeChunk(void* chunk) noexcept {
    ::operator delete (chunk, std::align_val_t{chunkBytes});
}

LargeHeader* newLarge(size_t bytes, bool /*huge*/) {
    void* block = ::operator new (headerBytes + bytes, std::align_val_t{headerBytes});
    return new (block) LargeHeader{nullptr, bytes, false, false};
}

void freeLarge(LargeHeader* header) noexcept {
    ::operator delete (header, std::align_val_t{headerBytes});
}

#endif

LargeHeader* headerOf(void* block) {
    return reinterpret_cast<LargeHeader*>(static_cast<std::byte*>(block) - headerBytes);
}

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
    size_t chunksInUse = 0;            // holding at least one block
    size_t peakInUse = 0;              // most chunks in use at once since the last trim
    LargeHeader* keptLarge = nullptr;  // released large blocks, for the next scene
    size_t largeBytes = 0;             // large blocks held, in use or kept
    size_t hugeBytes = 0;              // chunks and large blocks asked to be huge pages
    std::array<std::array<SizeClass, classCount>, 2> classes{};
};

constinit Pool pool;

size_t heldBytes() {
    return pool.chunkCount * chunkBytes + pool.largeBytes;
}

// Past the threshold, new memory is asked to be huge pages; below it, a small process stays in
// ordinary pages and only the bytes it touches are resident.
bool wantsHugePages(size_t adding) {
    return heldBytes() + adding > ObjectPool::hugePagesFrom;
}

std::byte* newSlab() {
    if (!pool.carve || (reinterpret_cast<uintptr_t>(pool.carve) & (chunkBytes - 1)) == 0) {
        const bool huge = wantsHugePages(chunkBytes);
        std::byte* chunk = newChunk(huge);
        if (huge) pool.hugeBytes += chunkBytes;
        auto* header = new (chunk) ChunkHeader{pool.chunks, 0, huge, false};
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

void* ObjectPool::allocateLarge(size_t size) {
    // The smallest kept block that fits without wasting more than the request.
    LargeHeader** best = nullptr;
    for (LargeHeader** link = &pool.keptLarge; *link; link = &(*link)->next) {
        const size_t bytes = (*link)->bytes;
        if (bytes >= size && bytes / 2 <= size && (!best || bytes < (*best)->bytes)) best = link;
    }
    if (best) {
        LargeHeader* header = *best;
        *best = header->next;
        return reinterpret_cast<std::byte*>(header) + headerBytes;
    }
    const size_t bytes = (size + chunkBytes - 1) & ~(chunkBytes - 1);
    const bool huge = wantsHugePages(bytes);
    LargeHeader* header = newLarge(bytes, huge);
    pool.largeBytes += bytes;
    if (huge) pool.hugeBytes += bytes;
    return reinterpret_cast<std::byte*>(header) + headerBytes;
}

void ObjectPool::releaseLarge(void* block, size_t /*size*/) noexcept {
    if (!block) return;
    LargeHeader* header = headerOf(block);
    header->keptBefore = false;
    header->next = pool.keptLarge;
    pool.keptLarge = header;
}

namespace {

// Large blocks kept since the previous trim and not taken again are given back.
void trimLarge() noexcept {
    for (LargeHeader** link = &pool.keptLarge; LargeHeader* header = *link;) {
        if (!header->keptBefore) {
            header->keptBefore = true;
            link = &header->next;
            continue;
        }
        *link = header->next;
        pool.largeBytes -= header->bytes;
        if (header->huge) pool.hugeBytes -= header->bytes;
        freeLarge(header);
    }
}

}  // namespace

void ObjectPool::trim() noexcept {
    trimLarge();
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
        if (c->huge) pool.hugeBytes -= chunkBytes;
        freeChunk(c);
    }
}

size_t ObjectPool::reservedBytes() noexcept {
    return heldBytes();
}

size_t ObjectPool::hugePageBytes() noexcept {
    return pool.hugeBytes;
}

#endif

}  // namespace engine
