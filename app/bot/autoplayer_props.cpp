// The autoplayer among the street's things: pickups and breakable props.
#include <cmath>
#include <limits>

#include "app/bot/autoplayer.h"
#include "engine/core/world.h"
#include "game/control/breakable_obj.h"
#include "game/fighter/character_control.h"
#include "game/level/banana.h"
#include "game/level/game_play_manager.h"
#include "game/level/orange.h"

namespace ob {

namespace {

// The bot's own measure of distance on the street: depth counts double, since
// lining up in depth is slower than walking along.
float StreetDistance(Vec3 a, Vec3 b) {
    return std::abs(a.z - b.z) + std::abs(a.x - b.x) * 2;
}

// Lying inside the fight's bounds, which the hero cannot leave.
bool InReach(const GamePlayManager* gm, Vec3 p) {
    return !gm || gm->_left >= gm->_right || (p.z > gm->_left + 0.3f && p.z < gm->_right - 0.3f);
}

}  // namespace

bool Autoplayer::WalkTo(const CharacterControl& hero, Vec3 at, float near, InputFrame& f) {
    const Vec3 me = hero.transform()->position();
    const float dz = at.z - me.z, dx = at.x - me.x;
    if (std::sqrt(dz * dz + dx * dx) < near) return true;
    // Short of `near` at least one axis is off by more than near / sqrt(2), so the
    // bot always steps until it arrives.
    const float step = near * 0.5f;
    if (std::abs(dx) > step) f.upDown = dx > 0 ? -1.0f : 1.0f;
    if (std::abs(dz) > step) {
        const int side = dz >= 0 ? 1 : -1;
        f.leftRight = static_cast<float>(side);
        f.keys.Set(side > 0 ? KeyCode::Right : KeyCode::Left);
    }
    return false;
}

bool Autoplayer::PropStep(const CharacterControl& hero, const CharacterControl* target, float enemyDistance,
                          InputFrame& f) {
    if (frame_ < propRestUntil_) {
        propFrames_ = 0;
        return false;
    }
    if (!PropChoice(hero, target, enemyDistance, f)) {
        // An errand ends when there is nothing left to go for, not while the hero
        // is busy with a blow or a hit on the way.
        if (!hero._lifting && hero._state == AnimStates::IDLE) propFrames_ = 0;
        return false;
    }
    // Three seconds on one errand without an end: leave the street's things
    // alone for five.
    if (++propFrames_ > 180) {
        propFrames_ = 0;
        propRestUntil_ = frame_ + 300;
    }
    return true;
}

bool Autoplayer::PropChoice(const CharacterControl& hero, const CharacterControl* target, float enemyDistance,
                            InputFrame& f) {
    // Carrying a prop: the walk to the enemy and the next blow throw it.
    if (hero._lifting || hero._state != AnimStates::IDLE) return false;
    const Vec3 me = hero.transform()->position();
    const GamePlayManager* gm = world_.FindObjectOfType<GamePlayManager>();

    // A banana when hurt, else oranges close by, if nearer than the enemy.
    const bool hurt = hero._currentHealth < hero._maximumHealth * 0.85f;
    Vec3 goal{};
    float best = std::min(enemyDistance, 4.0f);
    bool found = false;
    if (hurt) {
        float bananaBest = std::min(enemyDistance + 3, 9.0f);
        for (const Banana* b : world_.FindObjectsOfType<Banana>()) {
            const Vec3 p = b->transform()->position();
            if (!InReach(gm, p) || StreetDistance(me, p) >= bananaBest) continue;
            bananaBest = StreetDistance(me, p);
            goal = p;
            found = true;
        }
    }
    if (!found)
        for (const Orange* o : world_.FindObjectsOfType<Orange>()) {
            const Vec3 p = o->transform()->position();
            if (!InReach(gm, p) || StreetDistance(me, p) >= best) continue;
            best = StreetDistance(me, p);
            goal = p;
            found = true;
        }
    if (found) {
        WalkTo(hero, goal, 0.6f, f);
        return true;
    }

    // A prop close by while no enemy presses: the bot steps up to it and breaks
    // it, or now and then lifts it to throw at the next enemy.
    if (target && enemyDistance < 3.5f) return false;
    const BreakableObj* nearest = nullptr;
    float nearestDistance = 5;
    for (const BreakableObj* prop : world_.FindObjectsOfType<BreakableObj>()) {
        if (prop->_lifted || prop->_throwed || prop->Broken()) continue;
        const Vec3 p = prop->transform()->position();
        if (!InReach(gm, p) || StreetDistance(me, p) >= nearestDistance) continue;
        nearestDistance = StreetDistance(me, p);
        nearest = prop;
    }
    if (!nearest) return false;
    const Vec3 p = nearest->transform()->position();
    const int side = p.z >= me.z ? 1 : -1;
    if (!WalkTo(hero, p - Vec3{0, 0, 0.85f * static_cast<float>(side)}, 0.25f, f)) return true;
    if (hero._direction != side) {
        f.leftRight = static_cast<float>(side);
        f.keys.Set(side > 0 ? KeyCode::Right : KeyCode::Left);
        return true;
    }
    if (frame_ < nextActionFrame_) return true;
    // Mostly a punch breaks it; now and then the bot lifts it to throw.
    f.keys.Set(Chance01() < 0.35f ? KeyCode::C : KeyCode::Z);
    nextActionFrame_ = frame_ + 14;
    return true;
}

void Autoplayer::ClearWay(InputFrame& f) {
    // The blow at a prop lands the way the hero faced when it went off: no
    // walking (which would turn the hero) until it has.
    if (frame_ < clearWayBlowUntil_) {
        f.leftRight = f.upDown = 0;
        f.keys.Set(KeyCode::Left, false);
        f.keys.Set(KeyCode::Right, false);
        return;
    }
    if (f.leftRight == 0) return;
    for (KeyCode action : {KeyCode::Z, KeyCode::X, KeyCode::G, KeyCode::C, KeyCode::Space, KeyCode::V})
        if (f.keys.Has(action)) return;
    const CharacterControl* hero = nullptr;
    for (const CharacterControl* c : world_.FindObjectsOfType<CharacterControl>())
        if (c->IsHero()) hero = c;
    if (!hero || hero->_state != AnimStates::IDLE) return;
    const Vec3 me = hero->transform()->position();
    const int side = f.leftRight > 0 ? 1 : -1;
    // In the way: on the hero's depth line (its body and the prop's overlap) and
    // within a step ahead of it.
    bool blocked = false;
    for (const BreakableObj* prop : world_.FindObjectsOfType<BreakableObj>()) {
        if (prop->_lifted || prop->_throwed || prop->Broken()) continue;
        const Vec3 p = prop->transform()->position();
        const float ahead = (p.z - me.z) * static_cast<float>(side);
        if (ahead > 0 && ahead < 1.2f && std::abs(p.x - me.x) < 0.75f) blocked = true;
    }
    if (!blocked || hero->_direction != side) return;  // walking on turns the hero to it first
    f.upDown = 0;
    if (frame_ < nextActionFrame_) return;
    f.keys.Set(KeyCode::Z);  // a punch, or the throw of a carried prop
    nextActionFrame_ = frame_ + 14;
    clearWayBlowUntil_ = frame_ + 20;
}

}  // namespace ob
