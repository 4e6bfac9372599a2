/*
 * Makes and shapes raw float samples. Noise, oscillators and envelopes produce values, filters and
 * the reverb transform them one sample at a time, and the functions at the end work on whole
 * buffers of interleaved channels. The classes carry state from call to call, so each stream needs
 * its own object, fed in order. MakeLoudness ties the level tools together: it measures, scales,
 * then hands the result to Limit.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace ob::synth {

uint64_t SeedFor(std::string_view name) {
    uint64_t h = 1469598103934665603ull;
    // Unsigned, because a signed char above 127 would sign-extend and give another seed on
    // platforms where char is signed.
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The state steps by an odd constant, so it visits all 2^64 values before repeating; the shifts
// and multiplies only scramble a copy. Unsigned wrap-around is part of the method.
uint64_t Noise::Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, which a double holds exactly, and maps 0..2^53 onto -1..1: a shifted
// value of 2^52 gives 0.
float Noise::White() {
    return static_cast<float>(static_cast<double>(Next() >> 11) * (2.0 / 9007199254740992.0) - 1.0);
}

float Noise::Uniform(float lo, float hi) {
    double u = static_cast<double>(Next() >> 11) / 9007199254740992.0;
    // u stays below 1, but rounding to float can still return hi itself.
    return static_cast<float>(lo + (hi - lo) * u);
}

int Noise::Int(int lo, int hi) {
    // An empty range returns lo without drawing, so the noise sequence does not advance.
    if (hi <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo));
}

Drift::Drift(uint64_t seed, float hz, int rate) : noise_(seed) {
    // The share of the remaining distance covered per sample: 5 Hz at 44100 gives about 0.00071,
    // and so a scale_ near 29. The 1e-9 floor below keeps the scale finite when hz is 0.
    coef_ = 1.0f - std::exp(static_cast<float>(-kTau * hz / rate));
    // A one-pole smoother keeps about sqrt(coef / 2) of white noise's spread;
    // scale back up so the drift uses most of -1..1.
    scale_ = 1.0f / std::sqrt(std::max(coef_ / 2.0f, 1e-9f)) * 0.55f;
}

float Drift::Next() {
    state_ += coef_ * (noise_.White() - state_);
    // After scaling, the spread is about 0.32, so 1 lies some three deviations out and the clamp
    // seldom acts.
    return std::clamp(state_ * scale_, -1.0f, 1.0f);
}

float MidiToHz(float note) {
    // Note 69 is 440 Hz and 12 notes double it, so 81 gives 880; fractions of a note work too.
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

float SmoothStep01(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    // Half a cosine period: 0 at 0, 0.5 at 0.5, 1 at 1, and flat at both ends so it joins a
    // constant level without a corner.
    return 0.5f - 0.5f * std::cos(x * static_cast<float>(kTau / 2));
}

float AttackDecay(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return SmoothStep01(t / attack);
    // Starts at 1, where the attack ended, and falls to about 37% after each further `decay`
    // seconds. A zero attack comes straight here and never divides by it.
    return std::exp(-(t - attack) / decay);
}

float Adsr(float t, float attack, float decay, float sustain, float release, float gate) {
    if (t < 0) return 0;
    auto held = [&](float u) {
        if (u < attack) return SmoothStep01(u / attack);
        float d = (u - attack) / decay;
        return sustain + (1.0f - sustain) * std::exp(-d);
    };
    if (t < gate) return held(t);
    // Releases from the level reached when the gate closes, so a note cut short does not jump:
    // with attack 0.1 and gate 0.05 it falls from 0.5. `release` must be above zero.
    float level = held(gate);
    float r = (t - gate) / release;
    if (r >= 1) return 0;
    // Raised-cosine release reaches exactly zero at its end.
    return level * (0.5f + 0.5f * std::cos(r * static_cast<float>(kTau / 2)));
}

// Subtracting the floor wraps any starting phase into 0..1, so -0.25 becomes 0.75.
Osc::Osc(int rate, double phase) : rate_(rate), phase_(phase - std::floor(phase)) {
    // The triangle integrates the square, which is high for the first half period:
    // start the integral where a centred triangle is at this phase.
    triState_ = static_cast<float>(phase_ < 0.5 ? -1.0 + 4.0 * phase_ : 3.0 - 4.0 * phase_);
}

float Osc::Triangle(double hz) {
    // A leaky integral of the band-limited square.
    float sq = Square(hz, 0.5);
    // The square stays high for rate / (2 * hz) samples, so this step adds up to 2, the climb from
    // -1 to 1. At 441 Hz and 44100 that is 50 samples of 0.04. The 0.9995 leak lets any offset die
    // away.
    float k = static_cast<float>(4.0 * hz / rate_);
    triState_ = triState_ * 0.9995f + k * sq;
    return std::clamp(triState_, -1.0f, 1.0f);
}

void OnePole::SetCutoff(double hz, int rate) {
    // Capped just under half the sample rate. Only the coefficient changes, so the cutoff can move
    // mid-stream without resetting the output.
    a_ = static_cast<float>(1.0 - std::exp(-kTau * std::min(hz, 0.49 * rate) / rate));
}

void Svf::Set(double hz, double q, int rate) {
    // tan() grows without bound towards half the sample rate; the 0.45 cap holds g to about 6.3.
    // The floor on q likewise limits the damping k to 20.
    hz = std::clamp(hz, 10.0, 0.45 * rate);
    double g = std::tan(kTau / 2 * hz / rate);
    double k = 1.0 / std::max(q, 0.05);
    double a1 = 1.0 / (1.0 + g * (g + k));
    a1_ = static_cast<float>(a1);
    a2_ = static_cast<float>(g * a1);
    a3_ = static_cast<float>(g * g * a1);
    k_ = static_cast<float>(k);
}

// Divides by a0 once here, in double, so that Process needs no division per sample.
void Biquad::SetCoefficients(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = static_cast<float>(b0 / a0);
    b1_ = static_cast<float>(b1 / a0);
    b2_ = static_cast<float>(b2 / a0);
    a1_ = static_cast<float>(a1 / a0);
    a2_ = static_cast<float>(a2 / a0);
}

void Biquad::Lowpass(double hz, double q, int rate) {
    double w = kTau * std::clamp(hz, 10.0, 0.45 * rate) / rate;
    double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    // The b terms and the a terms both sum to 2 - 2c, so a constant input passes at gain 1. q
    // divides and is not clamped, so it must be above zero.
    SetCoefficients((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::Highpass(double hz, double q, int rate) {
    double w = kTau * std::clamp(hz, 10.0, 0.45 * rate) / rate;
    double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    // The b terms sum to zero, which blocks a constant input.
    SetCoefficients((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::Bandpass(double hz, double q, int rate) {
    double w = kTau * std::clamp(hz, 10.0, 0.45 * rate) / rate;
    double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    SetCoefficients(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

Reverb::Reverb(int rate, float roomSize, float damping) {
    static constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int kAllpasses[] = {556, 441, 341, 225};
    constexpr int kSpread = 23;
    double scale = rate / 44100.0;
    // Delays are given in samples at 44100 and scaled to keep their time: 1116 becomes 1215 at
    // 48000. At least one sample remains, since the steps read the line without checking for
    // empty.
    auto len = [&](int n) { return static_cast<size_t>(std::max(1.0, std::round(n * scale))); };
    for (int n : kCombs) {
        combsL_.push_back({std::vector<float>(len(n), 0.0f)});
        // The right side's lines are longer, so one mono input gives two different tails.
        combsR_.push_back({std::vector<float>(len(n + kSpread), 0.0f)});
    }
    for (int n : kAllpasses) {
        allL_.push_back({std::vector<float>(len(n), 0.0f)});
        allR_.push_back({std::vector<float>(len(n + kSpread), 0.0f)});
    }
    // Maps roomSize to 0.7..0.98; staying below 1 is what makes the tail die out.
    feedback_ = std::clamp(roomSize, 0.0f, 1.0f) * 0.28f + 0.7f;
    damp_ = std::clamp(damping, 0.0f, 1.0f) * 0.4f;
}

float Reverb::CombStep(Comb& c, float in) {
    float* line = c.line.data();
    size_t pos = c.pos;
    float out = line[pos];
    // A lowpass inside the loop: each trip round loses more treble, and a higher damp_ loses it
    // faster.
    c.store = out + damp_ * (c.store - out);
    line[pos] = in + c.store * feedback_;
    c.pos = (pos + 1 == c.line.size()) ? 0 : pos + 1;
    return out;
}

float Reverb::AllpassStep(Allpass& a, float in) {
    float* line = a.line.data();
    size_t pos = a.pos;
    float buffered = line[pos];
    line[pos] = in + buffered * 0.5f;
    a.pos = (pos + 1 == a.line.size()) ? 0 : pos + 1;
    // An input of 1 comes out as -1 at once, then as 1, 0.5, 0.25 and so on, one line length
    // apart.
    return buffered - in;
}

void Reverb::Process(float in, float& outL, float& outR) {
    // Scaled down first because eight combs are summed, each with a gain of up to 50 on a steady
    // input.
    float x = in * 0.015f;
    float l = 0, r = 0;
    for (auto& c : combsL_)
        l += CombStep(c, x);
    for (auto& c : combsR_)
        r += CombStep(c, x);
    for (auto& a : allL_)
        l = AllpassStep(a, l);
    for (auto& a : allR_)
        r = AllpassStep(a, r);
    outL = l;
    outR = r;
}

Signal::Signal(int rate_, double seconds)
    : rate(rate_), s(static_cast<size_t>(std::max(0.0, std::ceil(seconds * rate_))), 0.0f) {}

void Signal::Add(const Signal& other, double atSeconds, float gain) {
    // Signed, as a negative start is allowed: at rate 1000, -0.002 s skips the first two samples
    // of `other`. Its rate is not consulted, so both signals must share one.
    long long start = std::llround(atSeconds * rate);
    for (size_t i = 0; i < other.s.size(); ++i) {
        long long j = start + static_cast<long long>(i);
        if (j < 0) continue;
        if (j >= static_cast<long long>(s.size())) break;
        s[static_cast<size_t>(j)] += other.s[i] * gain;
    }
}

void FadeIn(std::vector<float>& samples, int channels, int rate, double seconds) {
    size_t frames = samples.size() / static_cast<size_t>(channels);
    // A fade longer than the clip shrinks to fit it, and with n at 0 the loop never divides.
    size_t n = std::min(frames, static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < n; ++i) {
        float g = SmoothStep01(static_cast<float>(i) / static_cast<float>(n));
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] *= g;
    }
}

void FadeOut(std::vector<float>& samples, int channels, int rate, double seconds) {
    size_t frames = samples.size() / static_cast<size_t>(channels);
    size_t n = std::min(frames, static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < n; ++i) {
        // Counts back from the end, so the last frame gets gain 0.
        size_t frame = frames - 1 - i;
        float g = SmoothStep01(static_cast<float>(i) / static_cast<float>(n));
        for (int c = 0; c < channels; ++c)
            samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(c)] *= g;
    }
}

void RemoveDc(std::vector<float>& samples, int channels, int rate) {
    float a = static_cast<float>(1.0 - std::exp(-kTau * 20.0 / rate));
    for (int c = 0; c < channels; ++c) {
        float low = 0;
        for (size_t i = static_cast<size_t>(c); i < samples.size(); i += static_cast<size_t>(channels)) {
            // `low` follows the channel's slow average. It starts at 0, so an offset fades out
            // over the first several milliseconds rather than vanishing at once.
            low += a * (samples[i] - low);
            samples[i] -= low;
        }
    }
}

float ShortTermLoudness(const std::vector<float>& samples, int channels, int rate) {
    size_t ch = static_cast<size_t>(channels);
    size_t frames = samples.size() / ch;
    size_t window = std::max<size_t>(1, static_cast<size_t>(0.05 * rate));
    // Windows overlap by half, so a burst split by one window's edge falls more fully into the
    // next.
    size_t hop = std::max<size_t>(1, window / 2);
    if (frames <= window) {
        return IntegratedRms(samples);
    }
    double best = 0;
    for (size_t start = 0; start + window <= frames; start += hop) {
        double sum = 0;
        for (size_t i = start * ch; i < (start + window) * ch; ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        best = std::max(best, sum / static_cast<double>(window * ch));
    }
    return static_cast<float>(std::sqrt(best));
}

float IntegratedRms(const std::vector<float>& samples) {
    // Avoids dividing by zero; MakeLoudness then treats the empty clip as silent.
    if (samples.empty()) return 0;
    double sum = 0;
    for (float v : samples)
        sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

void Limit(std::vector<float>& samples, int channels, int rate, float ceiling, double lookAheadSeconds,
           double releaseSeconds, bool circular) {
    size_t ch = static_cast<size_t>(channels);
    size_t n = samples.size() / ch;
    if (n == 0) return;
    std::vector<float> gain(n, 1.0f);
    for (size_t i = 0; i < n; ++i) {
        float peak = 0;
        for (size_t c = 0; c < ch; ++c)
            peak = std::max(peak, std::fabs(samples[i * ch + c]));
        // One gain per frame for all channels keeps the stereo balance. With ceiling 0.9, a peak
        // of 1.2 gives 0.75.
        if (peak > ceiling) gain[i] = ceiling / peak;
    }
    // The step for a full drop from 1 to 0 in the look-ahead time; a smaller drop takes
    // proportionally less.
    float attackStep = static_cast<float>(1.0 / std::max(1.0, lookAheadSeconds * rate));
    float releaseStep = static_cast<float>(1.0 / std::max(1.0, releaseSeconds * rate));
    // A loop's first pass starts at gain 1, not knowing what lies across the seam; the second
    // starts from the carried gain and overwrites it.
    size_t passes = circular ? 2 : 1;
    // Backward: the gain starts falling before each peak.
    std::vector<float> ahead(gain);
    float g = 1.0f;
    for (size_t k = passes * n; k-- > 0;) {
        size_t i = k % n;
        g = std::min(gain[i], g + attackStep);
        ahead[i] = g;
    }
    // Forward: it recovers slowly after it.
    g = 1.0f;
    for (size_t k = 0; k < passes * n; ++k) {
        size_t i = k % n;
        // Taking the minimum with `ahead` keeps the ramp down before each peak, so only the rise
        // is slowed. Writing into `gain` is fine because this pass reads only `ahead`.
        g = std::min(ahead[i], g + releaseStep);
        gain[i] = g;
    }
    for (size_t i = 0; i < n; ++i)
        for (size_t c = 0; c < ch; ++c) {
            float& v = samples[i * ch + c];
            // The gain already brings peaks to the ceiling; the clamp catches rounding.
            v = std::clamp(v * gain[i], -ceiling, ceiling);
        }
}

void MakeLoudness(std::vector<float>& samples, int channels, int rate, float targetRms, bool shortTerm,
                  float ceiling, bool circular) {
    float loud = shortTerm ? ShortTermLoudness(samples, channels, rate) : IntegratedRms(samples);
    // A silent clip is left alone, as the division would blow up.
    if (loud <= 1e-9f) return;
    float g = targetRms / loud;
    for (float& v : samples)
        v *= g;
    // Runs after scaling, since the gain can push peaks over the ceiling. Loudness is not measured
    // again, so heavy limiting leaves a clip below its target.
    Limit(samples, channels, rate, ceiling, 0.003, 0.12, circular);
}

}  // namespace ob::synth
