/*
 * Keeps converted values in one array sorted by place and answers look-ups from a cursor, with a
 * binary search when the cursor misses. What add() takes waits in a second array until settle()
 * merges it, so a pointer from find() stays good while a build is still adding and ends with that
 * merge.
 */
#include "engine/scene/prepared_values.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

bool byPlace(const std::pair<uint32_t, Json>& a, const std::pair<uint32_t, Json>& b) {
    return a.first < b.first;
}

}  // namespace

const Json* PreparedValues::find(uint32_t place) {
    if (next_ >= kept_.size() || kept_[next_].first != place) {
        auto it = std::lower_bound(
            kept_.begin(), kept_.end(), place,
            [](const Entry& entry, uint32_t wanted) { return entry.first < wanted; });
        if (it == kept_.end() || it->first != place) return nullptr;
        next_ = size_t(it - kept_.begin());
    }
    // With places 4, 9 and 12 kept, finding 4 moves next_ to 1, so 9 then matches without a
    // search.
    return &kept_[next_++].second;
}

void PreparedValues::add(uint32_t place, Json value) {
    added_.emplace_back(place, std::move(value));
}

void PreparedValues::settle() {
    if (added_.empty()) return;
    std::sort(added_.begin(), added_.end(), byPlace);
    std::vector<Entry> merged;
    merged.reserve(kept_.size() + added_.size());
    // On equal places std::merge puts the kept entry first, and that is the one unique leaves in.
    std::merge(std::make_move_iterator(kept_.begin()), std::make_move_iterator(kept_.end()),
               std::make_move_iterator(added_.begin()), std::make_move_iterator(added_.end()),
               std::back_inserter(merged), byPlace);
    // Two builds of one document at once may each have made the same value.
    merged.erase(std::unique(merged.begin(), merged.end(),
                             [](const Entry& a, const Entry& b) { return a.first == b.first; }),
                 merged.end());
    kept_ = std::move(merged);
    added_.clear();
    added_.shrink_to_fit();
    next_ = 0;
}

}  // namespace engine
