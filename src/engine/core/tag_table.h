#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// The tags a runtime's objects carry, each name kept once: an object holds a small id, and
// the tags in use are few and repeated across many objects.
class TagTable {
  public:
    static constexpr uint32_t untagged = 0;

    TagTable();
    TagTable(const TagTable&) = delete;
    TagTable& operator=(const TagTable&) = delete;

    [[nodiscard]] uint32_t idOf(std::string_view name);
    [[nodiscard]] const std::string& nameOf(uint32_t id) const { return names_[id]; }

  private:
    std::deque<std::string> names_;                       // stays put as it grows
    std::unordered_map<std::string_view, uint32_t> ids_;  // views of names_
};

}  // namespace engine
