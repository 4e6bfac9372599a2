// The fighters' voices: grunts, shouts and groans made by a formant voice. A
// glottal buzz (a band-limited saw with its top rolled off) and a breath noise
// pass through four parallel resonances at the vowel's formant frequencies; the
// vowel, pitch, loudness and breathiness follow a few keyframes per sound. A
// female voice is the same performance pitched higher, with a shorter vocal tract
// (formants up), a brighter buzz and more breath.

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/audio/bank_recipes.h"

namespace ob::bank {
namespace {

using Formants = std::array<float, 4>;

// Average adult male formants (Hz).
constexpr Formants kA = {730, 1090, 2440, 3400};   // "ah"
constexpr Formants kUh = {640, 1190, 2390, 3400};  // "uh"
constexpr Formants kU = {300, 870, 2240, 3300};    // "oo"
constexpr Formants kO = {570, 840, 2410, 3400};    // "aw"
constexpr Formants kI = {290, 2200, 3000, 3700};   // "ee"
constexpr Formants kN = {260, 1400, 2500, 3300};   // "n", a nasal hum

// One moment of the performance; values glide linearly to the next key.
struct Key {
    float t;  // seconds
    Formants vowel;
    float f0;      // pitch of a male voice, Hz
    float amp;     // 0..1
    float breath;  // noise mixed into the buzz, 0..1
    float rough;   // growl: pitch jitter and a subharmonic, 0..1
};

struct Performance {
    std::vector<Key> keys;
    float brightness;  // Hz where the buzz starts to roll off (male)
};

Key Lerp(const Key& a, const Key& b, float t) {
    float u = (b.t > a.t) ? (t - a.t) / (b.t - a.t) : 1.0f;
    u = std::clamp(u, 0.0f, 1.0f);
    Key k;
    k.t = t;
    for (int i = 0; i < 4; ++i)
        k.vowel[static_cast<size_t>(i)] =
            a.vowel[static_cast<size_t>(i)] +
            u * (b.vowel[static_cast<size_t>(i)] - a.vowel[static_cast<size_t>(i)]);
    k.f0 = a.f0 + u * (b.f0 - a.f0);
    k.amp = a.amp + u * (b.amp - a.amp);
    k.breath = a.breath + u * (b.breath - a.breath);
    k.rough = a.rough + u * (b.rough - a.rough);
    return k;
}

Key At(const std::vector<Key>& keys, float t) {
    if (t <= keys.front().t) return keys.front();
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].t) return Lerp(keys[i - 1], keys[i], t);
    return keys.back();
}

const std::map<std::string_view, Performance>& Performances() {
    static const std::map<std::string_view, Performance> table = {
        // "hup!": a breath, a short pushed vowel, a clean stop.
        {"Jump",
         {{{0.00f, kUh, 165, 0.0f, 0.9f, 0.0f},
           {0.03f, kUh, 170, 0.5f, 0.7f, 0.0f},
           {0.06f, kUh, 175, 1.0f, 0.15f, 0.05f},
           {0.15f, kUh, 150, 0.85f, 0.15f, 0.05f},
           {0.19f, kU, 140, 0.0f, 0.2f, 0.0f}},
          1300}},
        // "uhh": a soft exhale on landing.
        {"Land",
         {{{0.00f, kUh, 125, 0.0f, 0.5f, 0.0f},
           {0.03f, kUh, 122, 0.7f, 0.35f, 0.05f},
           {0.15f, kO, 105, 0.5f, 0.4f, 0.1f},
           {0.28f, kO, 95, 0.0f, 0.6f, 0.1f}},
          700}},
        // "ugh!": sharp onset, falling pitch, a little growl.
        {"Hurt",
         {{{0.00f, kUh, 200, 0.0f, 0.3f, 0.1f},
           {0.015f, kUh, 205, 1.0f, 0.15f, 0.15f},
           {0.09f, kUh, 165, 0.8f, 0.15f, 0.3f},
           {0.22f, kO, 125, 0.35f, 0.25f, 0.5f},
           {0.32f, kO, 110, 0.0f, 0.4f, 0.5f}},
          1200}},
        // "aaargh": knocked down, a long falling cry.
        {"EnemyKO",
         {{{0.00f, kA, 190, 0.0f, 0.3f, 0.1f},
           {0.03f, kA, 215, 1.0f, 0.15f, 0.2f},
           {0.30f, kA, 170, 0.85f, 0.15f, 0.35f},
           {0.55f, kUh, 120, 0.45f, 0.25f, 0.6f},
           {0.70f, kUh, 105, 0.0f, 0.4f, 0.6f}},
          1400}},
        // "whoa-ugh": the hero thrown off his feet.
        {"PlayerKO",
         {{{0.00f, kU, 170, 0.0f, 0.3f, 0.0f},
           {0.04f, kU, 180, 0.8f, 0.15f, 0.05f},
           {0.20f, kA, 225, 1.0f, 0.12f, 0.1f},
           {0.34f, kA, 200, 0.8f, 0.15f, 0.2f},
           {0.42f, kUh, 140, 0.9f, 0.15f, 0.4f},
           {0.60f, kO, 115, 0.0f, 0.4f, 0.5f}},
          1300}},
        // "haaa... YAH!": gathering strength, then the shout.
        {"PowerUp",
         {{{0.00f, kA, 140, 0.0f, 0.9f, 0.0f},
           {0.10f, kA, 140, 0.3f, 0.7f, 0.0f},
           {0.45f, kA, 170, 0.75f, 0.2f, 0.15f},
           {0.55f, kA, 175, 0.6f, 0.2f, 0.1f},
           {0.60f, kI, 240, 0.9f, 0.1f, 0.05f},
           {0.66f, kA, 265, 1.0f, 0.1f, 0.15f},
           {0.85f, kA, 230, 0.9f, 0.12f, 0.25f},
           {1.00f, kA, 200, 0.0f, 0.3f, 0.3f}},
          1800}},
        // "noooo...": the hero's last cry, long and falling.
        {"PlayerDeath",
         {{{0.00f, kN, 200, 0.0f, 0.1f, 0.0f},
           {0.05f, kN, 205, 0.5f, 0.05f, 0.0f},
           {0.12f, kO, 210, 1.0f, 0.1f, 0.05f},
           {0.60f, kO, 160, 0.8f, 0.12f, 0.2f},
           {1.00f, kU, 110, 0.4f, 0.25f, 0.45f},
           {1.30f, kU, 90, 0.0f, 0.45f, 0.5f}},
          1100}},
        // "aaahh": an enemy's dying groan.
        {"EnemyDeath",
         {{{0.00f, kA, 175, 0.0f, 0.3f, 0.1f},
           {0.03f, kA, 180, 1.0f, 0.15f, 0.2f},
           {0.35f, kA, 140, 0.7f, 0.2f, 0.4f},
           {0.70f, kUh, 95, 0.3f, 0.35f, 0.6f},
           {0.90f, kUh, 80, 0.0f, 0.5f, 0.6f}},
          1100}},
    };
    return table;
}

}  // namespace

