// Attacks: the requests, combo chains, the hit box and the hit test.
#include <gtest/gtest.h>

#include "combat_fixture.h"

namespace ob {
namespace {

using S = AnimStates;

class FighterAttack : public test::CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        LoadFight();
        Step();
    }
    // The clip the hero's "Attack" slot plays now.
    std::shared_ptr<const AnimClip> Playing() const { return HeroAnimator()->instance()->Override("Attack"); }
};

// [Fighter][Combo] A landed hit advances the chain to its next attack; a whiff
// (nothing in the box) resets it, and the next punch starts a new random chain
// at its first attack.
TEST_F(FighterAttack, LandedHitsAdvanceTheChainAndAWhiffResetsIt) {
    CharacterControl* victim = Opponent();
    Step();
    hero->PunchCombo();
    ASSERT_EQ(hero->_state, S::ATTACK);
    EXPECT_TRUE(hero->_attackLock);
    const int chain = hero->_punchInd;
    EXPECT_EQ(Playing(), hero->_punches[static_cast<size_t>(chain)]->_attacks[0].Attack._animation);
    const float before = victim->_currentHealth;
    hero->Check4Hit();
    EXPECT_EQ(hero->_comboInd, 1);
    EXPECT_FLOAT_EQ(victim->_currentHealth, before - hero->_punchDamage);
    EXPECT_EQ(victim->_state, S::HIT);
    EXPECT_EQ(victim->_attackDirection, hero->_direction);
    hero->Check4Hit();  // a second striking moment of the same attack
    EXPECT_FLOAT_EQ(victim->_currentHealth, before - hero->_punchDamage);
    EXPECT_EQ(hero->_comboInd, 1);  // struck once per attack: nothing new landed

    hero->_attackLock = false;
    hero->_comboInd = 1;
    hero->PunchCombo();  // the chain goes on: same set, its second attack
    EXPECT_EQ(hero->_punchInd, chain);
    EXPECT_EQ(Playing(), hero->_punches[static_cast<size_t>(chain)]->_attacks[1].Attack._animation);

    PlaceFighter(victim, 40);
    Step();
    hero->Check4Hit();
    EXPECT_EQ(hero->_comboInd, 0);
    hero->_attackLock = false;
    hero->PunchCombo();
    EXPECT_EQ(Playing(), hero->_punches[static_cast<size_t>(hero->_punchInd)]->_attacks[0].Attack._animation);
}

// [Fighter][Combo] A combo pauses out after 1 s of scaled time; the end of a chain
// wraps to the first attack of a new random set.
TEST_F(FighterAttack, APauseOrTheChainsEndStartsANewChain) {
    Opponent();
    hero->PunchCombo();
    hero->_currentAttackObject.reset();  // the clip's own striking moments test nothing
    hero->_comboInd = 2;
    Simulate(0.9);
    EXPECT_EQ(hero->_comboInd, 2);
    Simulate(0.2);
    EXPECT_EQ(hero->_comboInd, 0);

    hero->_attackLock = false;
    hero->_state = S::IDLE;
    hero->_punchInd = 0;
    hero->_comboInd = static_cast<int>(hero->_punches[0]->_attacks.size());
    hero->PunchCombo();
    EXPECT_EQ(hero->_comboInd, 0);
    EXPECT_EQ(Playing(), hero->_punches[static_cast<size_t>(hero->_punchInd)]->_attacks[0].Attack._animation);
}

// [Fighter][Combo] A box that finds only a crate shakes the camera but neither
// advances nor resets the chain; a blow on a fighter lying down hurts it but does
// not advance the chain either.
TEST_F(FighterAttack, CratesAndLyingFightersDoNotMoveTheCombo) {
    CharacterControl* victim = Opponent("Brawler", 1.0f);
    PlaceFighter(victim, 40);
    GameObject* crate = world.CreateObject("Crate");
    crate->SetLayer(Layer("DestroyableObject"));
    crate->transform()->SetPosition(hero->transform()->position() + Vec3{0, 0.5f, 1.0f});
    crate->AddComponent<BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
    Step();
    Arm(Blow(AttackType::FaceAttack));
    hero->_comboInd = 2;
    hero->Check4Hit();
    EXPECT_EQ(hero->_comboInd, 2);
    Step(3);
    EXPECT_NE(CameraOffset(), Vec3{});
    world.Destroy(crate);
    Simulate(0.5);

    PlaceFighter(victim, hero->transform()->position().z + 1);
    victim->_state = S::KNOCKDOWN;
    Step();
    Arm(Blow(AttackType::GroundAttack));
    const float before = victim->_currentHealth;
    hero->Check4Hit();
    EXPECT_EQ(hero->_comboInd, 2);
    EXPECT_FLOAT_EQ(victim->_currentHealth, before - 2);
}

