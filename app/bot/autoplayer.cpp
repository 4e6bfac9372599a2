#include "app/bot/autoplayer.h"

#include <cmath>
#include <limits>

#include "game/fighter/character_control.h"

namespace ob {

Autoplayer::Autoplayer(World& world, float skill, uint64_t seed)
    : world_(world), skill_(Clamp01(skill)), state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

uint32_t Autoplayer::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<uint32_t>(state_ >> 32);
}

float Autoplayer::Chance01() {
    return static_cast<float>(Next() % 10000) / 10000.0f;
}

InputFrame Autoplayer::Poll() {
    ++frame_;
    InputFrame f;
    CharacterControl* hero = nullptr;
    for (CharacterControl* c : world_.FindObjectsOfType<CharacterControl>())
        if (c->IsHero()) hero = c;
    if (!hero || hero->_state == AnimStates::DEATH) return f;
    const Vec3 me = hero->transform()->position();

    // The nearest enemy still in the fight.
    CharacterControl* target = nullptr;
    float best = std::numeric_limits<float>::max();
    bool threatened = false;
    for (CharacterControl* c : world_.FindObjectsOfType<CharacterControl>()) {
        if (c == hero || c->_state == AnimStates::DEATH) continue;
        Vec3 p = c->transform()->position();
        float d = std::abs(p.z - me.z) + std::abs(p.x - me.x) * 2;
        if (d < best) {
            best = d;
            target = c;
        }
        bool attacking = c->_state == AnimStates::ATTACK || c->_state == AnimStates::JUMPATTACK;
        // An expert reads a wind-up from further off and across more of the depth.
        if (attacking && std::abs(p.z - me.z) < 1.8f + 0.6f * skill_ &&
            std::abs(p.x - me.x) < 0.6f + 0.3f * skill_)
            threatened = true;
    }

    // Hesitation: now and then a clumsy player stands and watches for a moment.
    if (frame_ >= idleUntil_ && frame_ % 60 == 0 && Chance01() < 0.35f * (1.0f - skill_))
        idleUntil_ = frame_ + 20 + static_cast<int>(Next() % 30);
    // Guard: a skilled player sees the blow coming, a clumsy one hardly ever.
    if (threatened && frame_ >= guardUntil_ && Chance01() < 0.05f + 0.9f * skill_)
        guardUntil_ = frame_ + 12 + static_cast<int>(skill_ * 8) + static_cast<int>(Next() % 10);
    if (frame_ < guardUntil_) {
        f.keys.Set(KeyCode::V);
        return f;
    }

    if (frame_ < idleUntil_) return f;
    if (!target) {  // the wave is clear: walk on along the street
        f.leftRight = 1;
        f.keys.Set(KeyCode::Right);
        return f;
    }
    const Vec3 them = target->transform()->position();
    const float dz = them.z - me.z, dx = them.x - me.x;
    const int side = dz >= 0 ? 1 : -1;

    // Line up on the enemy's depth line ("up" walks away from the camera: -x); a
    // clumsy player stops short of it and swings past the enemy.
    const float sloppy = 0.6f * (1.0f - skill_);
    if (std::abs(dx) > 0.25f + sloppy) f.upDown = dx > 0 ? -1.0f : 1.0f;
    const float reach = 1.1f;
    if (std::abs(dz) > reach) {
        f.leftRight = static_cast<float>(side);
        f.keys.Set(side > 0 ? KeyCode::Right : KeyCode::Left);
        // Now and then close the gap with a jump kick.
        if (jumpAttackFrame_ < 0 && std::abs(dz) < 2.6f && std::abs(dx) < 0.4f &&
            Chance01() < 0.01f + 0.02f * skill_) {
            f.keys.Set(KeyCode::Space);
            jumpAttackFrame_ = frame_ + 14;
        }
    } else if (hero->_direction != side) {
        f.leftRight = static_cast<float>(side);  // turn to face it
        f.keys.Set(side > 0 ? KeyCode::Right : KeyCode::Left);
    } else if (std::abs(dx) < 0.5f + sloppy && frame_ >= nextActionFrame_) {
        // A chain: three punches, two kicks, a role-fight move; a lazier bot
        // leaves longer gaps, which lets the chain drop.
        static constexpr KeyCode chain[] = {KeyCode::Z, KeyCode::Z, KeyCode::Z,
                                            KeyCode::X, KeyCode::X, KeyCode::G};
        f.keys.Set(chain[chainStep_ % 6]);
        ++chainStep_;
        nextActionFrame_ = frame_ + 8 + static_cast<int>((1.0f - skill_) * 30) + static_cast<int>(Next() % 6);
    }
    if (jumpAttackFrame_ >= 0 && frame_ >= jumpAttackFrame_) {
        f.keys.Set(KeyCode::X);
        jumpAttackFrame_ = -1;
    }
    return f;
}

}  // namespace ob
