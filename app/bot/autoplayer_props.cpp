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
    if (std::abs(dx) > 0.2f) f.upDown = dx > 0 ? -1.0f : 1.0f;
    if (std::abs(dz) > 0.2f) {
        const int side = dz >= 0 ? 1 : -1;
        f.leftRight = static_cast<float>(side);
        f.keys.Set(side > 0 ? KeyCode::Right : KeyCode::Left);
    }
    return false;
}

bool Autoplayer::PropStep(const CharacterControl& hero, const CharacterControl* target, float enemyDistance,
                          InputFrame& f) {
    if (frame_ < propRestUntil_ || !PropChoice(hero, target, enemyDistance, f)) {
        propFrames_ = 0;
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

}  // namespace ob
