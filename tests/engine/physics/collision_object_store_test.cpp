// The store hands out collision objects that never share memory, and takes back what it gave,
// so that a world joining and leaving colliders again and again keeps its blocks.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/physics/collision_object_store.h"

namespace engine::test {
namespace {

TEST(CollisionObjectStoreTest, ObjectsAreFreshAlignedAndApart) {
    CollisionObjectStore store;
    const size_t count = CollisionObjectStore::kPerBlock * 2 + 5;
    std::vector<CollisionObjectStore::Handle> made;
    std::set<uintptr_t> starts;
    for (size_t k = 0; k < count; ++k) {
        made.push_back(store.make());
        btCollisionObject& object = *made.back();
        // A reused place is a new object: nothing of the one before shows through.
        EXPECT_EQ(object.getBroadphaseHandle(), nullptr);
        EXPECT_EQ(object.getUserPointer(), nullptr);
        object.setUserPointer(&object);
        object.setUserIndex(int(k));
        const auto at = reinterpret_cast<uintptr_t>(&object);
        EXPECT_EQ(at % alignof(btCollisionObject), 0u);
        starts.insert(at);
        if (k % 3 == 0) made[k / 2].reset();
    }
    // Every live object keeps what was written to it: no two overlap.
    for (size_t k = 0; k < made.size(); ++k) {
        if (made[k]) {
            EXPECT_EQ(made[k]->getUserIndex(), int(k));
        }
    }
    uintptr_t previous = 0;
    for (uintptr_t at : starts) {
        if (previous) {
            EXPECT_GE(at - previous, sizeof(btCollisionObject));
        }
        previous = at;
    }
}

TEST(CollisionObjectStoreTest, PlacesGivenBackAreUsedAgain) {
    CollisionObjectStore store;
    const size_t count = CollisionObjectStore::kPerBlock * 3;
    std::vector<CollisionObjectStore::Handle> made;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        for (size_t k = 0; k < count; ++k)
            made.push_back(store.make());
        EXPECT_EQ(store.blockCount(), 3u);
        made.clear();
    }
}

}  // namespace
}  // namespace engine::test
