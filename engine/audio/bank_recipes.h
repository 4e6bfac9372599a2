#pragma once
// Inside the sound bank: the recipes that synthesise each clip, and the shared
// finishing step. Not for callers outside engine/audio; use SoundBank.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace ob::bank {

// One take of an effect: the clip's name, its noise seed and how much higher
// (above 1) or lower it is played.
struct Take {
    std::string clipName;
    uint64_t seed;
    float pitch = 1.0f;
};

// Effects (not voices): a mono clip, or nullptr when `name` is not an effect.
ClipPtr MakeEffect(std::string_view name, const Take& take, int rate);
// A voice sound by its base name ("Hurt"), male or female; nullptr when `base`
// is not a voice.
ClipPtr MakeVoice(std::string_view base, bool female, const Take& take, int rate);
// A music track, stereo and seamlessly looping; nullptr when `name` is not a track.
ClipPtr MakeTrack(std::string_view name, int rate);

// How loud a finished clip is at its loudest moment (short-term RMS), by kind.
struct Loudness {
    static constexpr float kHit = 0.25f;     // about -12 dBFS
    static constexpr float kImpact = 0.28f;  // heavy hits, shots, breaking
    static constexpr float kSoft = 0.16f;    // whooshes, steps, drops of props
    static constexpr float kUi = 0.13f;      // clicks and chimes
    static constexpr float kVoice = 0.22f;
    static constexpr float kMusic = 0.125f;    // integrated over the loop, about -18 dBFS
    static constexpr float kCeiling = 0.891f;  // -1 dBFS: no clip reaches full scale
};

// Finishes a one-shot mono sound: removes any offset, softens both ends (2 ms in,
// `fadeOut` out), sets its loudness under the ceiling, and stores it as 16-bit.
ClipPtr FinishOneShot(std::string_view name, int rate, std::vector<float> samples, float loudness,
                      double fadeOut = 0.03);

// Rounds float samples (already within ±1) to 16-bit.
std::vector<int16_t> ToInt16(const std::vector<float>& samples);

}  // namespace ob::bank
