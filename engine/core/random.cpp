/*
 * Keeps one process-wide generator whose four state words are filled from a single seed, and
 * derives the integer and float draws from Next. Each draw advances the shared state, so adding,
 * dropping or reordering a draw changes all that follow. Nothing here locks, so calls from several
 * threads need outside ordering.
 */
#include "engine/core/random.h"

namespace ob {
namespace {
// xoshiro256** seeded through splitmix64: fast, and the same on every platform.
struct Gen {
    uint64_t s[4];
    uint64_t seed = 0;
};
Gen& G() {
    static Gen g = [] {
        Gen x{};
        return x;
    }();
    return g;
}
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must be 1 to 63: with 0 the right shift would be by 64, which is undefined.
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
// Fills the state before main, since xoshiro started from all zeros would return zeros forever.
struct AutoSeed {
    AutoSeed() { Random::Seed(1); }
} autoSeed;
}  // namespace

void Random::Seed(uint64_t seed) {
    Gen& g = G();
    g.seed = seed;
    uint64_t x = seed;
    for (auto& v : g.s)
        v = SplitMix(x);
}

uint64_t Random::CurrentSeed() {
    return G().seed;
}

uint64_t Random::Next() {
    uint64_t* s = G().s;
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int lo, int hi) {
    // An empty range returns without drawing, so it leaves the sequence where it was.
    if (hi <= lo) return lo;
    // Widened first because hi - lo can overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Rejection sampling keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For a span of 100 the limit is UINT64_MAX - 15, a multiple of 100, so the top 16 values are
    // drawn again.
    uint64_t r;
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(Next() >> 40) / 16777215.0f;
}

float Random::Range(float lo, float hi) {
    return lo + (hi - lo) * Value();
}

Random::State Random::Save() {
    State st;
    for (int i = 0; i < 4; ++i)
        st.s[i] = G().s[i];
    return st;
}

// The seed is not part of State, so CurrentSeed still reports the last Seed call.
void Random::Restore(const State& state) {
    for (int i = 0; i < 4; ++i)
        G().s[i] = state.s[i];
}

}  // namespace ob
