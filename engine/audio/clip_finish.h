#pragma once
// The last step of every synthesised clip: float samples levelled to a loudness
// under the ceiling and stored as 16-bit. Recipes pick the loudness; the ceiling
// is the same for every clip.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace ob {

// -1 dBFS: no finished clip reaches full scale.
inline constexpr float kClipCeiling = 0.891f;

// Finishes a one-shot mono sound: removes any offset, softens both ends (2 ms in,
// `fadeOut` seconds out), scales it so its loudest moment (short-term RMS) is
// `loudness`, limits it under the ceiling, and stores it as 16-bit.
ClipPtr FinishOneShot(std::string_view name, int rate, std::vector<float> samples, float loudness,
                      double fadeOut = 0.03);

// Finishes a seamless stereo loop (interleaved): scales it so its RMS over the
// whole loop is `loudness`, limits it under the ceiling as a loop (a peak near
// the end lowers the gain at the start too), and stores it as 16-bit.
ClipPtr FinishLoop(std::string_view name, int rate, std::vector<float> stereo, float loudness);

// Rounds float samples to 16-bit, clamping them to ±1 first.
std::vector<int16_t> ToInt16(const std::vector<float>& samples);

}  // namespace ob
