#pragma once
// Street01 with its placed enemies, for combat tests: the hero's keys by
// script, the enemies by name, and a record of every fighter's state changes.

#include <map>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "fighter_fixture.h"
#include "game/control/enemy_control.h"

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

    std::vector<CharacterControl*> enemies;
    std::map<std::string, std::vector<AnimStates>> states;
};

}  // namespace ob::test
