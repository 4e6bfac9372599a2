#pragma once
// The last stage of every mix: the sum of all voices, as interleaved stereo
// floats, goes through the master bus before it reaches the device or a file.
//
// The bus mixes with headroom (a fixed gain below unity, so one loud sound plays
// clean and a few together still have room) and then limits: the gain drops at
// once to whatever keeps the loudest channel of a frame at the ceiling and
// recovers smoothly over the release time. Nothing that leaves the bus reaches
// the ceiling's magnitude or beyond, however many sounds start together (a heavy
// hit, a death and a block on one frame).
//
//   MasterBus bus(44100);
//   bus.Process(block);   // in place, block after block, in playing order
//
// Not thread-safe: one bus belongs to one mixing thread (the SDL device's audio
// callback, or the main thread for a headless recording).

#include <span>

namespace ob {

class MasterBus {
  public:
    static constexpr float kHeadroom = 0.7f;  // about -3 dB under the summed voices
    static constexpr float kCeiling = 0.93f;  // about -0.6 dBFS: the loudest sample out
    static constexpr float kReleaseSeconds = 0.12f;

    explicit MasterBus(int sampleRate);
    // Interleaved frames of `channels` samples each, processed in place.
    void Process(std::span<float> interleaved, int channels = 2);
    // The gain the limiter applies now (1 when it is not limiting).
    float LimiterGain() const { return gain_; }

  private:
    float release_;  // per-frame recovery factor toward unity gain
    float gain_ = 1;
};

}  // namespace ob