ClipPtr MakeVoice(std::string_view base, bool female, const Take& take, int rate) {
    auto it = Performances().find(base);
    if (it == Performances().end()) return nullptr;
    const Performance& perf = it->second;
    const float pitch = (female ? 1.85f : 1.0f) * take.pitch;
    const float tract = female ? 1.16f : 1.0f;
    const float breathAdd = female ? 0.12f : 0.0f;
    const float bright = perf.brightness * (female ? 1.7f : 1.0f);
    // A female voice carries more of its upper formants: a brighter, clearer tone.
    const float upper = female ? 1.35f : 1.0f;
    constexpr float kBandwidth[4] = {80, 100, 140, 200};
    constexpr float kFormantGain[4] = {1.0f, 0.75f, 0.4f, 0.22f};

    synth::Noise rng(take.seed);
    synth::Drift jitter(rng.Next(), 6.0f, rate);
    synth::Drift shimmer(rng.Next(), 9.0f, rate);
    synth::Drift growl(rng.Next(), 40.0f, rate);
    synth::Osc buzz(rate);
    synth::Osc sub(rate);
    synth::OnePole tilt;
    tilt.SetCutoff(bright, rate);
    synth::OnePole breathTone;
    breathTone.SetCutoff(5000, rate);
    std::array<synth::Biquad, 4> formant;

    float length = perf.keys.back().t + 0.03f;
    synth::Signal out(rate, length);
    Key k = perf.keys.front();
    for (size_t i = 0; i < out.Size(); ++i) {
        float t = out.Time(i);
        if (i % 32 == 0) {
            k = At(perf.keys, t);
            for (size_t f = 0; f < 4; ++f) {
                float hz = k.vowel[f] * tract;
                formant[f].Bandpass(hz, hz / (kBandwidth[f] * tract), rate);
            }
        }
        // A touch of vibrato, and more wobble the rougher the voice.
        float wobble = 1.0f + (0.008f + 0.03f * k.rough) * jitter.Next() + 0.004f * synth::SinTurns(5.5 * t);
        float f0 = k.f0 * pitch * wobble;
        float voiced = tilt.Lowpass(buzz.Saw(f0));
        // Growl: a subharmonic and a fast amplitude wobble.
        voiced *= 1.0f + k.rough * (0.5f * sub.Sine(f0 * 0.5f) + 0.3f * growl.Next());
        float breath = std::clamp(k.breath + breathAdd, 0.0f, 1.0f);
        float noise = breathTone.Lowpass(rng.White());
        float source = (1.0f - breath) * voiced * 2.5f + breath * noise * 1.8f;
        float v = 0;
        for (size_t f = 0; f < 4; ++f)
            v += kFormantGain[f] * (f == 0 ? 1.0f : upper) * formant[f].Process(source);
        out.s[i] = v * k.amp * (1.0f + 0.06f * shimmer.Next());
    }
    return FinishOneShot(take.clipName, rate, std::move(out.s), Loudness::kVoice, 0.03);
}

}  // namespace ob::bank
