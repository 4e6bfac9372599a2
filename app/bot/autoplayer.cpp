#include "app/bot/autoplayer.h"

#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "game/control/weapons.h"
#include "game/fighter/character_control.h"
#include "game/level/game_play_manager.h"

namespace ob {

Autoplayer::Autoplayer(World& world, float skill, uint64_t seed)
    : world_(world),
      skill_(Clamp01(skill)),
      craft_(skill_ * skill_),
      state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

uint32_t Autoplayer::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<uint32_t>(state_ >> 32);
}

float Autoplayer::Chance01() {
    return static_cast<float>(Next() % 10000) / 10000.0f;
}

GrabMove DecideGrab(const CharacterControl& hero, const CharacterControl& enemy, bool enemyJustStoodUp,
                    bool abandon) {
    using S = AnimStates;
    if (hero._grabbed) {
        if (abandon || hero._waitingGrabReaction || hero._state != S::GRAB) return GrabMove::None;
        return GrabMove::NextStep;
    }
    if (hero._state != S::IDLE || hero._attackLock) return GrabMove::None;
    const Vec3 me = hero.transform()->position(), them = enemy.transform()->position();
    const float ahead = (them.z - me.z) * static_cast<float>(hero._direction);
    if (ahead < 0.75f || ahead > 1.25f || std::abs(them.x - me.x) > 0.08f || std::abs(them.y - me.y) > 0.4f)
        return GrabMove::None;
    const bool open = enemy._state == S::HIT || enemy._state == S::KNOCKDOWN ||
                      (enemy._state == S::IDLE && enemyJustStoodUp);
    return open && !enemy._iamGrabbed ? GrabMove::Seize : GrabMove::None;
}

// Presses the grab key when DecideGrab says so; true when the frame is spent on
// the grab (a hold is running, or the enemy was seized this frame).
bool Autoplayer::GrabKeys(const CharacterControl& hero, const CharacterControl* target, InputFrame& f) {
    if (target && target->_state == AnimStates::STANDINGUP) {
        risingEnemy_ = target;
        risingUntil_ = frame_ + 30;
    }
    if (hero._grabbed) {
        // The next step after a short, human pause; an unskilled bot now and
        // then dawdles past the release time and the enemy breaks free.
        if (hero._waitingGrabReaction) {
            grabPressFrame_ = -1;
            return true;
        }
        if (grabPressFrame_ < 0) {
            const bool dawdle = Chance01() < 0.25f * (1.0f - skill_);
            grabPressFrame_ = frame_ + 6 + static_cast<int>(Next() % 8) + (dawdle ? 70 : 0);
        }
        if (frame_ >= grabPressFrame_ &&
            DecideGrab(hero, target ? *target : hero, false, false) == GrabMove::NextStep) {
            f.keys.Set(KeyCode::C);
            grabPressFrame_ = -1;
        }
        return true;
    }
    if (!target) return false;
    const bool justStood = target == risingEnemy_ && frame_ < risingUntil_;
    if (DecideGrab(hero, *target, justStood, false) != GrabMove::Seize) return false;
    if (Chance01() >= 0.2f + 0.4f * skill_) return false;
    f.keys.Set(KeyCode::C);
    return true;
}

InputFrame Autoplayer::Poll() {
    InputFrame f = Decide();
    ClearWay(f);
    return f;
}