// [Fighter][JumpAttack] The jump-attack loop tests its box every frame while the
// state stays JUMPATTACK: each fighter in it is struck once, and the camera keeps
// shaking well past one shake's 0.25 s because every overlapping frame shakes it.
TEST_F(FighterAttack, JumpAttackLoopStrikesOnceAndShakesEveryOverlappingFrame) {
    CharacterControl* victim = Opponent();
    Step();
    const float before = victim->_currentHealth;
    AttackSet set;
    set._attacks.push_back(Blow(AttackType::JumpAttack));
    hero->_currentDamage = 2;
    hero->PrepeareAttack(std::make_shared<const AttackSet>(set));
    EXPECT_EQ(hero->_state, S::JUMPATTACK);
    EXPECT_TRUE(HeroAnimator()->GetBool("JumpAttacking"));
    Simulate(0.5);
    ASSERT_EQ(hero->_state, S::JUMPATTACK);
    EXPECT_FLOAT_EQ(victim->_currentHealth, before - 2);
    EXPECT_EQ(victim->_state, S::HIT);
    EXPECT_NE(CameraOffset(), Vec3{});
    hero->_state = S::IDLE;  // the loop ends with the state
    Simulate(0.4);
    EXPECT_EQ(CameraOffset(), Vec3{});
}

// [Fighter][Requests] The shared gate: no attack starts during an action or in the
// states that forbid one; a punch in the air close to the ground only stops the
// walk blend; a back attack plays the back set at once and its lock's release
// snaps the body to the new facing.
TEST_F(FighterAttack, RequestsKeepTheGateAndBackAttacksSnapTheBody) {
    for (S s : {S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP, S::JUMPATTACK, S::GRABBED, S::DEATH,
                S::LIFT, S::ROLEFIGHT}) {
        SCOPED_TRACE(EnumName(s));
        hero->_state = s;
        hero->PunchCombo();
        hero->KickCombo();
        hero->RoleFight();
        EXPECT_EQ(hero->_state, s);
    }
    hero->_state = S::IDLE;
    hero->_attackLock = true;
    hero->KickCombo();
    EXPECT_EQ(hero->_state, S::IDLE);

    hero->_attackLock = false;
    hero->_state = S::JUMP;  // standing on the street: within 0.6 of the ground
    HeroAnimator()->SetFloat("Speed", 1);
    hero->PunchCombo();
    EXPECT_EQ(hero->_state, S::JUMP);
    EXPECT_FLOAT_EQ(HeroAnimator()->GetFloat("Speed"), 0);

    hero->_state = S::IDLE;
    hero->_backAttack = true;
    hero->BackKickCombo();
    hero->_direction = -1;
    EXPECT_EQ(Playing(), hero->_kickBacks->_attacks[0].Attack._animation);
    EXPECT_FLOAT_EQ(hero->_currentDamage, hero->_kickDamage);
    hero->AttackLock();
    EXPECT_FALSE(hero->_attackLock);
    EXPECT_FALSE(hero->_backAttack);
    EXPECT_FLOAT_EQ(hero->_rot, 180);
}

// [Fighter][Requests] Over an opponent lying in front, punches and kicks become
// ground attacks; with _test every request uses the last set of its array and
// every hit test advances the chain.
TEST_F(FighterAttack, GroundFightAndTestMode) {
    CharacterControl* victim = Opponent();
    victim->_state = S::KNOCKDOWN;
    Step();
    EXPECT_TRUE(hero->GroundFight());
    hero->KickCombo();
    EXPECT_EQ(Playing(), hero->_groundKicks->_attacks[0].Attack._animation);
    victim->_state = S::IDLE;
    EXPECT_FALSE(hero->GroundFight());

    hero->_test = true;
    PlaceFighter(victim, 40);
    Step();
    for (int i = 0; i < 3; ++i) {
        hero->_attackLock = false;
        hero->_state = S::IDLE;
        hero->PunchCombo();
        EXPECT_EQ(hero->_punchInd, static_cast<int>(hero->_punches.size()) - 1);
        hero->Check4Hit();  // an empty box
    }
    EXPECT_EQ(hero->_comboInd, 3);
}

// [Fighter][Damage] A powered-up attacker deals double and a powered-up victim
// takes half, so between two powered-up fighters a blow is unchanged.
TEST_F(FighterAttack, PowerUpDoublesOutgoingAndHalvesIncomingDamage) {
    CharacterControl* victim = Opponent();
    Step();
    struct Case {
        bool attacker, victim;
        float factor;
    } cases[] = {{false, false, 1}, {true, false, 2}, {false, true, 0.5f}, {true, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.attacker << c.victim);
        hero->_powerUpSpeedMultiplyer = c.attacker ? 1.2f : 1;
        victim->_powerUpSpeedMultiplyer = c.victim ? 1.2f : 1;
        victim->_state = S::IDLE;
        victim->_currentHealth = 10;
        Arm(Blow(AttackType::BoddyAttack), 2);
        hero->Check4Hit();
        EXPECT_FLOAT_EQ(victim->_currentHealth, 10 - 2 * c.factor);
    }
}

}  // namespace
}  // namespace ob
