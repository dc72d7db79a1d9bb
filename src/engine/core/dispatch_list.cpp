/*
 * Splits the entries into runs of neighbours with one type: A A B A gives [0,2), [2,3) and [3,4),
 * never joining separated groups.
 */
#include "engine/core/dispatch_list.h"

#include "engine/core/component.h"

namespace engine {

void DispatchList::findRuns() {
    runs_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const TypeInfo* type = &entries_[i]->type();
        if (runs_.empty() || runs_.back().type != type)
            runs_.push_back({i, i + 1, type});
        else
            runs_.back().end = i + 1;
    }
    runsFound_ = true;
}

}  // namespace engine
