// The game's sound effects, each built from a few layers: pitched thumps for
// bodies, filtered noise bursts for slaps, cracks and whooshes, decaying
// inharmonic partials for wood, metal and glass, and simple tones for the menus.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "game/audio/bank_recipes.h"

namespace ob::bank {
using synth::AttackDecay;
using synth::Noise;
using synth::Signal;

namespace {

// One sine of a struck sound. `decay` is the time in seconds in which it falls to 1/e, about 0.37,
// of its level.
struct Partial {
    float hz;
    float amp;
    float decay;
};

// A body blow: a sine whose pitch falls from `hzStart` to `hzEnd`.
void Thump(Signal& out, double at, float hzStart, float hzEnd, float sweep, float attack, float decay,
           float gain) {
    Signal s(out.rate, attack + decay * 7);
    double phase = 0;
    for (size_t i = 0; i < s.Size(); ++i) {
        float t = s.Time(i);
        // After `sweep` seconds the pitch has covered 63% of its fall: in NormalHit, 190 to 70 Hz
        // with 0.03 s, it then stands at 70 + 120 × 0.37, about 114 Hz.
        float hz = hzEnd + (hzStart - hzEnd) * std::exp(-t / sweep);
        // The phase counts turns and is summed sample by sample because the pitch moves. Taking hz
        // × t instead would apply the current pitch to all the time before it.
        phase += hz / out.rate;
        s.s[i] = synth::SinTurns(phase) * AttackDecay(t, attack, decay);
    }
    out.Add(s, at, gain);
}

enum class Band { Low, High, Pass };

// Noise through a filter with an attack-decay envelope.
void Burst(Signal& out, Noise& rng, double at, Band band, float hz, float q, float attack, float decay,
           float gain) {
    Signal s(out.rate, attack + decay * 7);
    synth::Biquad f;
    if (band == Band::Low) f.Lowpass(hz, q, out.rate);
    if (band == Band::High) f.Highpass(hz, q, out.rate);
    if (band == Band::Pass) f.Bandpass(hz, q, out.rate);
    // Each sample draws from the generator that all layers of an effect share, so adding,
    // reordering or lengthening a noisy layer changes the noise of those after it.
    for (size_t i = 0; i < s.Size(); ++i)
        s.s[i] = f.Process(rng.White()) * AttackDecay(s.Time(i), attack, decay);
    out.Add(s, at, gain);
}

// Struck wood, metal or glass: decaying sine partials with slightly random phase.
void Modes(Signal& out, Noise& rng, double at, const std::vector<Partial>& partials, float attack,
           float gain) {
    float longest = 0;
    for (const auto& p : partials)
        longest = std::max(longest, p.decay);
    // Seven decay times bring the slowest partial down to e^-7, about 0.0009 of its peak, so the
    // end of the buffer cuts off next to nothing.
    Signal s(out.rate, attack + longest * 7);
    for (const auto& p : partials) {
        // A rotating phasor: one complex multiply a sample instead of a sine.
        double phase = synth::kTau * rng.Uniform(0, 1);
        double w = synth::kTau * p.hz / out.rate;
        double re = std::cos(phase), im = std::sin(phase);
        const double cw = std::cos(w), sw = std::sin(w);
        // The first samples use the full envelope formula, the rest one multiplication each. `env`
        // starts from 1, so the two parts join smoothly only if the attack peaks at 1. At 44,100
        // Hz an attack of 0.001 s gives 44 + 1 = 45.
        const size_t attackEnd = static_cast<size_t>(attack * out.rate) + 1;
        const float fall = std::exp(-1.0f / (p.decay * out.rate));
        float env = 1.0f;
        for (size_t i = 0; i < s.Size(); ++i) {
            float e;
            if (i < attackEnd) {
                e = AttackDecay(s.Time(i), attack, p.decay);
            } else {
                env *= fall;
                e = env;
                // The level gets here after about 11.5 decay times, so short partials leave a long
                // buffer early: MetalHit's 0.09 s partial stops near 1.04 s of more than 3.
                if (e < 1e-5f) break;
            }
            s.s[i] += p.amp * e * static_cast<float>(im);
            // The new real part waits in `nre` because the next line still needs the old one;
            // without that the step would no longer be a pure rotation.
            double nre = re * cw - im * sw;
            im = re * sw + im * cw;
            re = nre;
        }
    }
    out.Add(s, at, gain);
}

// Air moving: noise through a band that sweeps low-high-low under a swell.
void Swish(Signal& out, Noise& rng, double at, float seconds, float lowHz, float highHz, float peakAt,
           float q, float gain) {
    Signal s(out.rate, seconds);
    synth::Svf f;
    for (size_t i = 0; i < s.Size(); ++i) {
        // `shape` drives loudness and pitch together, so the noise is brightest when loudest. In
        // Whoosh, peaking at 0.35, x = 0.675 is halfway down: 0.5^1.6 = 0.33 puts the band near
        // 350 + 1550 × 0.33 = 860 Hz. `peakAt` must lie strictly between 0 and 1.
        float x = s.Time(i) / seconds;
        // A swell that rises to its peak at `peakAt` and falls away.
        float shape =
            x < peakAt ? synth::SmoothStep01(x / peakAt) : std::pow(1.0f - (x - peakAt) / (1 - peakAt), 1.6f);
        float hz = lowHz + (highHz - lowHz) * shape;
        // Retuning every 16 samples, about 0.36 ms at 44,100 Hz, saves work. Index 0 counts too,
        // so the filter is tuned before its first sample.
        if (i % 16 == 0) f.Set(hz, q, out.rate);
        s.s[i] = f.Process(rng.White()).bp * shape;
    }
    out.Add(s, at, gain);
}

// A short tone with a soft attack: sine plus a touch of its octave.
void Blip(Signal& out, double at, float hzStart, float hzEnd, float glide, float attack, float decay,
          float gain, float octave = 0.15f) {
    Signal s(out.rate, attack + decay * 7);
    double phase = 0;
    for (size_t i = 0; i < s.Size(); ++i) {
        float t = s.Time(i);
        float hz = hzEnd + (hzStart - hzEnd) * std::exp(-t / glide);
        phase += hz / out.rate;
        // The octave reads the same phase doubled, so it follows the glide exactly.
        float v = synth::SinTurns(phase) + octave * synth::SinTurns(2 * phase);
        s.s[i] = v * AttackDecay(t, attack, decay);
    }
    out.Add(s, at, gain);
}

// A small bell: a fundamental with bell-like overtones.
void Bell(Signal& out, Noise& rng, double at, float hz, float decay, float gain) {
    // Higher overtones die sooner, so the strike is bright and the tail nearly pure: a `decay` of
    // 0.16 s gives them 0.096, 0.064 and 0.032 s.
    Modes(out, rng, at,
          {{hz, 1.0f, decay},
           {hz * 2.0f, 0.35f, decay * 0.6f},
           {hz * 2.76f, 0.25f, decay * 0.4f},
           {hz * 5.4f, 0.08f, decay * 0.2f}},
          0.002f, gain);
}

// Adds the average of the two reverb outputs on top of the full dry sound. The signal doesn't
// grow, so the tail ends with the buffer, and a recipe has to choose a length that leaves room for
// it.
void AddReverb(Signal& sig, float wet, float room) {
    synth::Reverb rv(sig.rate, room, 0.5f);
    for (float& v : sig.s) {
        float l, r;
        rv.Process(v, l, r);
        v += wet * 0.5f * (l + r);
    }
}

// The clipper isn't linear, so it has to work on the sum: recipes call it after their last layer,
// and before AddReverb so that the tail isn't clipped as well. Dividing by `drive` undoes the
// boost.
void Saturate(Signal& sig, float drive) {
    for (float& v : sig.s)
        v = synth::SoftClip(v * drive) / drive;
}

// ---- fights -------------------------------------------------------------

Signal NormalHit(int rate, Noise& rng) {
    Signal s(rate, 0.3);
    Thump(s, 0, 190, 70, 0.03f, 0.002f, 0.055f, 0.9f);
    Burst(s, rng, 0, Band::Pass, 1900, 0.9f, 0.001f, 0.016f, 0.9f);
    Burst(s, rng, 0.002, Band::Low, 650, 0.7f, 0.002f, 0.035f, 0.6f);
    Saturate(s, 1.6f);
    return s;
}

// Next to NormalHit the thump starts lower and decays twice as long, 0.11 against 0.055 s, and a
// high burst adds a short crack.
Signal HeavyHit(int rate, Noise& rng) {
    Signal s(rate, 0.55);
    Thump(s, 0, 150, 45, 0.05f, 0.002f, 0.11f, 1.0f);
    Burst(s, rng, 0, Band::Pass, 1300, 0.8f, 0.001f, 0.022f, 0.9f);
    Burst(s, rng, 0.003, Band::Low, 900, 0.6f, 0.002f, 0.06f, 0.7f);
    Burst(s, rng, 0, Band::High, 3500, 0.7f, 0.0005f, 0.008f, 0.3f);
    Saturate(s, 2.2f);
    AddReverb(s, 0.12f, 0.4f);
    return s;
}

Signal DefendHit(int rate, Noise& rng) {
    Signal s(rate, 0.35);
    Thump(s, 0, 240, 150, 0.02f, 0.001f, 0.03f, 0.7f);
    Burst(s, rng, 0, Band::Pass, 950, 2.0f, 0.001f, 0.02f, 1.0f);
    Modes(s, rng, 0, {{1250, 0.35f, 0.05f}, {2710, 0.22f, 0.035f}, {4130, 0.1f, 0.02f}}, 0.001f, 0.6f);
    return s;
}

Signal Whoosh(int rate, Noise& rng) {
    Signal s(rate, 0.45);
    Swish(s, rng, 0, 0.42f, 350, 1900, 0.35f, 1.3f, 1.0f);
    Swish(s, rng, 0.01, 0.38f, 150, 600, 0.4f, 0.8f, 0.45f);
    return s;
}

Signal Swing(int rate, Noise& rng) {
    Signal s(rate, 0.26);
    Swish(s, rng, 0, 0.24f, 800, 2600, 0.3f, 1.6f, 1.0f);
    return s;
}

Signal HeavySwing(int rate, Noise& rng) {
    Signal s(rate, 0.42);
    Swish(s, rng, 0, 0.4f, 300, 1300, 0.35f, 1.1f, 1.0f);
    Swish(s, rng, 0.02, 0.34f, 90, 320, 0.4f, 0.7f, 0.6f);
    return s;
}

Signal Drop(int rate, Noise& rng) {
    Signal s(rate, 0.6);
    Thump(s, 0, 95, 45, 0.04f, 0.003f, 0.09f, 1.0f);
    Burst(s, rng, 0, Band::Low, 260, 0.7f, 0.004f, 0.11f, 0.9f);
    Burst(s, rng, 0, Band::Pass, 700, 1.0f, 0.001f, 0.02f, 0.45f);
    // The body settles with a smaller second bump.
    Thump(s, 0.095, 80, 45, 0.03f, 0.003f, 0.06f, 0.35f);
    Burst(s, rng, 0.095, Band::Low, 300, 0.7f, 0.003f, 0.05f, 0.3f);
    Saturate(s, 1.5f);
    return s;
}

Signal Step(int rate, Noise& rng) {
    Signal s(rate, 0.14);
    Burst(s, rng, 0, Band::Low, 500, 0.7f, 0.002f, 0.028f, 1.0f);
    Thump(s, 0, 110, 80, 0.02f, 0.002f, 0.025f, 0.5f);
    return s;
}

Signal BossDeath(int rate, Noise& rng) {
    Signal s(rate, 2.0);
    Thump(s, 0, 140, 40, 0.06f, 0.002f, 0.16f, 1.0f);
    Burst(s, rng, 0, Band::Pass, 1100, 0.8f, 0.001f, 0.03f, 0.8f);
    Burst(s, rng, 0, Band::Low, 700, 0.6f, 0.003f, 0.12f, 0.7f);
    // A falling roar: two detuned saws through a closing lowpass.
    Signal roar(rate, 1.7);
    synth::Osc a(rate), b(rate, 0.37);
    synth::Svf f;
    for (size_t i = 0; i < roar.Size(); ++i) {
        float t = roar.Time(i);
        // The pitch falls from 115 Hz towards 40 and the cutoff below from 1480 Hz towards 180.
        // The cutoff falls faster, so the roar grows dull before it has finished sinking.
        float hz = 40 + 75 * std::exp(-t / 0.6f);
        if (i % 16 == 0) f.Set(180 + 1300 * std::exp(-t / 0.45f), 0.9, rate);
        // The second saw runs 1.2% sharp, so the pair beats about 1.4 times a second at 115 Hz and
        // more slowly as the pitch drops. The noise joins before the filter and darkens with the
        // saws.
        float v = 0.5f * (a.Saw(hz) + b.Saw(hz * 1.012f)) + 0.3f * rng.White();
        roar.s[i] = f.Process(v).lp * synth::Adsr(t, 0.06f, 0.5f, 0.5f, 0.9f, 0.6f);
    }
    // The roar ends at 1.72 s, which leaves 0.28 s of the buffer to the reverb.
    s.Add(roar, 0.02, 0.8f);
    Saturate(s, 1.8f);
    AddReverb(s, 0.35f, 0.7f);
    return s;
}

Signal GunShot(int rate, Noise& rng) {
    Signal s(rate, 0.9);
    Burst(s, rng, 0, Band::High, 1500, 0.7f, 0.0004f, 0.012f, 1.0f);
    Thump(s, 0, 130, 40, 0.03f, 0.001f, 0.07f, 0.9f);
    Burst(s, rng, 0, Band::Low, 850, 0.7f, 0.002f, 0.07f, 0.8f);
    Burst(s, rng, 0.01, Band::Low, 420, 0.6f, 0.01f, 0.22f, 0.3f);
    Saturate(s, 2.5f);
    AddReverb(s, 0.3f, 0.6f);
    return s;
}

// ---- weapons and props ----------------------------------------------------

Signal BatHit(int rate, Noise& rng) {
    Signal s(rate, 0.42);
    Modes(s, rng, 0, {{520, 1.0f, 0.08f}, {1180, 0.6f, 0.05f}, {2150, 0.35f, 0.03f}, {3400, 0.15f, 0.015f}},
          0.001f, 0.7f);
    Thump(s, 0, 170, 70, 0.03f, 0.002f, 0.05f, 0.7f);
    Burst(s, rng, 0, Band::Pass, 1500, 1.2f, 0.001f, 0.015f, 0.6f);
    return s;
}

Signal MetalHit(int rate, Noise& rng) {
    Signal s(rate, 1.0);
    const float f = 430;
    // The first two partials lie 2.5 Hz apart and beat 2.5 times a second, which makes the ring
    // shimmer. The ratios 2.76, 5.40 and 8.93 are those of a free bar, so the overtones are not
    // harmonic.
    Modes(s, rng, 0,
          {{f, 0.8f, 0.45f},
           {f + 2.5f, 0.5f, 0.4f},
           {f * 2.76f, 0.6f, 0.3f},
           {f * 5.40f, 0.35f, 0.16f},
           {f * 8.93f, 0.18f, 0.09f}},
          0.001f, 0.5f);
    Thump(s, 0, 170, 70, 0.03f, 0.002f, 0.045f, 0.7f);
    Burst(s, rng, 0, Band::High, 2500, 0.8f, 0.0005f, 0.01f, 0.5f);
    return s;
}

Signal KnifeHit(int rate, Noise& rng) {
    Signal s(rate, 0.32);
    Signal slash(rate, 0.12);
    synth::Svf f;
    for (size_t i = 0; i < slash.Size(); ++i) {
        float t = slash.Time(i);
        // The band slides down in a straight line: 6500 Hz at the start, 4500 at 0.06 s, 2500 at
        // the end of the buffer.
        if (i % 16 == 0) f.Set(6500 - 4000 * (t / 0.12f), 2.0, rate);
        slash.s[i] = f.Process(rng.White()).bp * AttackDecay(t, 0.004f, 0.035f);
    }
    s.Add(slash, 0, 1.0f);
    Modes(s, rng, 0.004, {{3150, 0.3f, 0.07f}, {4870, 0.15f, 0.04f}}, 0.001f, 0.5f);
    Thump(s, 0.01, 160, 80, 0.02f, 0.002f, 0.035f, 0.6f);
    return s;
}

// Splinters: many short cracks at random moments, densest at the start.
void Splinters(Signal& s, Noise& rng, double start, int count, float spread, float lowHz, float highHz,
               float gain) {
    for (int k = 0; k < count; ++k) {
        // One draw sets both moment and loudness. Squaring it crowds the cracks forward: about
        // half have u below 0.5 and fall in the first quarter of `spread`. The latest keep 1 - 0.6
        // = 0.4 of the level.
        float u = rng.Uniform(0, 1);
        double at = start + spread * u * u;
        float hz = rng.Uniform(lowHz, highHz);
        float decay = rng.Uniform(0.004f, 0.02f);
        float amp = gain * rng.Uniform(0.35f, 1.0f) * (1.0f - 0.6f * u);
        Burst(s, rng, at, Band::Pass, hz, rng.Uniform(2, 5), 0.0007f, decay, amp);
    }
}

Signal WoodBreak(int rate, Noise& rng) {
    Signal s(rate, 0.95);
    Burst(s, rng, 0, Band::Pass, 1200, 1.5f, 0.001f, 0.03f, 1.0f);
    Thump(s, 0, 150, 60, 0.03f, 0.002f, 0.07f, 0.8f);
    Splinters(s, rng, 0.005, 14, 0.45f, 600, 3500, 0.9f);
    // Planks landing.
    for (int k = 0; k < 4; ++k) {
        // With steps of 0.1 s and a delay of up to 0.05 s, the planks stay in order, at least 0.05
        // s apart, and the last lands by 0.53 s.
        double at = 0.18 + 0.1 * k + rng.Uniform(0, 0.05f);
        float base = rng.Uniform(300, 700);
        // The gain drops from 0.35 to 0.17 over the four planks; a seventh would make it negative.
        Modes(s, rng, at, {{base, 1.0f, 0.05f}, {base * 2.3f, 0.5f, 0.03f}}, 0.001f, 0.35f - 0.06f * k);
    }
    return s;
}

Signal BarrelBreak(int rate, Noise& rng) {
    Signal s(rate, 1.1);
    Burst(s, rng, 0, Band::Pass, 900, 1.2f, 0.001f, 0.035f, 1.0f);
    Thump(s, 0, 120, 50, 0.04f, 0.002f, 0.1f, 0.9f);
    Splinters(s, rng, 0.005, 12, 0.5f, 400, 2500, 0.8f);
    // The hoop rings.
    Modes(s, rng, 0.01, {{310, 0.5f, 0.35f}, {310 * 2.71f, 0.3f, 0.22f}, {310 * 5.2f, 0.12f, 0.1f}}, 0.002f,
          0.4f);
    return s;
}

Signal GlassBreak(int rate, Noise& rng) {
    Signal s(rate, 1.25);
    Burst(s, rng, 0, Band::High, 2000, 0.7f, 0.0005f, 0.02f, 0.9f);
    Thump(s, 0, 200, 90, 0.02f, 0.001f, 0.03f, 0.4f);
    Burst(s, rng, 0, Band::High, 5000, 0.6f, 0.002f, 0.14f, 0.25f);
    // Shards: bright pings, many at first, then a few tinkling late.
    for (int k = 0; k < 36; ++k) {
        float u = rng.Uniform(0, 1);
        double at = 0.65 * u * u;
        // The upper partial can reach 7200 × 1.47 = 10,584 Hz, so a sample rate below about 21,200
        // Hz would fold it back as a false tone.
        float hz = rng.Uniform(2400, 7200);
        float decay = rng.Uniform(0.03f, 0.2f);
        Modes(s, rng, at, {{hz, 1.0f, decay}, {hz * 1.47f, 0.4f, decay * 0.6f}}, 0.0008f,
              rng.Uniform(0.08f, 0.25f) * (1.0f - 0.5f * u));
    }
    return s;
}

Signal WoodDrop(int rate, Noise& rng) {
    Signal s(rate, 0.5);
    // The gaps shrink, 0.11 then 0.08 s, while `g` falls 1, 0.7, 0.4, as each bounce loses energy.
    // The loop count has to match this table.
    const double at[] = {0, 0.11, 0.19};
    for (int k = 0; k < 3; ++k) {
        float g = 1.0f - 0.3f * k;
        Modes(s, rng, at[k], {{410, 1.0f, 0.05f}, {960, 0.5f, 0.03f}, {1720, 0.25f, 0.02f}}, 0.001f,
              0.6f * g);
        Thump(s, at[k], 140, 80, 0.02f, 0.002f, 0.03f, 0.5f * g);
    }
    return s;
}

Signal MetalDrop(int rate, Noise& rng) {
    Signal s(rate, 0.75);
    const double at[] = {0, 0.09, 0.15, 0.2};
    for (int k = 0; k < 4; ++k) {
        float g = 1.0f - 0.22f * k;
        // The four bounces ring at 1100, 1133, 1166 and 1199 Hz, so they don't sound like copies.
        float f = 1100 * (1.0f + 0.03f * k);
        Modes(s, rng, at[k], {{f, 0.8f, 0.18f}, {f * 2.71f, 0.45f, 0.1f}, {f * 4.93f, 0.2f, 0.05f}}, 0.001f,
              0.5f * g);
    }
    Thump(s, 0, 150, 80, 0.02f, 0.002f, 0.03f, 0.5f);
    return s;
}

// ---- menus and pickups ----------------------------------------------------

Signal Pick(int rate, Noise&) {
    // The two-note coin: a quick low note, then the bright ring.
    Signal s(rate, 0.36);
    for (int k = 0; k < 2; ++k) {
        double at = k * 0.06;
        float hz = k == 0 ? 987.77f : 1318.51f;  // B5, E6
        float decay = k == 0 ? 0.03f : 0.09f;
        Signal n(rate, decay * 7 + 0.01);
        synth::Osc o(rate);
        synth::OnePole lp;
        lp.SetCutoff(4500, rate);
        for (size_t i = 0; i < n.Size(); ++i) {
            float t = n.Time(i);
            // The pitch is constant within a note, so the sine can take its phase straight from
            // the time, without the running sum Blip needs.
            n.s[i] = lp.Lowpass(0.55f * o.Square(hz) + 0.45f * synth::SinTurns(static_cast<double>(hz) * t)) *
                     AttackDecay(t, 0.002f, decay);
        }
        s.Add(n, at, 1.0f);
    }
    return s;
}

Signal CharSelect(int rate, Noise&) {
    Signal s(rate, 0.14);
    Blip(s, 0, 1046.5f, 1174.7f, 0.015f, 0.003f, 0.03f, 1.0f);
    return s;
}

Signal ButtonStart(int rate, Noise& rng) {
    Signal s(rate, 0.6);
    Bell(s, rng, 0, 659.26f, 0.12f, 0.8f);      // E5
    Bell(s, rng, 0.075, 987.77f, 0.16f, 1.0f);  // B5
    AddReverb(s, 0.25f, 0.5f);
    return s;
}

Signal HandPointer(int rate, Noise& rng) {
    Signal s(rate, 0.2);
    Blip(s, 0, 420, 900, 0.03f, 0.004f, 0.04f, 1.0f, 0.05f);
    Burst(s, rng, 0, Band::Pass, 3000, 2.0f, 0.0008f, 0.004f, 0.15f);
    return s;
}

Signal Ready(int rate, Noise& rng) {
    // The fight bell, struck twice.
    Signal s(rate, 1.5);
    for (int k = 0; k < 2; ++k) {
        // The first stroke's fundamental is still at e^-0.4, about 0.67 of its level, when the
        // second falls, so the two ring together.
        Modes(s, rng, k * 0.2,
              {{820, 1.0f, 0.5f},
               {820 * 2.32f, 0.55f, 0.32f},
               {820 * 3.44f, 0.35f, 0.2f},
               {820 * 4.76f, 0.2f, 0.12f}},
              0.001f, 1.0f);
        Burst(s, rng, k * 0.2, Band::High, 3000, 0.7f, 0.0005f, 0.006f, 0.3f);
    }
    AddReverb(s, 0.2f, 0.5f);
    return s;
}

struct EffectRecipe {
    Signal (*make)(int, Noise&);
    float loudness;
    double fadeOut;
};

const std::map<std::string_view, EffectRecipe>& Recipes() {
    // Built on the first call and kept until the program ends. The keys only point at their text,
    // which works because they are string literals; a key made from a temporary string would
    // dangle.
    static const std::map<std::string_view, EffectRecipe> recipes = {
        {"NormalHit", {NormalHit, Loudness::kHit, 0.05}},
        {"HeavyHit", {HeavyHit, Loudness::kImpact, 0.1}},
        {"DefendHit", {DefendHit, Loudness::kHit, 0.05}},
        {"Whoosh", {Whoosh, Loudness::kSoft, 0.03}},
        {"Swing", {Swing, Loudness::kSoft, 0.03}},
        {"HeavySwing", {HeavySwing, Loudness::kSoft, 0.03}},
        {"Drop", {Drop, Loudness::kHit, 0.1}},
        {"Step", {Step, Loudness::kSoft * 0.7f, 0.03}},
        {"BossDeath", {BossDeath, Loudness::kImpact, 0.4}},
        {"GunShot", {GunShot, Loudness::kImpact, 0.2}},
        {"BatHit", {BatHit, Loudness::kHit, 0.08}},
        {"MetalHit", {MetalHit, Loudness::kHit, 0.2}},
        {"KnifeHit", {KnifeHit, Loudness::kHit, 0.06}},
        {"WoodBreak", {WoodBreak, Loudness::kImpact, 0.15}},
        {"BarrelBreak", {BarrelBreak, Loudness::kImpact, 0.2}},
        {"GlassBreak", {GlassBreak, Loudness::kHit, 0.25}},
        {"WoodDrop", {WoodDrop, Loudness::kSoft, 0.08}},
        {"MetalDrop", {MetalDrop, Loudness::kSoft, 0.15}},
        {"Pick", {Pick, Loudness::kUi, 0.05}},
        {"CharSelect", {CharSelect, Loudness::kUi, 0.03}},
        {"ButtonStart", {ButtonStart, Loudness::kUi, 0.12}},
        {"HandPointer", {HandPointer, Loudness::kUi * 0.8f, 0.04}},
        {"Ready", {Ready, Loudness::kHit, 0.3}},
    };
    return recipes;
}

}  // namespace

// Looks the name up once and returns a function that renders takes of it on demand. An unknown
// name gives a default-constructed result.
SoundRecipes::EffectRecipe EffectRecipeFor(std::string_view name) {
    auto it = Recipes().find(name);
    if (it == Recipes().end()) return {};
    const EffectRecipe& recipe = it->second;
    // The captured reference leads to the entry in the static table, not to a local, so it
    // outlives this call. `name` is left out, as its text may not.
    return [&recipe](const SoundTake& take, int rate) {
        // Each run starts a fresh generator, so the same seed, rate and pitch give the same
        // samples.
        Noise rng(take.seed);
        Signal s = recipe.make(rate, rng);
        if (take.pitch != 1.0f) {
            // Played a little faster or slower: higher and shorter, or lower and longer.
            std::vector<float> shifted(static_cast<size_t>(static_cast<double>(s.Size()) / take.pitch));
            for (size_t i = 0; i < shifted.size(); ++i) {
                // At pitch 1.1, 1000 samples become 909, and output sample 5 is read at 5.5,
                // halfway between samples 5 and 6.
                double p = static_cast<double>(i) * take.pitch;
                size_t i0 = static_cast<size_t>(p);
                float frac = static_cast<float>(p - static_cast<double>(i0));
                // Slowed down, the last positions run past the final sample: at pitch 0.5, 1000
                // samples become 2000, and number 1999 is read at 999.5. Beyond the end counts as
                // silence.
                float a = i0 < s.Size() ? s.s[i0] : 0.0f, b = i0 + 1 < s.Size() ? s.s[i0 + 1] : 0.0f;
                shifted[i] = a + frac * (b - a);
            }
            s.s = std::move(shifted);
        }
        return FinishOneShot(take.clipName, rate, std::move(s.s), recipe.loudness, recipe.fadeOut);
    };
}

}  // namespace ob::bank
