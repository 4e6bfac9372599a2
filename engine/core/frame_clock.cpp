/*
 * Keeps every frame for the median and a running sum over the newest ones, so recent figures cost
 * no scan.
 */
#include "engine/core/frame_clock.h"

#include <algorithm>

namespace ob {

void FrameClock::Add(double seconds) {
    frames_.push_back(static_cast<float>(std::max(0.0, seconds)));
    recentSum_ += frames_.back();
    // At 0.4 s a frame, the fourth makes 1.6 and the oldest goes, leaving 1.2; the newest always
    // stays.
    while (recentFrom_ + 1 < frames_.size() && recentSum_ - frames_[recentFrom_] >= 1.0)
        recentSum_ -= frames_[recentFrom_++];
}

double FrameClock::MedianSeconds() const {
    if (frames_.empty()) return 0;
    std::vector<float> sorted = frames_;
    // Even counts take the upper middle.
    auto middle = sorted.begin() + static_cast<long>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle;
}

double FrameClock::RecentSeconds() const {
    const size_t n = frames_.size() - recentFrom_;
    return n == 0 ? 0 : recentSum_ / static_cast<double>(n);
}

double FrameClock::RecentFps() const {
    const double mean = RecentSeconds();
    return mean > 0 ? 1.0 / mean : 0;
}

}  // namespace ob
