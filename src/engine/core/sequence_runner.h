#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"

namespace engine {

class Component;

// Owns the running sequences of every component, in start order.
class SequenceRunner {
  public:
    ~SequenceRunner();

    void start(Component& owner, Sequence sequence, std::string_view name);
    void stop(Component& owner, std::string_view name);
    void stopAll(Component& owner);
    [[nodiscard]] bool isRunning(const Component& owner, std::string_view name) const;
    // Resumes every sequence whose wait is over; none resumes in the frame it suspended in.
    void resumeDue(const Clock& clock);
    [[nodiscard]] size_t runningCount() const { return byId_.size(); }

  private:
    struct Running {
        uint64_t id = 0;
        Ref<Component> owner;
        std::string name;
        Sequence::Handle handle;
        bool executing = false;
        bool finished = false;
    };
    void step(Running& running);
    void finish(Running& running);
    void end(Running& running);     // stops now, or after the current step when it is running
    void forget(Running& running);  // drops it from the lookups by id and by owner
    // A copy of the ids of the owner's running sequences, in start order: stopping one may
    // start or stop others.
    [[nodiscard]] std::vector<uint64_t> idsOf(const Component& owner) const;

    std::vector<std::unique_ptr<Running>> running_;
    std::unordered_map<uint64_t, Running*> byId_;
    // The ids of each owner's running sequences, in start order, by the owner's handle id (a
    // slot's next object has another generation, so it never inherits a gone owner's list).
    std::unordered_map<uint64_t, std::vector<uint64_t>> byOwner_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
