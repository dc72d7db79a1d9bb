// The object pool: blocks in order, reuse, and what a trim gives back.

#include "engine/core/object_pool.h"

#include <cstring>
#include <set>
#include <vector>

#include "runtime_fixture.h"

namespace engine::test {
namespace {

constexpr size_t kBlock = 1000;  // the largest size class: few blocks fill a chunk
constexpr size_t kChunk = ObjectPool::chunkBytes;

// Enough blocks for several chunks.
std::vector<void*> takeMany(size_t count) {
    std::vector<void*> blocks;
    for (size_t i = 0; i < count; ++i) {
        blocks.push_back(ObjectPool::allocate(kBlock));
        // Fills the whole block with the low byte of its index, so block 300 holds 44. This
        // touches the memory and lets a test see later whether a block it still holds was
        // overwritten.
        std::memset(blocks.back(), int(i & 0xff), kBlock);
    }
    return blocks;
}

// A release must name the size the block was allocated with, so this suits blocks of kBlock bytes
// alone. Clearing the list keeps the released pointers from being released twice.
void releaseAll(std::vector<void*>& blocks) {
    for (void* b : blocks)
        ObjectPool::release(b, kBlock);
    blocks.clear();
}

// The pool is shared by the whole process, so the tests compare against figures read at their own
// start instead of expecting absolute ones.
class Pool : public ::testing::Test {
  protected:
    void SetUp() override {
        // Makes the pool reserve memory if it does so at all; a count still at zero then means
        // that blocks come from the heap, and the tests have nothing to measure.
        ObjectPool::release(ObjectPool::allocate(kBlock), kBlock);
        if (ObjectPool::reservedBytes() == 0)
            GTEST_SKIP() << "sanitizer builds take blocks from the heap";
        // No peak left over from earlier tests of the process.
        ObjectPool::trim();
        // One trim is not enough: it keeps what was in use at once since the trim before it. The
        // second sees the lower use since the first and gives the rest back.
        ObjectPool::trim();
    }
};

TEST_F(Pool, BlocksOfANewChunkFollowEachOtherAndAReleasedOneIsTakenAgainFirst) {
    // Free blocks from earlier tests are taken first; then a new chunk starts.
    std::vector<void*> blocks;
    const size_t before = ObjectPool::reservedBytes();
    // Stops right after the reserved size grows, so the last block taken is the first one of the
    // new chunk.
    while (ObjectPool::reservedBytes() == before)
        blocks.push_back(ObjectPool::allocate(kBlock));
    for (int i = 0; i < 20; ++i)
        blocks.push_back(ObjectPool::allocate(kBlock));
    // Checks the 20 blocks taken after that first one, each against its predecessor. They lie 1008
    // bytes apart because 1000 is rounded up to a multiple of 16.
    for (size_t i = blocks.size() - 20; i < blocks.size(); ++i)
        EXPECT_EQ(static_cast<std::byte*>(blocks[i]),
                  static_cast<std::byte*>(blocks[i - 1]) + 1008);
    void* middle = blocks[blocks.size() - 10];
    ObjectPool::release(middle, kBlock);
    // Taking the block back also puts it in use again, so releaseAll may release every entry of
    // the list once.
    EXPECT_EQ(ObjectPool::allocate(kBlock), middle);
    releaseAll(blocks);
}

TEST_F(Pool, ATrimKeepsWhatWasInUseAtOnceThenGivesBackWhatNoLongerWas) {
    const size_t before = ObjectPool::reservedBytes();
    std::vector<void*> blocks = takeMany(5 * kChunk / kBlock);
    const size_t grown = ObjectPool::reservedBytes();
    // Asks for four new chunks rather than five because free blocks in chunks already reserved may
    // serve part of the request.
    EXPECT_GE(grown, before + 4 * kChunk);

    releaseAll(blocks);
    ObjectPool::trim();
    EXPECT_EQ(ObjectPool::reservedBytes(), grown) << "kept for the next scene of that size";

    ObjectPool::trim();
    EXPECT_LE(ObjectPool::reservedBytes(), before) << "nothing used them since the last trim";
}

TEST_F(Pool, BlocksTakenAfterATrimGaveChunksBackAreDistinctAndWritable) {
    // Free blocks of given-back chunks must leave the free lists; a dangling one would be
    // handed out again and written to here.
    std::vector<void*> blocks = takeMany(5 * kChunk / kBlock);
    // The first ten blocks stay in use across the trims, so the memory under them must survive
    // while other chunks are given back.
    std::vector<void*> held(blocks.begin(), blocks.begin() + 10);
    for (size_t i = 10; i < blocks.size(); ++i)
        ObjectPool::release(blocks[i], kBlock);
    ObjectPool::trim();
    ObjectPool::trim();
    std::vector<void*> again = takeMany(5 * kChunk / kBlock);
    // A set drops duplicates: a block handed out twice, or one that is still held, would make the
    // total too small.
    std::set<void*> distinct(again.begin(), again.end());
    distinct.insert(held.begin(), held.end());
    EXPECT_EQ(distinct.size(), again.size() + held.size());
    for (size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ(*static_cast<unsigned char*>(held[i]), i & 0xff) << "a held block was reused";
    releaseAll(held);
    releaseAll(again);
}

TEST_F(Pool, OnlyMemoryBeyondTheFirstChunksIsAskedToBeHugePages) {
    // A small process keeps ordinary pages: a huge page is resident as a whole once touched.
    const size_t hugeBefore = ObjectPool::hugePageBytes();
    std::vector<void*> blocks;
    while (ObjectPool::reservedBytes() < ObjectPool::hugePagesFrom) {
        blocks.push_back(ObjectPool::allocate(kBlock));
        // Checked after each block, so even the chunk that brings the reserved size up to the
        // threshold must have ordinary pages. The three chunks reserved after it are the first to
        // count.
        EXPECT_EQ(ObjectPool::hugePageBytes(), hugeBefore) << ObjectPool::reservedBytes();
    }
    const size_t threshold = ObjectPool::reservedBytes();
    while (ObjectPool::reservedBytes() < threshold + 3 * kChunk)
        blocks.push_back(ObjectPool::allocate(kBlock));
    EXPECT_EQ(ObjectPool::hugePageBytes(), hugeBefore + 3 * kChunk);
    void* large = ObjectPool::allocateLarge(5 * kChunk - 100);
    // 5 * kChunk - 100 takes five whole chunks, which with the three above makes eight.
    EXPECT_EQ(ObjectPool::hugePageBytes(), hugeBefore + 8 * kChunk) << "rounded to chunks";

    ObjectPool::releaseLarge(large, 5 * kChunk - 100);
    releaseAll(blocks);
    ObjectPool::trim();
    ObjectPool::trim();
    EXPECT_EQ(ObjectPool::hugePageBytes(), hugeBefore) << "given back with their memory";
}

TEST_F(Pool, AReleasedLargeBlockServesTheNextRequestOfAboutItsSizeUntilTheTrimAfterNext) {
    const size_t before = ObjectPool::reservedBytes();
    auto* block = static_cast<std::byte*>(ObjectPool::allocateLarge(3 * kChunk + 1));
    // Large blocks start on a chunk boundary.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % kChunk, 0u);
    std::memset(block, 7, 3 * kChunk + 1);
    EXPECT_EQ(ObjectPool::reservedBytes(), before + 4 * kChunk);
    ObjectPool::releaseLarge(block, 3 * kChunk + 1);

    struct Case {
        size_t size;
        bool reused;
    };
    // Kept blocks are 4 chunks: a request needing more, or less than half, is not served.
    for (const Case& c : {Case{4 * kChunk + 1, false}, Case{4 * kChunk, true},
                          Case{2 * kChunk, true}, Case{2 * kChunk - 1, false}}) {
        // The limits apply to the bytes requested, not to the rounded size: 2 * kChunk - 1 would
        // also round up to two chunks, yet it is refused the kept block. Each block is released
        // before the next request, so the kept one is free again every time.
        void* again = ObjectPool::allocateLarge(c.size);
        EXPECT_EQ(again == block, c.reused) << c.size;
        ObjectPool::releaseLarge(again, c.size);
    }
    // The two not served were mapped and then kept as well.
    EXPECT_EQ(ObjectPool::reservedBytes(), before + 4 * kChunk + 5 * kChunk + 2 * kChunk);

    ObjectPool::trim();
    void* afterOneTrim = ObjectPool::allocateLarge(3 * kChunk);
    EXPECT_EQ(afterOneTrim, block) << "kept for the next scene";
    ObjectPool::releaseLarge(afterOneTrim, 3 * kChunk);
    // Since the last trim just the 4-chunk block was taken, so the kept blocks of 5 and 2 chunks
    // go now. The trim after this finds that one untaken as well.
    ObjectPool::trim();
    EXPECT_EQ(ObjectPool::reservedBytes(), before + 4 * kChunk) << "the untaken ones went";
    ObjectPool::trim();
    EXPECT_EQ(ObjectPool::reservedBytes(), before);
}

TEST(LargeAllocator, AVectorGrowingPastAChunkKeepsItsElements) {
    SceneArray<uint32_t> values;
    // Three chunks' worth of elements, so the array has to move to larger storage on the way and
    // carry its contents along.
    for (uint32_t i = 0; i < 3 * kChunk / sizeof(uint32_t); ++i)
        values.push_back(i * 7);
    bool same = true;
    for (uint32_t i = 0; i < values.size(); ++i)
        same = same && values[i] == i * 7;
    EXPECT_TRUE(same);
}

using PoolScenes = RuntimeTest;

TEST_F(PoolScenes, TheMemoryOfABigSceneIsGivenBackAfterTheSceneAfterIt) {
    ObjectPool::release(ObjectPool::allocate(kBlock), kBlock);
    if (ObjectPool::reservedBytes() == 0) GTEST_SKIP() << "sanitizer builds use the heap";
    // Installing two empty scenes settles the pool as two trims would, so that the baseline holds
    // no peak from earlier tests.
    runtime.installScene(std::make_unique<Scene>("Empty"));
    runtime.installScene(std::make_unique<Scene>("Empty"));
    const size_t before = ObjectPool::reservedBytes();
    for (int i = 0; i < 40000; ++i)
        stage("Item");
    install();
    const size_t big = ObjectPool::reservedBytes();
    EXPECT_GE(big, before + 4 * kChunk);

    runtime.installScene(std::make_unique<Scene>("Small"));
    // The big scene was in use since the previous change of scene, so its memory is kept through
    // this one and goes with the next.
    EXPECT_EQ(ObjectPool::reservedBytes(), big) << "ready for a scene of the same size";
    runtime.installScene(std::make_unique<Scene>("Small"));
    EXPECT_LE(ObjectPool::reservedBytes(), before);
}

}  // namespace
}  // namespace engine::test
