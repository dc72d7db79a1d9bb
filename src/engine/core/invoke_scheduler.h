#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/time.h"

namespace engine {

class Component;
struct OperationInfo;

// Delayed calls by name. Pending calls sit in a binary heap ordered by due time; the ones
// that fall due in a frame run in the order they were scheduled.
class InvokeScheduler {
  public:
    void schedule(Component& target, const OperationInfo& operation, Ticks due);
    void cancel(Component& target, std::string_view operation);
    void cancelAll(Component& target);
    [[nodiscard]] bool isPending(const Component& target, std::string_view operation) const;
    // Runs every live call due at or before `now`; calls scheduled meanwhile wait for a later pass.
    void fireDue(Ticks now);
    [[nodiscard]] size_t pendingCount() const { return live_; }

  private:
    struct Call {
        Ref<Component> target;
        const OperationInfo* operation = nullptr;
        uint64_t sequence = 0;
        // The target's other pending calls, a list through the slots, each as slot plus one
        // (0: none); the target holds the first.
        uint32_t previous = 0;
        uint32_t next = 0;
        bool live = false;
    };
    struct Entry {
        Ticks due;
        uint64_t sequence;
        uint32_t slot;
    };
    // A function object, not a function pointer, so the heap algorithms inline the compare.
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };
    void retire(uint32_t slot);  // drops a live call from its target's list
    void dropCancelled();        // keeps cancel-and-reschedule loops from growing the heap

    std::vector<Call> calls_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Entry> heap_;
    std::vector<Entry> due_;
    uint64_t nextSequence_ = 1;
    size_t live_ = 0;
};

}  // namespace engine
