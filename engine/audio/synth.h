#pragma once
// The building blocks the sound bank makes every clip from: a seeded noise
// source, band-limited oscillators, envelopes, filters, a small reverb and the
// level tools (loudness, limiting, fades). Everything is plain per-sample code
// with fixed seeds, so the same build makes the same sounds on every machine.

#include <cstdint>
#include <string_view>
#include <vector>

namespace ob::synth {

constexpr double kTau = 6.283185307179586;

// Seed for a clip from its name (FNV-1a), so a clip sounds the same whatever
// order the bank makes its clips in.
uint64_t SeedFor(std::string_view name);

// Deterministic noise and random choices (splitmix64). Never the game's Random:
// making a sound must not move the gameplay generator.
class Noise {
  public:
    explicit Noise(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    float White();  // uniform in -1..1
    float Uniform(float lo, float hi);
    // Uniform integer in lo .. hi-1.
    int Int(int lo, int hi);

  private:
    uint64_t state_;
};

// A smoothly wandering value in -1..1 (noise through a one-pole smoother, scaled
// back up): vibrato jitter, shimmer, slow drifts.
class Drift {
  public:
    Drift(uint64_t seed, float hz, int rate);
    float Next();

  private:
    Noise noise_;
    float coef_;
    float state_ = 0;
    float scale_;
};

float MidiToHz(float note);

// sin(2π·turns) by a folded odd polynomial, within about 1e-6 of the real thing
// and several times cheaper than std::sin.
inline float SinTurns(double turns) {
    double x = turns - static_cast<double>(static_cast<long long>(turns));  // -1 .. 1
    if (x < 0) x += 1.0;                                                    // 0 .. 1
    if (x >= 0.5) x -= 1.0;                                                 // -0.5 .. 0.5
    if (x > 0.25) x = 0.5 - x;
    if (x < -0.25) x = -0.5 - x;
    float z = static_cast<float>(x * kTau);  // -pi/2 .. pi/2
    float z2 = z * z;
    return z * (1.0f + z2 * (-1.0f / 6 + z2 * (1.0f / 120 + z2 * (-1.0f / 5040 + z2 * (1.0f / 362880)))));
}

// Envelopes over time t in seconds. Attacks are raised-cosine, so no envelope
// starts with a click.
float SmoothStep01(float x);
float AttackDecay(float t, float attack, float decay);
// Attack, decay to sustain, hold while the gate is open, release after it.
float Adsr(float t, float attack, float decay, float sustain, float release, float gate);

// The polyBLEP correction that removes a saw or square step's aliasing.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Band-limited oscillator (polyBLEP); each call advances it by one sample.
class Osc {
  public:
    // Use one waveform per oscillator: they share the phase.
    explicit Osc(int rate, double phase = 0);
    float Sine(double hz) { return SinTurns(Advance(hz)); }
    float Saw(double hz) {
        double dt = hz / rate_;
        double t = Advance(hz);
        return static_cast<float>(2.0 * t - 1.0 - PolyBlep(t, dt < 0.5 ? dt : 0.5));
    }
    float Square(double hz, double width = 0.5) {
        double dt = hz / rate_;
        if (dt > 0.5) dt = 0.5;
        double t = Advance(hz);
        double v = (t < width ? 1.0 : -1.0) + PolyBlep(t, dt);
        double t2 = t + (1.0 - width);
        if (t2 >= 1.0) t2 -= 1.0;
        return static_cast<float>(v - PolyBlep(t2, dt));
    }
    float Triangle(double hz);

  private:
    // Phase before this sample; frequencies stay below the sample rate, so one
    // wrap is enough.
    double Advance(double hz) {
        double p = phase_;
        phase_ += hz / rate_;
        if (phase_ >= 1.0) phase_ -= 1.0;
        if (phase_ < 0.0) phase_ += 1.0;
        return p;
    }
    int rate_;
    double phase_;
    float triState_ = 0;
};

// One-pole smoother / lowpass and its highpass complement.
class OnePole {
  public:
    void SetCutoff(double hz, int rate);
    float Lowpass(float x) {
        z_ += a_ * (x - z_);
        return z_;
    }
    float Highpass(float x) { return x - Lowpass(x); }

