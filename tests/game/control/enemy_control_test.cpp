// The enemy's brain in the street: noticing the hero, following it, the attack
// gate, the inclusive chances and the set-up.
#include "game/control/enemy_control.h"

#include <gtest/gtest.h>

#include "../fighter/combat_fixture.h"

namespace ob {
namespace {

using S = AnimStates;

class EnemyControlTest : public test::CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        LoadFight();
        Step();
    }
};

// [Control][Enemy] The placed enemies are set up from their templates: stats into
// the fighter, the hero as opponent, a see distance of 5, a combat lock running,
// and a name by gender when the template gives none.
TEST_F(EnemyControlTest, PlacedEnemiesAreSetUp) {
    ASSERT_EQ(enemies.size(), 3u);
    for (CharacterControl* f : enemies) {
        SCOPED_TRACE(f->gameObject()->name());
        EnemyControl* e = f->_enemyControl.Get();
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(f->_dontRun);
        EXPECT_EQ(e->_playerCharacterControl.Get(), hero);
        EXPECT_FLOAT_EQ(e->_seeDistance, 5);
        EXPECT_FLOAT_EQ(f->_maximumHealth, e->_health);
        EXPECT_FLOAT_EQ(f->_punchDamage, e->_punchPower / 3);
        EXPECT_FLOAT_EQ(f->_kickDamage, e->_kickPower * 0.5f);
        EXPECT_FLOAT_EQ(f->_grabDamage, (f->_punchDamage + f->_kickDamage) * 0.5f);
        EXPECT_FALSE(e->_name.empty());
        EXPECT_GE(e->_stopDistance, 0.75f);
        EXPECT_LE(e->_stopDistance, 1.5f);
        EXPECT_NEAR(e->_moveSpeed, f->_speed, 0.3f + 1e-5f);
        EXPECT_TRUE(e->IsScheduled("CombatUnLock"));
        EXPECT_EQ(f->_femalePrefix, f->gameObject()->name() == "Vixen" ? "F" : "");
    }
}

// [Control][Enemy] An enemy farther than its see distance stays put; once the
// hero has come near it follows for good, however far the hero goes.
TEST_F(EnemyControlTest, EnemyWaitsUntilItSeesTheHeroThenFollows) {
    CharacterControl* f = Opponent("Brawler", 6.0f);
    EnemyControl* e = f->_enemyControl.Get();
    e->_dontMove = false;
    const Vec3 start = f->transform()->position();
    Simulate(1.0);
    EXPECT_FALSE(e->_iSaw);
    EXPECT_NEAR(f->transform()->position().z, start.z, 0.01f);

    PlaceHero(hero->transform()->position() + Vec3{0, 0, 2}, 0.1);
    EXPECT_TRUE(e->_iSaw);
    PlaceHero({0, 0.02f, 30}, 0);
    const float before = f->transform()->position().z;
    Simulate(1.0);
    EXPECT_GT(f->transform()->position().z, before + 1);
    EXPECT_EQ(f->_direction, 1);
    EXPECT_GT(f->_animator->GetFloat("Speed"), 0.5f);
}

// [Control][Enemy] An enemy starts no attack of its own while the hero is
// unhurtable, nor while it jumps (unless the enemy may attack jumpers); it does
// once the hero is back.
TEST_F(EnemyControlTest, NoAttackOnAnInactiveOrJumpingHero) {
    CharacterControl* f = Opponent("Brawler", 1.0f);
    EnemyControl* e = f->_enemyControl.Get();
    e->_attackFreq = 100;
    e->_combatRate = {0.1f, 0.2f};
    e->_iSaw = true;
    e->_dontMove = false;
    player->_inactive = true;
    player->_waitForInput = true;
    std::vector<AnimStates> seen;
    for (int i = 0; i < 180; ++i) {
        Step();
        if (seen.empty() || seen.back() != f->_state) seen.push_back(f->_state);
    }
    EXPECT_EQ(seen, std::vector<AnimStates>{S::IDLE});

    player->_inactive = false;
    player->_waitForInput = false;
    e->_combatLock = false;
    e->destinationPos = f->transform()->position();
    hero->_state = S::JUMP;
    for (bool mayAttackJumpers : {false, true}) {
        e->_canAttackWhilePlayerInAir = mayAttackJumpers;
        e->_combatLock = false;
        EXPECT_EQ(e->CantCombo(), !mayAttackJumpers);
    }
    hero->_state = S::IDLE;
    bool attacked = false;
    for (int i = 0; i < 180 && !attacked; ++i) {
        Step();
        attacked = f->_state == S::ATTACK;
    }
    EXPECT_TRUE(attacked);
}

