// The whole fight: the Brawl scene's hero against the three enemies placed in it.
#include <cmath>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "combat_fixture.h"

namespace ob {
namespace {

using S = AnimStates;

// Every change of a fighter's state that the fight may show from one frame to
// the next. Within one frame a counter-attack after a dodge goes through IDLE
// (HIT to ATTACK); a fighter struck while getting up gets up after its reaction
// (HIT to STANDINGUP).
const std::set<std::pair<S, S>>& AllowedChanges() {
    static const std::set<std::pair<S, S>> allowed = [] {
        std::set<std::pair<S, S>> a;
        auto from = [&a](S s, std::initializer_list<S> to) {
            for (S t : to)
                a.insert({s, t});
        };
        from(S::IDLE,
             {S::ATTACK, S::JUMP, S::AIR, S::DEFENCE, S::HIT, S::KNOCKINGDOWN, S::DEATH, S::POWERINGUP});
        from(S::JUMP, {S::AIR, S::JUMPATTACK, S::KNOCKINGDOWN, S::DEATH});
        from(S::AIR, {S::IDLE, S::JUMPATTACK, S::KNOCKINGDOWN, S::DEATH});
        from(S::JUMPATTACK, {S::AIR, S::IDLE, S::KNOCKINGDOWN, S::DEATH});
        from(S::ATTACK, {S::IDLE, S::ROLEFIGHT, S::LONGKICKS, S::HIT, S::KNOCKINGDOWN, S::DEATH});
        from(S::HIT, {S::IDLE, S::ATTACK, S::STANDINGUP, S::KNOCKINGDOWN, S::DEATH});
        from(S::KNOCKINGDOWN, {S::KNOCKDOWN, S::DEATH});
        from(S::KNOCKDOWN, {S::STANDINGUP, S::DEATH});
        from(S::STANDINGUP, {S::IDLE, S::HIT, S::KNOCKINGDOWN, S::DEATH});
        from(S::DEFENCE, {S::IDLE, S::HIT, S::KNOCKINGDOWN, S::DEATH});
        from(S::ROLEFIGHT, {S::IDLE});
        from(S::LONGKICKS, {S::IDLE, S::ATTACK, S::JUMP, S::HIT, S::KNOCKINGDOWN, S::DEATH});
        from(S::POWERINGUP, {S::IDLE});
        return a;
    }();
    return allowed;
}

class Fight : public test::CombatFixture {};

// [Fight][Brawl] A scripted hero walks up to the nearest enemy still standing
// and strikes with punches, kicks, role-fight moves and jump attacks until all
// three placed enemies are dead; every fighter's recorded states change only in
// the ways the fight allows, and the dead blink out.
TEST_F(Fight, HeroDefeatsTheThreeEnemiesOfTheBrawl) {
    LoadFight();
    ASSERT_EQ(enemies.size(), 3u);
    const KeyCode rotation[] = {KeyCode::Z, KeyCode::Z, KeyCode::G, KeyCode::Z,
                                KeyCode::G, KeyCode::Z, KeyCode::X, KeyCode::Space};
    int strikes = 0;
    int frame = 0;
    for (; frame < 60 * 90; ++frame) {
        CharacterControl* target = nullptr;
        float best = 1e9f;
        for (CharacterControl* e : enemies) {
            const float d = std::fabs(e->transform()->position().z - hero->transform()->position().z);
            if (e->_state != S::DEATH && d < best) {
                best = d;
                target = e;
            }
        }
        if (!target) break;
        const float dz = target->transform()->position().z - hero->transform()->position().z;
        const float dx = target->transform()->position().x - hero->transform()->position().x;
        script.SetAxis(Axis::LeftRight, std::fabs(dz) > 1.1f ? (dz > 0 ? 1.0f : -1.0f) : 0.0f);
        script.SetAxis(Axis::UpDown, std::fabs(dx) > 0.4f ? (dx > 0 ? -0.6f : 0.6f) : 0.0f);
        if (std::fabs(dz) < 1.5f && frame % 14 == 0) {
            script.Press(rotation[strikes++ % 8]);  // Space: a jump, with a punch in the air below
        }
        if (hero->_state == S::JUMP || hero->_state == S::AIR)
            if (hero->DistanceToGround() > 0.7f) script.Press(KeyCode::Z);
        Step();
        Note();
    }
    for (CharacterControl* e : enemies)
        EXPECT_EQ(e->_state, S::DEATH) << e->gameObject()->name();
    EXPECT_GT(hero->_currentHealth, 0);
    EXPECT_NE(hero->_state, S::DEATH);

    for (const auto& [name, seen] : states) {
        SCOPED_TRACE(name);
        for (size_t i = 1; i < seen.size(); ++i)
            EXPECT_TRUE(AllowedChanges().count({seen[i - 1], seen[i]}))
                << EnumName(seen[i - 1]) << " -> " << EnumName(seen[i]);
    }
    // The fight used what it should: chains, knock-downs, standing up, role fight.
    const auto& heroStates = states[hero->gameObject()->name()];
    for (S s : {S::ROLEFIGHT, S::JUMPATTACK})
        EXPECT_NE(std::find(heroStates.begin(), heroStates.end(), s), heroStates.end()) << EnumName(s);
    bool knocked = false, stood = false;
    for (CharacterControl* e : enemies) {
        const auto& seen = states[e->gameObject()->name()];
        knocked |= std::find(seen.begin(), seen.end(), S::KNOCKDOWN) != seen.end();
        stood |= std::find(seen.begin(), seen.end(), S::STANDINGUP) != seen.end();
    }
    EXPECT_TRUE(knocked);
    EXPECT_TRUE(stood);

    Simulate(3.5);
    for (CharacterControl* e : enemies)
        EXPECT_FALSE(e->gameObject()->activeSelf()) << e->gameObject()->name();
}

}  // namespace
}  // namespace ob
