/*
 * Runs coroutines for components, resuming them from frame to frame as their waits end. Records in
 * running_ own the coroutine handles, while byId_ and byOwner_ only index the unfinished ones. A
 * sequence takes its first step inside start; later ones come from resumeDue, and step passes a
 * completed coroutine on to finish. Finished records leave the lookups at once but stay in
 * running_ until resumeDue has ended its loop, so indexes and references into it hold during the
 * pass.
 */
#include "engine/core/sequence_runner.h"

#include <algorithm>

#include "engine/core/component.h"

namespace engine {

namespace {

// Generation fills the upper 32 bits and index the lower: generation 2 with index 5 gives
// 0x200000005. The cast precedes the shift so that the generation's bits are not lost.
uint64_t ownerKey(HandleId id) {
    return uint64_t(id.generation) << 32 | id.index;
}

}  // namespace

SequenceRunner::~SequenceRunner() {
    // Destroying a suspended frame runs the destructors of its locals without resuming it.
    for (auto& r : running_)
        if (!r->finished && r->handle) r->handle.destroy();
}

void SequenceRunner::start(Component& owner, Sequence sequence, std::string_view name) {
    // After release the Sequence's destructor no longer destroys the frame, so the record has to.
    Sequence::Handle handle = sequence.release();
    if (!handle) return;
    auto record = std::make_unique<Running>();
    record->id = nextId_++;
    record->owner = Ref<Component>(owner);
    record->name = std::string(name);
    record->handle = handle;
    // The record is on the heap, so this reference outlives the move into running_ and any growth
    // of that vector during the first step.
    Running& running = *record;
    byId_[running.id] = &running;
    byOwner_[ownerKey(owner.handleId())].push_back(running.id);
    running_.push_back(std::move(record));
    // This comes after registration so that the first step can already find its own sequence
    // through isRunning or stop.
    step(running);
}

void SequenceRunner::step(Running& running) {
    running.executing = true;
    running.handle.resume();
    running.executing = false;
    // The finished flag covers a sequence stopped during its own step: end only marked it, and its
    // frame is destroyed here, once resume has returned.
    if (running.handle.done() || running.finished) finish(running);
}

void SequenceRunner::finish(Running& running) {
    if (running.handle) running.handle.destroy();
    running.handle = {};
    running.finished = true;
    forget(running);
}

void SequenceRunner::forget(Running& running) {
    byId_.erase(running.id);
    auto owned = byOwner_.find(ownerKey(running.owner.id()));
    if (owned == byOwner_.end()) return;
    std::erase(owned->second, running.id);
    // No empty lists are kept, so an empty byOwner_ means nothing is running, which stopAll uses
    // to leave early.
    if (owned->second.empty()) byOwner_.erase(owned);
}

std::vector<uint64_t> SequenceRunner::idsOf(const Component& owner) const {
    auto owned = byOwner_.find(ownerKey(owner.handleId()));
    return owned == byOwner_.end() ? std::vector<uint64_t>{} : owned->second;
}

void SequenceRunner::end(Running& running) {
    if (running.finished) return;
    if (running.executing) {
        // Destroying a coroutine frame from inside its own step would pull the stack from
        // under it; it ends when the step returns instead.
        running.finished = true;
        forget(running);
        return;
    }
    finish(running);
}

void SequenceRunner::stop(Component& owner, std::string_view name) {
    // Each copied id is looked up again, because ending one sequence runs destructors that may end
    // another in the list.
    for (uint64_t id : idsOf(owner))
        if (auto it = byId_.find(id); it != byId_.end() && it->second->name == name)
            end(*it->second);
}

void SequenceRunner::stopAll(Component& owner) {
    if (byOwner_.empty()) return;
    for (uint64_t id : idsOf(owner))
        if (auto it = byId_.find(id); it != byId_.end()) end(*it->second);
}

bool SequenceRunner::isRunning(const Component& owner, std::string_view name) const {
    auto owned = byOwner_.find(ownerKey(owner.handleId()));
    if (owned == byOwner_.end()) return false;
    for (uint64_t id : owned->second)
        if (auto it = byId_.find(id); it != byId_.end() && it->second->name == name) return true;
    return false;
}

void SequenceRunner::resumeDue(const Clock& clock) {
    // Sequences started during this pass are appended and already ran their first step.
    const size_t count = running_.size();
    // An index is used because a step may start sequences and reallocate running_, which would
    // invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
        Running& r = *running_[i];
        if (r.finished || r.executing) continue;
        const SequenceWait& wait = r.handle.promise().wait;
        // A wait recorded in frame 10 can end in frame 11 at the earliest, even with a delay of 0.
        if (wait.frame >= clock.frameCount) continue;
        bool ready = false;
        switch (wait.kind) {
            case SequenceWait::Kind::None:
            case SequenceWait::Kind::NextFrame:
                ready = true;
                break;
            case SequenceWait::Kind::GameTime:
                ready = clock.ticks >= wait.until;
                break;
            case SequenceWait::Kind::UnscaledTime:
                ready = clock.unscaledTicks >= wait.until;
                break;
        }
        if (!ready) continue;
        // Ownership is checked only once the wait is over, so a sequence whose owner is gone may
        // linger until then; it is destroyed, not resumed.
        if (!r.owner) {
            finish(r);
            continue;
        }
        step(r);
    }
    for (auto& r : running_)
        if (r->finished && r->handle) {
            r->handle.destroy();
            r->handle = {};
        }
    std::erase_if(running_, [](const std::unique_ptr<Running>& r) { return r->finished; });
}

}  // namespace engine
