#pragma once
// The game's one seeded generator (--seed). Same seed, same game.
// - Range(int lo, int hi): uniform in lo .. hi-1 (the upper bound is excluded);
//   hi <= lo gives lo.
// - Range(float lo, float hi): uniform between lo and hi, both included.
// - Chance(p): a uniform integer r in 0..99 is drawn; true when r < p.

#include <cstdint>

namespace ob {

class Random {
  public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();
    static int Range(int lo, int hi);
    static float Range(float lo, float hi);
    static float Value();  // 0..1 inclusive
    static bool Chance(int percent) { return Range(0, 100) < percent; }
    static uint64_t Next();  // raw 64 bits

    // The generator's whole state, for recordings and tests.
    struct State {
        uint64_t s[4];
    };
    static State Save();
    static void Restore(const State& state);
};

}  // namespace ob
