#pragma once
// The Brawl scene with its placed enemies, for combat tests: the hero's keys by
// script, the enemies by name, and a record of every fighter's state changes.

#include <map>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "fighter_fixture.h"
#include "game/control/enemy_control.h"
#include "game/control/weapons.h"
#include "game/level/cam_shake.h"

namespace ob::test {

class CombatFixture : public FighterFixture {
  protected:
    void SetUp() override {
        FighterFixture::SetUp();
        Random::Seed(7);
    }
    // The street with its hero and three enemies, set up and standing.
    void LoadFight() {
        LoadStreet(true);
        for (EnemyControl* e : world.FindObjectsOfType<EnemyControl>(true))
            enemies.push_back(e->_characterControl.Get());
    }
    CharacterControl* Enemy(const std::string& name) const {
        for (CharacterControl* e : enemies)
            if (e && e->gameObject()->name() == name) return e;
        return nullptr;
    }
    void Tap(KeyCode key) {
        script.Press(key);
        Step();
    }
    // Steps `frames` frames, noting every fighter's state changes.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            Note();
        }
    }
    void Note() {
        for (CharacterControl* f : Fighters()) {
            auto& seen = states[f->gameObject()->name()];
            if (seen.empty() || seen.back() != f->_state) seen.push_back(f->_state);
        }
    }
    std::vector<CharacterControl*> Fighters() const {
        std::vector<CharacterControl*> all{hero};
        for (CharacterControl* e : enemies)
            if (e) all.push_back(e);
        return all;
    }
    // Puts `f` at `z` beside the hero's depth, facing it, body at rest.
    void PlaceFighter(CharacterControl* f, float z) {
        f->transform()->SetPosition({hero->transform()->position().x, 0.02f, z});
        if (auto* body = f->GetComponent<Rigidbody>()) body->SetVelocity({});
    }

    // An enemy that makes no decisions of its own: it never attacks, guards,
    // dodges or jumps, and stands where it is put.
    static void Calm(CharacterControl* e) {
        EnemyControl* c = e->_enemyControl.Get();
        c->_attackFreq = 0;
        c->_defenceFreq = -1;
        c->_eskivFreq = 0;
        c->_jumpAttackFreq = -1;
        c->_avoidGrabFreq = -1;
        c->_dontMove = true;
    }
    // The one enemy `name` a step in front of the hero, calm; the others far away.
    CharacterControl* Opponent(const std::string& name = "Brawler", float gap = 1.0f) {
        CharacterControl* victim = nullptr;
        float far = 45;
        for (CharacterControl* e : enemies) {
            Calm(e);
            if (e->gameObject()->name() == name) {
                victim = e;
            } else {
                PlaceFighter(e, far);
                far -= 3;
            }
        }
        PlaceFighter(victim, hero->transform()->position().z + gap * static_cast<float>(hero->_direction));
        victim->_direction = -hero->_direction;
        return victim;
    }
    // A bare-hand attack of the given kind with a box `reach` long.
    static AttackO Blow(AttackType type, bool heavy = false, bool knock = false, float reach = 1.4f) {
        AttackO a;
        a._attackType = type;
        a._poweredAttack = heavy;
        a._knockDown = knock;
        a._hitPosition = 1.5f;
        a.CollSize = {reach, 0.6f};
        return a;
    }
    // The hero's current attack is `a` with `damage`, as if its clip had started.
    void Arm(const AttackO& a, float damage = 2) {
        hero->_currentAttackObject = a;
        hero->_currentDamage = damage;
        hero->_hitBefore.clear();
    }
    // The weapon template "items/<name>" laid at `at`, started and noticed.
    Weapons* LayWeapon(const std::string& name, Vec3 at) {
        PrefabRef prefab = Resources::Load("items/" + name);
        EXPECT_TRUE(prefab) << name;
        if (!prefab) return nullptr;
        Weapons* w = world.Instantiate(*prefab, at, Quat::Identity())->GetComponent<Weapons>();
        Step(2);
        return w;
    }
    Vec3 CameraOffset() const { return gm->_camShake->transform()->localPosition(); }

    std::vector<CharacterControl*> enemies;
    std::map<std::string, std::vector<AnimStates>> states;
};

}  // namespace ob::test
