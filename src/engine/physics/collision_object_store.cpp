/*
 * Builds collision objects in place inside fixed-size blocks and recycles each destroyed object's
 * cell through a last-in, first-out free list, adding a block only when that list is empty.
 */
#include "engine/physics/collision_object_store.h"

#include <algorithm>
#include <new>

namespace engine {

CollisionObjectStore::Handle CollisionObjectStore::make() {
    if (free_.empty()) {
        blocks_.push_back(std::make_unique<Cell[]>(kPerBlock));
        const size_t total = blocks_.size() * kPerBlock;
        // Doubling spares regrowth: the third block needs 384 places, 256 becomes 512, and the
        // fourth fits.
        if (free_.capacity() < total) free_.reserve(std::max(total, free_.capacity() * 2));
        // Taken from the back: the block's cells go out in memory order.
        Cell* cells = blocks_.back().get();
        for (size_t k = kPerBlock; k-- > 0;)
            free_.push_back(&cells[k]);
    }
    Cell* cell = free_.back();
    free_.pop_back();
    return Handle(::new (cell) btCollisionObject(), Return{this});
}

void CollisionObjectStore::Return::operator()(btCollisionObject* object) const {
    object->~btCollisionObject();
    store->free_.push_back(reinterpret_cast<Cell*>(object));
}

}  // namespace engine