InputFrame Autoplayer::Decide() {
    ++frame_;
    InputFrame f;
    CharacterControl* hero = nullptr;
    for (CharacterControl* c : world_.FindObjectsOfType<CharacterControl>())
        if (c->IsHero()) hero = c;
    if (!hero || hero->_state == AnimStates::DEATH) return f;
    // A paused game (time scale 0) is not played on: the bot waits like a player.
    if (Time::timeScale() == 0) return f;
    const Vec3 me = hero->transform()->position();

    // The nearest enemy still in the fight.
    CharacterControl* target = nullptr;
    float best = std::numeric_limits<float>::max();
    bool threatened = false;
    int threatSide = 0;  // the side of the nearest enemy winding up a blow
    float threatDistance = std::numeric_limits<float>::max();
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
        if (attacking && std::abs(p.z - me.z) < 1.8f + 0.6f * craft_ &&
            std::abs(p.x - me.x) < 0.6f + 0.3f * craft_) {
            threatened = true;
            if (std::abs(p.z - me.z) < threatDistance) {
                threatDistance = std::abs(p.z - me.z);
                threatSide = p.z >= me.z ? 1 : -1;
            }
        }
    }

    // A hold leaves nothing else to do (a fighter holding another cannot be hit).
    if (GrabKeys(*hero, target, f)) return f;

    // Hesitation: now and then a clumsy player stands and watches for a moment.
    if (frame_ >= idleUntil_ && frame_ % 60 == 0 && Chance01() < 0.35f * (1.0f - skill_))
        idleUntil_ = frame_ + 20 + static_cast<int>(Next() % 30);
    // Guard: a skilled player sees the blow coming, a clumsy one hardly ever.
    if (threatened && frame_ >= guardUntil_ && Chance01() < 0.05f + 0.9f * craft_) {
        guardUntil_ = frame_ + 12 + static_cast<int>(skill_ * 8) + static_cast<int>(Next() % 10);
        // A guard holds only toward the front: a skilled player turns to face a
        // blow coming from behind before raising it.
        turnToGuard_ = threatSide != hero->_direction && Chance01() < craft_ ? threatSide : 0;
    }
    if (frame_ < guardUntil_) {
        if (turnToGuard_ != 0) {
            f.leftRight = static_cast<float>(turnToGuard_);
            f.keys.Set(turnToGuard_ > 0 ? KeyCode::Right : KeyCode::Left);
            turnToGuard_ = 0;
            return f;
        }
        f.keys.Set(KeyCode::V);
        return f;
    }

    if (frame_ < idleUntil_) return f;
    if (PropStep(*hero, target, best, f)) return f;
    if (!target) {  // the wave is clear: walk on along the street
        f.leftRight = 1;
        f.keys.Set(KeyCode::Right);
        return f;
    }
    if (WeaponStep(*hero, best, f)) return f;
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
        // Now and then close the gap with a jump kick. Any blow in the air knocks
        // the jumper down, so a skilled player jumps only at an enemy that is
        // open to it (reeling, or turned away); a clumsy one jumps at anyone.
        const bool open = target->_state == AnimStates::HIT || target->_direction == side;
        if (jumpAttackFrame_ < 0 && std::abs(dz) < 2.6f && std::abs(dx) < 0.4f && Chance01() < 0.02f &&
            (open || Chance01() >= craft_)) {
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
        // With a weapon in hand every blow is a swing: the punch key.
        KeyCode key = hero->_holdedWeaopons.empty() ? chain[chainStep_ % 6] : KeyCode::Z;
        // Light blows only bounce off a raised guard; a skilled player breaks it
        // with a knock-down move instead.
        const bool guarding = target->_state == AnimStates::DEFENCE && target->_direction == -side;
        if (guarding && hero->_holdedWeaopons.empty() && Chance01() < craft_) key = KeyCode::G;
        f.keys.Set(key);
        ++chainStep_;
        nextActionFrame_ = frame_ + 8 + static_cast<int>((1.0f - skill_) * 30) + static_cast<int>(Next() % 6);
    }
    if (jumpAttackFrame_ >= 0 && frame_ >= jumpAttackFrame_) {
        f.keys.Set(KeyCode::X);
        jumpAttackFrame_ = -1;
    }
    return f;
}

bool Autoplayer::WeaponStep(const CharacterControl& hero, float enemyDistance, InputFrame& f) {
    const Vec3 me = hero.transform()->position();
    if (!hero._holdedWeaopons.empty()) {
        // A spent weapon goes at the enemy at the next press; the throw needs no
        // closing in, so it is let go as soon as the bot faces an enemy in reach.
        const Weapons* held = hero._holdedWeaopons.front().Get();
        if (!held || held->_useCount > 0 || enemyDistance > 4.5f) return false;
        if (frame_ < nextActionFrame_ || hero._state != AnimStates::IDLE) return false;
        f.keys.Set(KeyCode::Z);
        nextActionFrame_ = frame_ + 12;
        return true;
    }
    // A free weapon nearer than the enemy is worth the walk, if it lies inside
    // the fight's bounds, which the hero cannot leave.
    const GamePlayManager* gm = world_.FindObjectOfType<GamePlayManager>();
    const Weapons* nearest = nullptr;
    float best = enemyDistance;
    for (const Weapons* w : world_.FindObjectsOfType<Weapons>()) {
        if (w->_picked || w->_throwed) continue;
        const Vec3 p = w->transform()->position();
        if (gm && gm->_left < gm->_right && (p.z < gm->_left + 0.3f || p.z > gm->_right - 0.3f)) continue;
        const float d = std::abs(p.z - me.z) + std::abs(p.x - me.x) * 2;
        if (d < best) {
            best = d;
            nearest = w;
        }
    }
    if (!nearest) return false;
    const Vec3 p = nearest->transform()->position();
    const float dz = p.z - me.z, dx = p.x - me.x;
    if (std::sqrt(dz * dz + dx * dx) < nearest->_pickUpRange * 0.7f) {
        if (frame_ >= nextActionFrame_ && hero._state == AnimStates::IDLE) {
            f.keys.Set(KeyCode::Z);  // the punch picks it up
            nextActionFrame_ = frame_ + 12;
        }
        return true;
    }
    if (std::abs(dx) > 0.2f) f.upDown = dx > 0 ? -1.0f : 1.0f;
    if (std::abs(dz) > 0.2f) {
        const int side = dz >= 0 ? 1 : -1;
        f.leftRight = static_cast<float>(side);
        f.keys.Set(side > 0 ? KeyCode::Right : KeyCode::Left);
    }
    return true;
}

}  // namespace ob
