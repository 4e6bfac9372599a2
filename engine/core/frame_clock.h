#pragma once
// The wall time of frames as a run steps them: the median of every frame so far
// (a run's summary), and the frame rate and frame time over the last second of
// frames (an on-screen overlay). Wall time is no part of the game: nothing that
// plays reads it, so a run stays deterministic.
//
//   FrameClock clock;
//   clock.Time([&] { world.RunFrame(dt); });   // or clock.Add(seconds)

#include <chrono>
#include <cstddef>
#include <vector>

namespace ob {

class FrameClock {
  public:
    void Add(double seconds);
    template <class F>
    void Time(F&& frame) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }

    size_t frames() const { return frames_.size(); }
    // The median frame of the run so far; 0 before the first.
    double MedianSeconds() const;
    // Over the latest frames that add up to about a second (at least one): frames
    // per second and the mean frame time. 0 before the first frame.
    double RecentFps() const;
    double RecentSeconds() const;

  private:
    std::vector<float> frames_;  // 4 bytes a frame: an hour at 60 fps is under 1 MB
    size_t recentFrom_ = 0;      // first frame of the latest second
    double recentSum_ = 0;
};

}  // namespace ob
