/*
 * Delays calls by pairing a heap entry with a slot in calls_, which the target also lists by
 * index. Cancelling only marks the slot dead and unlists it; the heap entry stays until fireDue
 * pops it or dropCancelled sweeps it, and only then can the slot be reused. An entry counts only
 * while its slot is live and carries the same sequence number.
 */
#include "engine/core/invoke_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/reflect/registry.h"

namespace engine {

void InvokeScheduler::schedule(Component& target, const OperationInfo& operation, Ticks due) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = uint32_t(calls_.size());
        calls_.emplace_back();
    }
    Call& call = calls_[slot];
    call.target = Ref<Component>(target);
    call.operation = &operation;
    call.sequence = nextSequence_++;
    call.ownerPosition = uint32_t(target.invokes_.size());
    call.live = true;
    target.invokes_.push_back(slot);
    ++live_;
    heap_.push_back({due, call.sequence, slot});
    std::push_heap(heap_.begin(), heap_.end(), Later{});
    // With 10 live calls the sweep starts once the heap holds more than 84 entries, so its linear
    // cost is spread over many schedules.
    if (heap_.size() > 2 * live_ + 64) dropCancelled();
}

void InvokeScheduler::dropCancelled() {
    std::erase_if(heap_, [this](const Entry& entry) {
        Call& call = calls_[entry.slot];
        if (call.live && call.sequence == entry.sequence) return false;
        call.target.reset();
        freeSlots_.push_back(entry.slot);
        return true;
    });
    std::make_heap(heap_.begin(), heap_.end(), Later{});
}

void InvokeScheduler::retire(uint32_t slot) {
    Call& call = calls_[slot];
    if (!call.live) return;
    call.live = false;
    --live_;
    if (Component* owner = call.target.get()) {
        // The last slot fills the gap, so removal takes constant time but reorders the list:
        // taking 4 out of [4, 7, 9] leaves [9, 7], and slot 9 gets position 0.
        auto& list = owner->invokes_;
        uint32_t moved = list.back();
        list[call.ownerPosition] = moved;
        calls_[moved].ownerPosition = call.ownerPosition;
        list.pop_back();
    }
}

void InvokeScheduler::cancel(Component& target, std::string_view operation) {
    // Collected first because retire reorders the list being walked.
    std::vector<uint32_t> matching;
    for (uint32_t slot : target.invokes_)
        if (calls_[slot].operation->name == operation) matching.push_back(slot);
    for (uint32_t slot : matching)
        retire(slot);
}

void InvokeScheduler::cancelAll(Component& target) {
    while (!target.invokes_.empty())
        retire(target.invokes_.back());
}

bool InvokeScheduler::isPending(const Component& target, std::string_view operation) const {
    for (uint32_t slot : target.invokes_)
        if (calls_[slot].operation->name == operation) return true;
    return false;
}

void InvokeScheduler::fireDue(Ticks now) {
    due_.clear();
    while (!heap_.empty() && heap_.front().due <= now) {
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        due_.push_back(heap_.back());
        heap_.pop_back();
    }
    // The heap yields due order: call 1 (due 50) and call 2 (due 40), both popped at 60, run as 1,
    // then 2.
    std::sort(due_.begin(), due_.end(),
              [](const Entry& a, const Entry& b) { return a.sequence < b.sequence; });
    // Slots are freed only here, after their heap entry is gone, so a slot is never reused
    // while an old entry still points at it.
    std::vector<Entry> batch;
    batch.swap(due_);
    for (const Entry& entry : batch) {
        Call& call = calls_[entry.slot];
        if (call.live && call.sequence == entry.sequence) {
            Ref<Component> target = call.target;
            const OperationInfo* operation = call.operation;
            // Retired before it runs, so the operation no longer finds itself pending and may
            // schedule itself again.
            retire(entry.slot);
            if (Component* c = target.get()) operation->call(*c, 0);
        }
        // Indexed afresh, since the operation may have scheduled calls and made calls_ reallocate
        // under the reference.
        calls_[entry.slot].target.reset();
        freeSlots_.push_back(entry.slot);
    }
    batch.clear();
    due_.swap(batch);
}

}  // namespace engine
