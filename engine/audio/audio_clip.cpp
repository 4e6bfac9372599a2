/*
 * Builds audio clips from interleaved float or 16-bit samples and reads them back as floats. Both
 * factories check the shape first, then move the samples into the one vector that matches the
 * format. Sample and MeasureLevels use that format to choose the vector, so the two must stay in
 * step.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ob {
namespace {
void CheckShape(const std::string& name, int sampleRate, int channels, size_t samples) {
    if (sampleRate <= 0)
        throw std::invalid_argument("audio clip '" + name + "': sample rate must be positive");
    // Must come before the remainder test below, which would divide by zero for 0 channels.
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("audio clip '" + name + "': channels must be 1 or 2");
    if (samples % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument("audio clip '" + name + "': samples are not a whole number of frames");
}
}  // namespace

ClipPtr AudioClip::FromFloat(std::string name, int sampleRate, int channels, std::vector<float> samples) {
    CheckShape(name, sampleRate, channels, samples.size());
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->sampleRate_ = sampleRate;
    clip->channels_ = channels;
    clip->format_ = SampleFormat::Float32;
    // Counted before the vector is moved away; 88200 stereo samples make 44100 frames.
    clip->frames_ = static_cast<int64_t>(samples.size() / static_cast<size_t>(channels));
    clip->f32_ = std::move(samples);
    return clip;
}

ClipPtr AudioClip::FromInt16(std::string name, int sampleRate, int channels, std::vector<int16_t> samples) {
    CheckShape(name, sampleRate, channels, samples.size());
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->sampleRate_ = sampleRate;
    clip->channels_ = channels;
    clip->format_ = SampleFormat::Int16;
    clip->frames_ = static_cast<int64_t>(samples.size() / static_cast<size_t>(channels));
    clip->i16_ = std::move(samples);
    return clip;
}

// The caller must keep frame and channel in range. In stereo, frame 3 channel 1 is element 3 * 2 +
// 1 = 7.
float AudioClip::Sample(int64_t frame, int channel) const {
    size_t i = static_cast<size_t>(frame) * static_cast<size_t>(channels_) + static_cast<size_t>(channel);
    // Dividing by 32768 maps -32768 to exactly -1 and keeps 32767 just below 1.
    if (format_ == SampleFormat::Int16) return static_cast<float>(i16_[i]) / 32768.0f;
    return f32_[i];
}

// Levels cover all channels together: samples 0.6 and -0.8 give peak 0.8 and rms sqrt(1.0 / 2),
// about 0.707.
ClipLevels AudioClip::MeasureLevels() const {
    ClipLevels levels;
    double sumSq = 0;
    size_t count = format_ == SampleFormat::Int16 ? i16_.size() : f32_.size();
    for (size_t i = 0; i < count; ++i) {
        float v = format_ == SampleFormat::Int16 ? static_cast<float>(i16_[i]) / 32768.0f : f32_[i];
        levels.peak = std::max(levels.peak, std::fabs(v));
        sumSq += static_cast<double>(v) * v;
    }
    // An empty clip skips this, avoiding 0 / 0.
    if (count > 0) levels.rms = static_cast<float>(std::sqrt(sumSq / static_cast<double>(count)));
    return levels;
}

}  // namespace ob
