#pragma once
// Particle bursts expanded into camera-facing sprites. A burst is described by
// what it is and how old it is, so the expansion is a pure function: no state is
// kept between frames and the same burst always draws the same way.

#include <vector>

#include "engine/render/render_frame.h"

namespace ob {

enum class ParticleShape : uint8_t {
    Dot,      // a soft round glow
    Spark,    // a streak stretched along `stretch`
    Ring,     // a thin circle
    Puff,     // a soft cloud
    Twinkle,  // a four-pointed glint
};

struct ParticleSprite {
    Vec3 position{};
    float size = 0.1f;  // half width, metres
    Color color{};      // straight alpha
    Vec3 stretch{};     // world direction of a spark's streak; its length is the streak's length factor
    ParticleShape shape = ParticleShape::Dot;
    bool additive = false;  // light that adds up (sparks) rather than covers (dust)
};

// The number of sprites a live burst of this kind expands into.
int SpritesPerBurst(ParticleKind kind);

// Appends the sprites of `burst` at its age. A burst whose age is outside
// [0, lifetime) (or whose lifetime is not positive) adds nothing.
void ExpandBurst(const ParticleBurst& burst, std::vector<ParticleSprite>& out);

}  // namespace ob
