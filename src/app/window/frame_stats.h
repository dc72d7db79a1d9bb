#pragma once

#include <string>
#include <vector>

namespace app {

// The lengths of drawn frames, for the frame rate and its slow frames.
class FrameStats {
  public:
    void add(double seconds) { lengths_.push_back(seconds); }
    [[nodiscard]] size_t count() const { return lengths_.size(); }
    [[nodiscard]] double total() const;
    // The frame length that `fraction` (0..1) of the frames are no longer than.
    [[nodiscard]] double percentile(double fraction) const;
    // "N frames in S s: F fps; frame time p50 A ms, p99 B ms, longest C ms".
    [[nodiscard]] std::string summary() const;

  private:
    std::vector<double> lengths_;
};

}  // namespace app
