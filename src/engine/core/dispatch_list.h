#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Component;
struct TypeInfo;

// One per-frame callback's list: its components in scene order, and the runs of consecutive
// entries of one type, which the pass hands whole to the type's run function. Every change
// goes through edit(), which drops the runs; the next pass finds them again in one scan, so a
// pass checks no entry's type.
class DispatchList {
  public:
    struct Run {
        size_t begin = 0;
        size_t end = 0;
        const TypeInfo* type = nullptr;
    };

    [[nodiscard]] size_t size() const { return entries_.size(); }
    [[nodiscard]] Component* const* data() const { return entries_.data(); }
    [[nodiscard]] const std::vector<Component*>& entries() const { return entries_; }
    [[nodiscard]] std::vector<Component*>& edit() {
        runsFound_ = false;
        return entries_;
    }
    [[nodiscard]] const std::vector<Run>& runs() {
        if (!runsFound_) findRuns();
        return runs_;
    }

  private:
    void findRuns();

    std::vector<Component*> entries_;
    std::vector<Run> runs_;
    bool runsFound_ = true;
};

}  // namespace engine
