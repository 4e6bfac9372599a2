/*
 * Turns synthesised float samples into 16-bit clips, levelling and limiting in float and rounding
 * once, at the end.
 */
#include "engine/audio/clip_finish.h"

#include <algorithm>
#include <string>

#include "engine/audio/synth.h"

namespace ob {

std::vector<int16_t> ToInt16(const std::vector<float>& samples) {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Scaling by 32767 keeps +1 in range; 32768 would overflow int16_t.
        float v = std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f;
        // The cast truncates toward zero, so half is added away from zero first: -2.6 becomes
        // -3.1, then -3.
        out[i] = static_cast<int16_t>(v >= 0 ? v + 0.5f : v - 0.5f);
    }
    return out;
}

ClipPtr FinishOneShot(std::string_view name, int rate, std::vector<float> samples, float loudness,
                      double fadeOut) {
    // The offset goes before the fades; removing it afterwards would shift the silent ends off
    // zero.
    synth::RemoveDc(samples, 1, rate);
    synth::FadeIn(samples, 1, rate, 0.002);
    synth::FadeOut(samples, 1, rate, fadeOut);
    synth::MakeLoudness(samples, 1, rate, loudness, true, kClipCeiling, false);
    return AudioClip::FromInt16(std::string(name), rate, 1, ToInt16(samples));
}

ClipPtr FinishLoop(std::string_view name, int rate, std::vector<float> stereo, float loudness) {
    synth::MakeLoudness(stereo, 2, rate, loudness, false, kClipCeiling, true);
    return AudioClip::FromInt16(std::string(name), rate, 2, ToInt16(stereo));
}

}  // namespace ob