  private:
    float a_ = 1;
    float z_ = 0;
};

// State-variable filter (trapezoidal): lowpass, bandpass and highpass at once;
// stable under fast cutoff sweeps.
class Svf {
  public:
    struct Out {
        float lp, bp, hp;
    };
    void Set(double hz, double q, int rate);
    Out Process(float x) {
        float v3 = x - ic2_;
        float v1 = a1_ * ic1_ + a2_ * v3;
        float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return {v2, v1, x - k_ * v1 - v2};
    }

  private:
    float a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
    float ic1_ = 0, ic2_ = 0;
};

// Second-order section (RBJ cookbook forms).
class Biquad {
  public:
    void Lowpass(double hz, double q, int rate);
    void Highpass(double hz, double q, int rate);
    // Peak gain 1 at the centre frequency.
    void Bandpass(double hz, double q, int rate);
    float Process(float x) {
        // Transposed direct form II.
        float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

  private:
    void SetCoefficients(double b0, double b1, double b2, double a0, double a1, double a2);
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float z1_ = 0, z2_ = 0;
};

// A small stereo room (parallel combs into series allpasses, a spread between
// the sides), for tails on music and the big effects.
class Reverb {
  public:
    Reverb(int rate, float roomSize, float damping);
    // One input sample in, the wet left and right out.
    void Process(float in, float& outL, float& outR);

  private:
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        float store = 0;
    };
    struct Allpass {
        std::vector<float> line;
        size_t pos = 0;
    };
    float CombStep(Comb& c, float in);
    static float AllpassStep(Allpass& a, float in);
    float feedback_;
    float damp_;
    std::vector<Comb> combsL_, combsR_;
    std::vector<Allpass> allL_, allR_;
};

// A mono signal at a sample rate.
struct Signal {
    int rate;
    std::vector<float> s;
    Signal(int rate_, double seconds);
    size_t Size() const { return s.size(); }
    double Seconds() const { return static_cast<double>(s.size()) / rate; }
    float Time(size_t i) const { return static_cast<float>(static_cast<double>(i) / rate); }
    // Adds `other` starting at `atSeconds`, clipped to this signal's length.
    void Add(const Signal& other, double atSeconds, float gain = 1);
};

// Soft saturation: linear near zero, approaching ±1 (a rational tanh).
inline float SoftClip(float x) {
    if (x > 3) return 1;
    if (x < -3) return -1;
    float x2 = x * x;
    return x * (27 + x2) / (27 + 9 * x2);
}

// Raised-cosine fades at the ends (per frame, all channels).
void FadeIn(std::vector<float>& samples, int channels, int rate, double seconds);
void FadeOut(std::vector<float>& samples, int channels, int rate, double seconds);
// Removes a constant offset with a gentle highpass (20 Hz).
void RemoveDc(std::vector<float>& samples, int channels, int rate);

// The loudest short-term RMS (50 ms windows): how loud a clip sounds at its
// loudest moment, independent of how long its tail is.
float ShortTermLoudness(const std::vector<float>& samples, int channels, int rate);
float IntegratedRms(const std::vector<float>& samples);

// Look-ahead peak limiter: the gain ramps down over `lookAheadSeconds` before a
// peak and recovers over `releaseSeconds`, so no sample exceeds `ceiling` and no
// gain step clicks. `circular` treats the samples as a seamless loop.
void Limit(std::vector<float>& samples, int channels, int rate, float ceiling, double lookAheadSeconds,
           double releaseSeconds, bool circular);

// Scales a clip to a loudness (short-term or integrated RMS), then limits it to
// the peak ceiling.
void MakeLoudness(std::vector<float>& samples, int channels, int rate, float targetRms, bool shortTerm,
                  float ceiling, bool circular);

}  // namespace ob::synth
