#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Things the game made happen that a headless run checks afterwards, in the order they happened.
template <class Entry>
class CaptureList {
  public:
    void record(Entry entry) { entries_.push_back(std::move(entry)); }
    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
    [[nodiscard]] size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

  private:
    std::vector<Entry> entries_;
};

// A clip that started playing, named as its asset is.
struct PlayedSound {
    std::string clip;
};

// An analytics event the game sent, by name.
struct AnalyticsEvent {
    std::string name;
};

}  // namespace engine
