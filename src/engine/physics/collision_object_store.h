#pragma once

#include <btBulletCollisionCommon.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Storage for the collision objects of colliders that stand alone in the broadphase. Levels
// join and leave such colliders by the thousand; each object (376 bytes) comes from a block
// of the store and goes back to it, so that neither costs the heap a search or a merge with
// its neighbours, and objects made one after another lie in order.
class CollisionObjectStore {
  public:
    // Destroys the object and gives its place back to the store.
    struct Return {
        CollisionObjectStore* store = nullptr;
        void operator()(btCollisionObject* object) const;
    };
    using Handle = std::unique_ptr<btCollisionObject, Return>;

    CollisionObjectStore() = default;
    CollisionObjectStore(const CollisionObjectStore&) = delete;
    CollisionObjectStore& operator=(const CollisionObjectStore&) = delete;

    // A new object; the store must outlive it.
    [[nodiscard]] Handle make();
    [[nodiscard]] size_t blockCount() const { return blocks_.size(); }

    static constexpr size_t kPerBlock = 128;

  private:
    struct alignas(btCollisionObject) Cell {
        std::byte bytes[sizeof(btCollisionObject)];
    };
    std::vector<std::unique_ptr<Cell[]>> blocks_;
    std::vector<Cell*> free_;  // room for every cell, so that giving one back never allocates
};

}  // namespace engine
