#pragma once
// A colour gradient: colour keys along 0..1, blended linearly between keys and
// held beyond the first and last. Written in content as [[t, [r, g, b, a]], ...]
// with strictly increasing times.

#include <vector>

#include "engine/core/describe.h"
#include "engine/core/math.h"

namespace ob {

struct Gradient {
    struct Key {
        float time = 0;
        Color color{1, 1, 1, 1};
    };
    std::vector<Key> keys;
    // White for an empty gradient.
    Color Evaluate(float t) const;
};

template <>
struct FieldCodec<Gradient> {
    static void Read(const Json& j, Gradient& out, LoadContext& ctx);
};

// Runs 0 → length → 0 with period 2 × length (x ≥ 0).
float PingPong(float x, float length);

}  // namespace ob
