#pragma once
// A sound clip: interleaved PCM, mono or stereo, 16-bit or float, at any sample
// rate. Clips are immutable once made and shared read-only (ClipPtr) between the
// sound bank, the voices that play them and the back ends that cache device copies.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ob {

// Whether a voice plays effects or music. The back ends route by it (SDL: a
// channel group or the music stream) and the headless trace names the start
// `sfx` or `music` by it.
enum class AudioRole { Sfx, Music };

enum class SampleFormat { Int16, Float32 };

// Peak and RMS of a clip, as fractions of full scale (1.0 = 0 dBFS).
struct ClipLevels {
    float peak = 0;
    float rms = 0;
};

class AudioClip;
using ClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
  public:
    // Both factories throw std::invalid_argument when the rate is not positive,
    // the channel count is not 1 or 2, or the sample count is not a whole number
    // of frames.
    static ClipPtr FromFloat(std::string name, int sampleRate, int channels, std::vector<float> samples);
    static ClipPtr FromInt16(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    SampleFormat Format() const { return format_; }
    // Frames: one sample per channel.
    int64_t FrameCount() const { return frames_; }
    double LengthSeconds() const { return static_cast<double>(frames_) / sampleRate_; }

    // One sample as a float in -1..1 (16-bit samples divided by 32768).
    float Sample(int64_t frame, int channel) const;
    // The raw samples of the clip's own format; the other span is empty.
    std::span<const float> FloatSamples() const { return f32_; }
    std::span<const int16_t> Int16Samples() const { return i16_; }

    ClipLevels MeasureLevels() const;

  private:
    AudioClip() = default;
    std::string name_;
    int sampleRate_ = 0;
    int channels_ = 0;
    SampleFormat format_ = SampleFormat::Float32;
    int64_t frames_ = 0;
    std::vector<float> f32_;
    std::vector<int16_t> i16_;
};

}  // namespace ob
