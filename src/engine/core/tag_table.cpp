/*
 * Gives each distinct tag name an id equal to its index in names_, with "Untagged" added first so
 * that it gets 0.
 */
#include "engine/core/tag_table.h"

namespace engine {

TagTable::TagTable() {
    names_.emplace_back("Untagged");
    ids_.emplace(names_.back(), untagged);
}

uint32_t TagTable::idOf(std::string_view name) {
    if (auto it = ids_.find(name); it != ids_.end()) return it->second;
    const auto id = uint32_t(names_.size());
    names_.emplace_back(name);
    // The key views the stored copy, since the caller's text may not outlive the call.
    ids_.emplace(names_.back(), id);
    return id;
}

}  // namespace engine
