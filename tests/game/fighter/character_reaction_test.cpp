// Taking hits: guard, dodge, air knock-down, lying, standing up and death.
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "game/fighter/flicker.h"

namespace ob {
namespace {

using S = AnimStates;
using T = AttackType;

class FighterReaction : public test::CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        LoadFight();
        Step();
        enemy = Opponent();
        Step();
    }
    // A blow on the hero by `enemy` standing in front of it (or behind it).
    void StrikeHero(const AttackO& a, float damage = 2, bool fromBehind = false) {
        player->_inactive = false;
        hero->_attackDirection = fromBehind ? hero->_direction : -hero->_direction;
        hero->MakeReaction(a, damage, {}, false, true);
    }
    void StrikeEnemy(const AttackO& a, float damage = 2, bool fromBehind = false) {
        enemy->_attackDirection = fromBehind ? enemy->_direction : -enemy->_direction;
        enemy->MakeReaction(a, damage, {}, false, true);
    }
    void GuardHero() {
        hero->_state = S::IDLE;
        hero->Defence(true);
        ASSERT_EQ(hero->_state, S::DEFENCE);
    }
    CharacterControl* enemy = nullptr;
};

// [Fighter][Guard] A guarding hero facing the attacker dodges every bare-hand face
// and jump attack (its guard drops), and takes nothing from body, leg and ground
// attacks, heavy and knock-down ones included.
TEST_F(FighterReaction, GuardingHeroDodgesFaceBlowsAndBlocksTheRest) {
    struct Case {
        T type;
        bool dodges;
    } cases[] = {{T::FaceAttack, true},
                 {T::JumpAttack, true},
                 {T::BoddyAttack, false},
                 {T::LegAttack, false},
                 {T::GroundAttack, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        GuardHero();
        ForgetSounds();
        const float health = hero->_currentHealth;
        StrikeHero(Blow(c.type, true, true));
        EXPECT_FLOAT_EQ(hero->_currentHealth, health);
        if (c.dodges) {
            EXPECT_EQ(hero->_state, S::HIT);
            EXPECT_FALSE(HeroAnimator()->GetBool("Defence"));
            EXPECT_TRUE(hero->_attackLock);
            EXPECT_EQ(Sounds(), std::vector<std::string>{"Jump"});
        } else {
            EXPECT_EQ(hero->_state, S::DEFENCE);
            EXPECT_EQ(Sounds(), std::vector<std::string>{"DefendHit"});
            EXPECT_TRUE(hero->DefendEffect->activeSelf());
        }
        Simulate(0.8);
    }
}

// [Fighter][Guard] A weapon blow on the hero's front guard drops the guard without
// damage; the hero is back to idle soon after, also when the guard was raised
// the frame of the blow, before the animator ever played it.
TEST_F(FighterReaction, AWeaponDropsTheHeroGuardAndTheHeroRecovers) {
    Weapons* bat = LayWeapon("1BaseBallBat", {0, 0, 30});
    ASSERT_TRUE(bat);
    for (bool guardPlaying : {true, false}) {
        SCOPED_TRACE(guardPlaying ? "guard playing" : "guard raised this frame");
        GuardHero();
        if (guardPlaying) Simulate(0.3);
        const float health = hero->_currentHealth;
        player->_inactive = false;
        hero->_attackDirection = -hero->_direction;
        hero->MakeReaction(Blow(T::BoddyAttack, false, false), 2, Ref<Weapons>(bat), false, true);
        EXPECT_FLOAT_EQ(hero->_currentHealth, health);
        EXPECT_FALSE(HeroAnimator()->GetBool("Defence"));
        EXPECT_EQ(hero->_state, guardPlaying ? S::HIT : S::IDLE);
        Simulate(1.0);
        EXPECT_EQ(hero->_state, S::IDLE);
    }
}

// [Fighter][Guard] A guarding enemy blocks a light blow; a heavy blow breaks the
// guard for half damage and a normal reaction, a knock-down blow for half damage
// and a heavy reaction without a knock-down. From behind every guard fails and
// the blow lands in full.
TEST_F(FighterReaction, GuardsBreakUnderHeavyBlowsAndFailFromBehind) {
    struct Case {
        const char* name;
        bool hero, heavy, knock, behind;
        float lost;
        S after;
    } cases[] = {
        {"light", false, false, false, false, 0, S::DEFENCE},
        {"heavy", false, true, false, false, 1, S::HIT},
        {"knock-down", false, false, true, false, 1, S::HIT},
        {"enemy from behind", false, false, false, true, 2, S::HIT},
        {"hero from behind", true, false, false, true, 2, S::HIT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterControl* f = c.hero ? hero : enemy;
        f->_state = S::IDLE;
        f->Defence(true);
        f->_currentHealth = 10;
        const AttackO blow = Blow(T::BoddyAttack, c.heavy, c.knock);
        if (c.hero)
            StrikeHero(blow, 2, c.behind);
        else
            StrikeEnemy(blow, 2, c.behind);
        EXPECT_FLOAT_EQ(f->_currentHealth, 10 - c.lost);
        EXPECT_EQ(f->_state, c.after);
        EXPECT_FALSE(f->_animator->GetBool("KnockingDown"));
        Simulate(1.0);
    }
}

// [Fighter][Air] A fighter struck in the air is knocked down by any blow, with
// half the lift of a knock-down on its feet.
TEST_F(FighterReaction, AirborneFightersAreKnockedDownWithHalfLift) {
    auto* body = enemy->GetComponent<Rigidbody>();
    float lifts[2];
    for (int i = 0; i < 2; ++i) {
        const bool air = i == 1;
        SCOPED_TRACE(air);
        PlaceFighter(enemy, hero->transform()->position().z + 1);
        enemy->_state = air ? S::JUMP : S::IDLE;
        enemy->_currentHealth = 10;
        Random::Seed(3);  // the same draws both times
        StrikeEnemy(Blow(T::FaceAttack, false, !air));
        EXPECT_EQ(enemy->_state, S::KNOCKINGDOWN);
        EXPECT_TRUE(enemy->_animator->GetBool("KnockingDown"));
        Step(2);  // one physics step
        lifts[i] = body->velocity().y;
        Simulate(3.0);
    }
    EXPECT_GT(lifts[0], 1);
    EXPECT_NEAR(lifts[1], lifts[0] * 0.5f, 0.15f);
}

// [Fighter][KnockDown] A knocked-down fighter lands, lies, and can then be struck
// only by ground attacks; a ground blow makes it get up 0.2 s later instead of
// after its _standUpTime, and getting up ends in IDLE.
TEST_F(FighterReaction, LyingFightersTakeOnlyGroundBlowsAndGetUpSoonAfter) {
    enemy->_standUpTime = 3;
    StrikeEnemy(Blow(T::FaceAttack, true, true));
    ASSERT_EQ(enemy->_state, S::KNOCKINGDOWN);
    for (int i = 0; i < 120 && enemy->_state != S::KNOCKDOWN; ++i)
        Step();
    ASSERT_EQ(enemy->_state, S::KNOCKDOWN);
    EXPECT_TRUE(enemy->IsScheduled("StandUp"));
    Simulate(0.5);
    EXPECT_EQ(enemy->_animator->GetCurrentStateName(0), "Lying");
    for (T t : {T::FaceAttack, T::BoddyAttack, T::LegAttack, T::JumpAttack})
        EXPECT_FALSE(enemy->CanReact(Blow(t))) << EnumName(t);
    const AttackO ground = Blow(T::GroundAttack);
    ASSERT_TRUE(enemy->CanReact(ground));
    const float health = enemy->_currentHealth;
    StrikeEnemy(ground);
    EXPECT_FLOAT_EQ(enemy->_currentHealth, health - 2);
    EXPECT_EQ(enemy->_state, S::KNOCKDOWN);
    Simulate(0.15);
    EXPECT_EQ(enemy->_state, S::KNOCKDOWN);
    Simulate(0.1);
    EXPECT_EQ(enemy->_state, S::STANDINGUP);
    Simulate(1.5);
    EXPECT_EQ(enemy->_state, S::IDLE);
    EXPECT_FALSE(enemy->_animator->GetBool("KnockingDown"));
}

// [Fighter][StandUp] A blow on a rising fighter lays it back down, so blows timed
// to each rise keep it on the ground for good; a fighter that rises unhurtable
// (a boss) cannot be struck until it stands, and then it can.
TEST_F(FighterReaction, BlowsTimedToTheRiseKeepAFighterDownUnlessItRisesUnhurtable) {
    enemy->_maximumHealth = enemy->_currentHealth = 1000;
    enemy->_standUpTime = 0.3f;
    for (bool unhurtable : {false, true}) {
        SCOPED_TRACE(unhurtable);
        enemy->_unhurtableRising = unhurtable;
        StrikeEnemy(Blow(T::FaceAttack, true, true));
        ASSERT_EQ(enemy->_state, S::KNOCKINGDOWN);
        // A blow at every rise it can be struck in, for four seconds.
        bool stood = false;
        for (int i = 0; i < 240 && !stood; ++i) {
            if (enemy->_state == S::STANDINGUP && enemy->CanReact(Blow(T::FaceAttack)))
                StrikeEnemy(Blow(T::FaceAttack));
            Step();
            stood = enemy->_state == S::IDLE;
        }
        EXPECT_EQ(stood, unhurtable);
        if (stood) {
            EXPECT_TRUE(enemy->CanReact(Blow(T::FaceAttack)));
        }
        Simulate(2.0);
    }
}

// [Fighter][Hero] A hero struck while unhurtable loses nothing and plays nothing;
// a hit makes it unhurtable for 0.75 s, a heavy one for 1.5 s.
TEST_F(FighterReaction, HeroIsUnhurtableAfterAHit) {
    struct Case {
        bool heavy;
        double window;
    } cases[] = {{false, 0.75}, {true, 1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heavy);
        hero->_state = S::IDLE;
        StrikeHero(Blow(T::BoddyAttack, c.heavy));
        EXPECT_TRUE(player->_inactive);
        const float health = hero->_currentHealth;
        ForgetSounds();
        hero->_attackDirection = -hero->_direction;
        hero->MakeReaction(Blow(T::BoddyAttack), 2, {}, false, true);
        EXPECT_FLOAT_EQ(hero->_currentHealth, health);
        EXPECT_TRUE(Sounds().empty());
        Simulate(c.window - 0.1);
        EXPECT_TRUE(player->_inactive);
        Simulate(0.2);
        EXPECT_FALSE(player->_inactive);
        Simulate(1.0);
    }
}

// [Fighter][Death] A boss dies with "BossDeath", any other enemy with its voice
// "EnemyDeath" (a woman's with the prefix "F"); a fighter that reaches 0 in the
// middle of a knock-down flight dies from the ground pool. A dead enemy blinks
// out and its object is switched off.
TEST_F(FighterReaction, DeathsSoundByKindAndBlinkOut) {
    struct Case {
        const char* name;
        bool boss, flying;
        const char* sound;
    } cases[] = {{"Brawler", false, false, "EnemyDeath"},
                 {"Kicker", true, true, "BossDeath"},
                 {"Vixen", false, false, "FEnemyDeath"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enemy = Opponent(c.name);
        enemy->_enemyControl->_boss = c.boss;
        Step();
        if (c.flying) {
            enemy->_state = S::KNOCKINGDOWN;  // CanReact refuses, but a thrown thing may still land
            enemy->SetAnimBool("KnockingDown", true);
        }
        enemy->_currentHealth = 1;
        ForgetSounds();
        StrikeEnemy(Blow(T::FaceAttack), 5);
        EXPECT_EQ(enemy->_state, S::DEATH);
        std::vector<std::string> sounds = Sounds();
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), std::string(c.sound)), sounds.end());
        EXPECT_EQ(std::find(sounds.begin(), sounds.end(), std::string("Hurt")), sounds.end());
        const auto& pool = c.flying ? enemy->_reactions->_diesGround : enemy->_reactions->_diesStand;
        const auto dying = enemy->_animator->instance()->Override("Die");
        EXPECT_TRUE(std::any_of(pool.begin(), pool.end(),
                                [&](const AnimationO& a) { return a._animation == dying; }));
        EXPECT_TRUE(enemy->_animator->GetBool("Death"));
        Simulate(1.4);
        EXPECT_TRUE(enemy->gameObject()->activeSelf());
        Simulate(1.8);
        EXPECT_FALSE(enemy->gameObject()->activeSelf());
        EXPECT_FALSE(enemy->_ShadowTransform.gameObject()->activeSelf());  // no shadow left behind
    }
}

