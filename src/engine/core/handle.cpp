/*
 * Hands out and takes back the slots behind handles, reusing the most recently released slot
 * first.
 */
#include "engine/core/handle.h"

namespace engine {

HandleId HandleTable::acquire(Object* object) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

void HandleTable::release(HandleId id) {
    if (id.generation == 0 || id.index >= slots_.size()) return;
    Slot& slot = slots_[id.index];
    if (slot.generation != id.generation) return;
    slot.object = nullptr;
    // Generation 0 belongs to the null handle, so a counter that wraps from 4294967295 restarts at
    // 1.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(id.index);
}

}  // namespace engine