// [Control][Enemy] The guard, escape and jump-attack chances are inclusive: at 0
// they still succeed on a roll of 0 (once in a hundred), at 99 always.
TEST_F(EnemyControlTest, InclusiveChancesSucceedOnTheirOwnValue) {
    CharacterControl* f = Opponent("Brawler", 1.0f);
    EnemyControl* e = f->_enemyControl.Get();
    for (int freq : {0, 99}) {
        SCOPED_TRACE(freq);
        e->_defenceFreq = freq;
        int blocks = 0;
        for (int i = 0; i < 400; ++i) {
            f->_state = S::IDLE;
            f->SetAnimBool("Defence", false);
            const Random::State before = Random::Save();
            const int roll = Random::Range(0, 100);
            Random::Restore(before);
            e->Defence();
            const bool blocked = f->_state == S::DEFENCE;
            EXPECT_EQ(blocked, roll <= freq);
            blocks += blocked;
        }
        if (freq == 0)
            EXPECT_GT(blocks, 0);
        else
            EXPECT_EQ(blocks, 400);
    }
    EXPECT_TRUE(e->IsScheduled("DefenceOff"));
    Simulate(0.6);
    EXPECT_FALSE(f->_animator->GetBool("Defence"));
}

// [Control][Enemy] After a dodge the enemy counter-attacks 0.2 to 0.5 s later; a
// hit cancels a pending counter and a pending jump attack.
TEST_F(EnemyControlTest, CounterAfterADodgeAndItsCancelling) {
    CharacterControl* f = Opponent("Vixen", 1.0f);
    EnemyControl* e = f->_enemyControl.Get();
    e->_eskivFreq = 100;
    f->_attackDirection = -f->_direction;
    f->MakeReaction(Blow(AttackType::FaceAttack), 2, {}, false, true);
    EXPECT_FLOAT_EQ(f->_currentHealth, f->_maximumHealth);  // dodged
    EXPECT_TRUE(e->IsScheduled("Attack"));
    Simulate(0.6);
    EXPECT_FALSE(e->IsScheduled("Attack"));
    EXPECT_EQ(f->_state, S::ATTACK);

    Simulate(1.5);
    e->AttackAfterEskiv();
    e->Schedule("JumpingAttack", 0.25f, [] {});
    e->_eskivFreq = 0;
    f->_attackDirection = -f->_direction;
    f->MakeReaction(Blow(AttackType::BoddyAttack), 1, {}, false, true);
    EXPECT_TRUE(e->_dontMove);
    EXPECT_FALSE(e->IsScheduled("Attack"));
    EXPECT_FALSE(e->IsScheduled("JumpingAttack"));
}

// [Control][Enemy][Weapon] Two enemies that both want the one weapon lying
// between them and the hero never claim it together: the first to look takes
// it, walks to it and picks it up; the other keeps after the hero.
TEST_F(EnemyControlTest, TwoEnemiesNeverClaimTheSameWeapon) {
    CharacterControl* a = Opponent("Brawler", 6.0f);
    CharacterControl* b = Enemy("Kicker");
    PlaceFighter(b, a->transform()->position().z + 0.8f);
    for (CharacterControl* f : {a, b}) {
        EnemyControl* e = f->_enemyControl.Get();
        e->_canPickWeapon = true;
        e->_dontMove = false;
        e->_iSaw = true;
    }
    Weapons* bat = LayWeapon("1BaseBallBat", a->transform()->position() + Vec3{0, 0.1f, -1.5f});
    for (int i = 0; i < 240 && !bat->_picked; ++i) {
        Step();
        int claims = 0;
        for (CharacterControl* f : {a, b})
            if (f->_enemyControl->_gonnaPickWeapon.Get() == bat) ++claims;
        ASSERT_LE(claims, 1) << "frame " << i;
        if (claims == 1) {
            EXPECT_TRUE(bat->_enemyWantsToPick || bat->_picked);
        }
    }
    ASSERT_TRUE(bat->_picked);
    const bool byA = a->_holdedWeaopons.size() == 1, byB = b->_holdedWeaopons.size() == 1;
    EXPECT_NE(byA, byB);
}