// [Fighter][PowerUp] The power-up state: entering it powers the hero up (state
// POWERINGUP, 1.2 × speed, glowing hands, its shout), its end hands back to idle,
// and PowerUpEnd leaves the mode.
TEST_F(FighterReaction, PowerUpStateRunsTheMode) {
    ForgetSounds();
    script.Press(KeyCode::P);
    Step(3);
    EXPECT_EQ(hero->_state, S::POWERINGUP);
    EXPECT_FLOAT_EQ(hero->_powerUpSpeedMultiplyer, 1.2f);
    EXPECT_FLOAT_EQ(HeroAnimator()->GetFloat("IdleSpeed"), hero->_idle._animationSpeed * 1.2f);
    EXPECT_TRUE(hero->powerUpEffectLeft->activeSelf());
    EXPECT_TRUE(hero->powerUpEffectRight->activeSelf());
    std::vector<std::string> sounds = Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), std::string("PowerUp")), sounds.end());
    Simulate(1.5);
    EXPECT_EQ(hero->_state, S::IDLE);
    EXPECT_FLOAT_EQ(hero->_powerUpSpeedMultiplyer, 1.2f);
    hero->PowerUpEnd();
    EXPECT_FALSE(player->_poweredUp);
    EXPECT_FLOAT_EQ(hero->_powerUpSpeedMultiplyer, 1);
    EXPECT_FALSE(hero->powerUpEffectLeft->activeSelf());
}

}  // namespace
}  // namespace ob
