#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/reflect/json_parse.h"

namespace engine {

// Component field values as Json, each by its value's place in the document's tree, so a kept
// document converts each value once however often its scenes are built. Held in one array
// sorted by place: a build looks values up in the order of the tree, so the next look-up is
// most often the entry after the last one found.
class PreparedValues {
  public:
    // The value made for `place`, or nullptr.
    [[nodiscard]] const Json* find(uint32_t place);
    // Keeps `value` for `place` (one not found); it can be found once settle() has run.
    void add(uint32_t place, Json value);
    // Sorts what add() kept into the array; a build calls it when it ends.
    void settle();
    [[nodiscard]] size_t size() const { return kept_.size(); }

  private:
    using Entry = std::pair<uint32_t, Json>;
    std::vector<Entry> kept_;
    std::vector<Entry> added_;
    size_t next_ = 0;  // where the last look-up ended
};

}  // namespace engine
