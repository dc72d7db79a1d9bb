/*
 * Keeps delayed calls in reusable slots that are reached two ways: from a heap ordered by due
 * time, and from a linked list headed in the target. Cancelling unlinks a call at once but leaves
 * its heap entry behind, and the slot stays taken until that entry is popped or swept out. An
 * entry counts only while its slot is live with the same sequence.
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
    call.previous = 0;
    call.next = target.firstInvoke_;
    call.live = true;
    if (call.next != 0) calls_[call.next - 1].previous = slot + 1;
    target.firstInvoke_ = slot + 1;
    ++live_;
    heap_.push_back({due, call.sequence, slot});
    std::push_heap(heap_.begin(), heap_.end(), Later{});
    // With 10 live calls the sweep waits until the heap holds more than 84 entries, so its linear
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
    // Erasing from the middle breaks the heap order, so it is rebuilt whole.
    std::make_heap(heap_.begin(), heap_.end(), Later{});
}

// Does not free the slot, because an entry in the heap or the running batch still points at it.
void InvokeScheduler::retire(uint32_t slot) {
    Call& call = calls_[slot];
    if (!call.live) return;
    call.live = false;
    --live_;
    // A gone target took its list with it: nothing walks that list again.
    if (Component* owner = call.target.get()) {
        if (call.previous != 0)
            calls_[call.previous - 1].next = call.next;
        else
            owner->firstInvoke_ = call.next;
        if (call.next != 0) calls_[call.next - 1].previous = call.previous;
    }
    call.previous = 0;
    call.next = 0;
}

void InvokeScheduler::cancel(Component& target, std::string_view operation) {
    for (uint32_t link = target.firstInvoke_; link != 0;) {
        const uint32_t slot = link - 1;
        // Read first, since retiring the call zeroes its links.
        link = calls_[slot].next;
        if (calls_[slot].operation->name == operation) retire(slot);
    }
}

void InvokeScheduler::cancelAll(Component& target) {
    while (target.firstInvoke_ != 0)
        retire(target.firstInvoke_ - 1);
}

bool InvokeScheduler::isPending(const Component& target, std::string_view operation) const {
    for (uint32_t link = target.firstInvoke_; link != 0; link = calls_[link - 1].next)
        if (calls_[link - 1].operation->name == operation) return true;
    return false;
}

void InvokeScheduler::fireDue(Ticks now) {
    due_.clear();
    while (!heap_.empty() && heap_.front().due <= now) {
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        due_.push_back(heap_.back());
        heap_.pop_back();
    }
    std::sort(due_.begin(), due_.end(),
              [](const Entry& a, const Entry& b) { return a.sequence < b.sequence; });
    // Slots are freed only here, after their heap entry is gone, so a slot is never reused
    // while an old entry still points at it.
    std::vector<Entry> batch;
    // Walking a local list keeps the loop valid if an operation calls back into this method; the
    // swap at the end returns the storage for reuse.
    batch.swap(due_);
    for (const Entry& entry : batch) {
        Call& call = calls_[entry.slot];
        // An earlier call in this batch may have cancelled this one.
        if (call.live && call.sequence == entry.sequence) {
            // Copied out because the operation may schedule more calls, which can grow the slot
            // array and leave `call` dangling.
            Ref<Component> target = call.target;
            const OperationInfo* operation = call.operation;
            retire(entry.slot);
            if (Component* c = target.get()) operation->call(*c, 0);
        }
        calls_[entry.slot].target.reset();
        freeSlots_.push_back(entry.slot);
    }
    batch.clear();
    due_.swap(batch);
}

}  // namespace engine
