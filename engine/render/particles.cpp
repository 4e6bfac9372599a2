/*
 * Turns a burst's kind, age and seed into sprites. ExpandBurst drops bursts that are not alive,
 * maps the age to t in [0, 1) and passes it to the function for that kind, which appends a fixed
 * number of sprites. Random values come from hashing the seed with the sprite's index, so a sprite
 * keeps its direction and speed from frame to frame while t moves and fades it.
 */
#include "engine/render/particles.h"

#include <cmath>

namespace ob {

namespace {

constexpr int kHitSparks = 12;
constexpr int kGuardSparks = 8;
constexpr int kDustPuffs = 8;
constexpr int kPowerUpTwinkles = 16;

// A small integer hash, so every sprite of every burst gets its own fixed dice.
uint32_t Hash(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

// Uniform in [0, 1) from (seed, sprite, which die).
float Dice(uint32_t seed, int sprite, int die) {
    // Each sprite owns eight dice, so `die` must stay within 0 to 7: die 8 of sprite 0 would equal
    // die 0 of sprite 1. The shift leaves 24 bits, which a float holds exactly, so dividing by
    // 2^24 stays below 1.
    return static_cast<float>(Hash(seed, static_cast<uint32_t>(sprite * 8 + die)) >> 8) / 16777216.0f;
}

// Even over the sphere, because an even height z and an even angle give equal areas equal odds.
// Uses dice 0 and 1, so callers take further dice from 2 on.
Vec3 RandomDirection(uint32_t seed, int sprite) {
    float z = Dice(seed, sprite, 0) * 2 - 1;
    float a = Dice(seed, sprite, 1) * 2 * kPi;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// Quick start, slow finish: t = 0.5 is already 0.75 of the way.
float EaseOut(float t) {
    return 1 - (1 - t) * (1 - t);
}

Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, c.a * Clamp01(a)};
}

// Blends towards white by t and leaves alpha alone.
Color Lighter(Color c, float t) {
    return {LerpF(c.r, 1, t), LerpF(c.g, 1, t), LerpF(c.b, 1, t), c.a};
}

void Hit(const ParticleBurst& b, float t, std::vector<ParticleSprite>& out) {
    float fade = 1 - t;
    ParticleSprite flash;
    flash.position = b.position;
    // The squared fade shrinks the flash faster than it dims: at t = 0.5 it has a quarter of its
    // size but half its alpha.
    flash.size = 0.45f * b.size * fade * fade;
    flash.color = WithAlpha(Lighter(b.color, 0.6f), fade);
    flash.shape = ParticleShape::Dot;
    flash.additive = true;
    out.push_back(flash);
    for (int i = 0; i < kHitSparks; ++i) {
        Vec3 dir = RandomDirection(b.seed, i);
        float speed = 0.9f + 0.8f * Dice(b.seed, i, 2);
        ParticleSprite s;
        // Sparks end 0.9 to 1.7 burst sizes away, depending on their speed die.
        s.position = b.position + dir * (speed * b.size * EaseOut(t));
        s.size = 0.06f * b.size * (0.6f + 0.4f * fade);
        // `dir` has unit length, so the factor is the streak's length: 5.5 at birth, falling
        // towards 2.5.
        s.stretch = dir * (2.5f + 3.0f * fade);
        s.color = WithAlpha(Lighter(b.color, 0.3f * fade), fade);
        s.shape = ParticleShape::Spark;
        s.additive = true;
        out.push_back(s);
    }
}

void Guard(const ParticleBurst& b, float t, std::vector<ParticleSprite>& out) {
    float fade = 1 - t;
    ParticleSprite ring;
    ring.position = b.position;
    ring.size = b.size * (0.25f + 0.35f * EaseOut(t));
    ring.color = WithAlpha(b.color, fade);
    ring.shape = ParticleShape::Ring;
    ring.additive = true;
    out.push_back(ring);
    for (int i = 0; i < kGuardSparks; ++i) {
        // Short sparks fanning out in the screen's plane around the shield.
        float a = (static_cast<float>(i) + Dice(b.seed, i, 0)) / kGuardSparks * 2 * kPi;
        // x stays 0, so the fan lies in the world's yz plane. The die shifts a spark only within
        // its own eighth of the circle, which keeps the fan even.
        Vec3 dir{0, std::sin(a), std::cos(a)};
        ParticleSprite s;
        s.position = b.position + dir * (b.size * (0.3f + 0.4f * EaseOut(t)));
        s.size = 0.045f * b.size;
        s.stretch = dir * (1.5f + 2.0f * fade);
        s.color = WithAlpha(Lighter(b.color, 0.4f), fade);
        s.shape = ParticleShape::Spark;
        s.additive = true;
        out.push_back(s);
    }
}

void Dust(const ParticleBurst& b, float t, std::vector<ParticleSprite>& out) {
    for (int i = 0; i < kDustPuffs; ++i) {
        // The die covers 0.7 of a puff's 45 degree sector, so neighbouring puffs start at least
        // 13.5 degrees apart.
        float a = (static_cast<float>(i) + 0.7f * Dice(b.seed, i, 0)) / kDustPuffs * 2 * kPi;
        float reach = b.size * (0.3f + 0.6f * Dice(b.seed, i, 1));
        ParticleSprite s;
        // The cloud spreads less along x than along z. The spread slows down with EaseOut, while
        // the last term keeps lifting the puff at a steady rate.
        s.position = b.position +
                     Vec3{std::cos(a) * reach * 0.6f, 0.1f * b.size, std::sin(a) * reach} * EaseOut(t) +
                     Vec3{0, 0.35f * b.size * t, 0};
        s.size = b.size * (0.15f + 0.25f * EaseOut(t)) * (0.8f + 0.4f * Dice(b.seed, i, 2));
        s.color = WithAlpha(b.color, 0.55f * (1 - t));
        s.shape = ParticleShape::Puff;
        s.additive = false;
        out.push_back(s);
    }
}

void PowerUp(const ParticleBurst& b, float t, std::vector<ParticleSprite>& out) {
    for (int i = 0; i < kPowerUpTwinkles; ++i) {
        // Each sparkle climbs its own turn of a helix, starting at its own moment.
        float phase = static_cast<float>(i) / kPowerUpTwinkles;
        // Wraps to the bottom after each climb, at 1.5 climbs per lifetime. Sprite 8 has phase
        // 0.5, so at t = 0.5 it reaches 1.25 and wraps to 0.25.
        float local = std::fmod(t * 1.5f + phase, 1.0f);
        float a = phase * 2 * kPi + local * 3.0f;
        float radius = b.size * (0.45f + 0.15f * Dice(b.seed, i, 0));
        ParticleSprite s;
        s.position = b.position + Vec3{std::cos(a) * radius, local * 2.0f * b.size, std::sin(a) * radius};
        // Swings between 0.2 and 1, three times per climb.
        float pulse = 0.6f + 0.4f * std::sin((local + Dice(b.seed, i, 1)) * 6 * kPi);
        s.size = 0.09f * b.size * pulse;
        // The sine is zero at both ends of a climb, which hides the jump back to the bottom. The
        // second factor fades all twinkles together over the last 15% of the lifetime.
        s.color =
            WithAlpha(Lighter(b.color, 0.3f), std::sin(local * kPi) * (t < 0.85f ? 1.0f : (1 - t) / 0.15f));
        s.shape = ParticleShape::Twinkle;
        s.additive = true;
        out.push_back(s);
    }
}

}  // namespace

// Must match what the functions above push: Hit and Guard add one sprite, the flash or ring, to
// their sparks.
int SpritesPerBurst(ParticleKind kind) {
    switch (kind) {
        case ParticleKind::Hit:
            return 1 + kHitSparks;
        case ParticleKind::Guard:
            return 1 + kGuardSparks;
        case ParticleKind::Dust:
            return kDustPuffs;
        case ParticleKind::PowerUp:
            return kPowerUpTwinkles;
    }
    return 0;
}

void ExpandBurst(const ParticleBurst& burst, std::vector<ParticleSprite>& out) {
    // The negated comparisons also reject NaN, which `age < 0` would let through. Past this line
    // the division is by a positive lifetime and t stays below 1.
    if (!(burst.lifetime > 0) || !(burst.age >= 0) || burst.age >= burst.lifetime) return;
    float t = burst.age / burst.lifetime;
    switch (burst.kind) {
        case ParticleKind::Hit:
            Hit(burst, t, out);
            break;
        case ParticleKind::Guard:
            Guard(burst, t, out);
            break;
        case ParticleKind::Dust:
            Dust(burst, t, out);
            break;
        case ParticleKind::PowerUp:
            PowerUp(burst, t, out);
            break;
    }
}

}  // namespace ob