// [Control][Enemy][Weapon] An enemy gives its weapon up when the hero comes
// nearer than it, freeing it for others; a weapon farther than the hero is
// never chosen; an enemy with a two-handed weapon or two weapons looks for none.
TEST_F(EnemyControlTest, WhichWeaponsAnEnemyGoesFor) {
    CharacterControl* f = Opponent("Brawler", 4.0f);
    EnemyControl* e = f->_enemyControl.Get();
    e->_canPickWeapon = true;
    const float toHero = static_cast<float>(f->_direction);  // the enemy faces the hero
    const Vec3 me = f->transform()->position();
    Weapons* behindHero = LayWeapon("2Wrench", hero->transform()->position() + Vec3{0, 0.1f, 2.0f * toHero});
    e->Movement();
    EXPECT_EQ(e->_gonnaPickWeapon.Get(), nullptr);  // farther than the hero

    Weapons* knife = LayWeapon("6Knife", me + Vec3{0, 0.1f, 1.5f * toHero});
    e->Movement();
    ASSERT_EQ(e->_gonnaPickWeapon.Get(), knife);
    EXPECT_TRUE(knife->_enemyWantsToPick);
    e->Movement();  // from the next frame on it walks to the weapon
    EXPECT_NEAR(e->destinationPos.z, knife->transform()->position().z, 0.01f);

    hero->transform()->SetPosition(me + Vec3{0, 0, 0.5f * toHero});  // the hero steps in between
    e->Movement();
    EXPECT_EQ(e->_gonnaPickWeapon.Get(), nullptr);
    EXPECT_FALSE(knife->_enemyWantsToPick);
    (void)behindHero;

    struct Case {
        int both, left, right;
        bool looks;
    };
    hero->transform()->SetPosition(me + Vec3{0, 0, 4.0f * toHero});
    for (const Case c : {Case{5, 0, 0, false}, Case{0, 2, 6, false}, Case{0, 0, 2, true}}) {
        SCOPED_TRACE(c.both * 100 + c.left * 10 + c.right);
        f->DropWeapon();
        f->_bothtHandWeapon = c.both;
        f->_leftHandWeapon = c.left;
        f->_rightHandWeapon = c.right;
        f->AlreadyHasWeapon();
        f->_bothtHandWeapon = f->_leftHandWeapon = f->_rightHandWeapon = 0;
        Step();
        e->Movement();
        EXPECT_EQ(e->_gonnaPickWeapon.Get() != nullptr, c.looks);
    }
}

// [Control][Enemy][Weapon] An enemy holding one spent weapon throws it at the
// hero from the middle range.
TEST_F(EnemyControlTest, ASpentWeaponIsThrownFromTheMiddleRange) {
    CharacterControl* f = Opponent("Brawler", 2.5f);
    EnemyControl* e = f->_enemyControl.Get();
    f->_rightHandWeapon = 6;
    f->AlreadyHasWeapon();
    Weapons* knife = f->_holdedWeaopons.front().Get();
    knife->_useCount = 0;
    e->_attackFreq = 100;
    e->_combatLock = false;
    e->_dontMove = false;
    e->_iSaw = true;
    e->destinationPos = hero->transform()->position();
    ASSERT_TRUE(e->Combat());
    EXPECT_EQ(f->_state, S::ATTACK);
    EXPECT_EQ(f->_throwedWeapon.Get(), knife);
}

}  // namespace
}  // namespace ob
