/*
 * Keeps every frame length and works out the figures on demand, so adding a frame stays cheap
 * while a percentile sorts a copy.
 */
#include "app/window/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <fmt/format.h>

namespace app {

double FrameStats::total() const {
    return std::accumulate(lengths_.begin(), lengths_.end(), 0.0);
}

double FrameStats::percentile(double fraction) const {
    if (lengths_.empty()) return 0;
    std::vector<double> sorted = lengths_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank, counted from 1: of 10 frames, 0.5 gives the 5th shortest and 0.99 gives
    // ceil(9.9), the longest. Fraction 0 is raised to rank 1.
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * double(sorted.size()));
    return sorted[size_t(std::max(rank, 1.0)) - 1];
}

std::string FrameStats::summary() const {
    const double seconds = total();
    return fmt::format(
        "{} frames in {:.2f} s: {:.1f} fps; frame time p50 {:.2f} ms, p99 {:.2f} ms, longest "
        "{:.2f} ms",
        count(), seconds, seconds > 0 ? double(count()) / seconds : 0.0, percentile(0.5) * 1e3,
        percentile(0.99) * 1e3, percentile(1.0) * 1e3);
}

}  // namespace app
