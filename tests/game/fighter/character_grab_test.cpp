// Grabs in the street: the probe, holds standing and on the ground, the chain's
// presses and release time, the enemy's resistance, escapes, the last step's
// knock-out, the camera framing and an enemy holding the hero.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "engine/core/time.h"
#include "game/level/cam_follow.h"
#include "game/level/level_design_script.h"

namespace ob {
namespace {

using S = AnimStates;

class FighterGrab : public test::CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        LoadFight();
        Step();
        enemy = Opponent();
        enemy->_maximumHealth = enemy->_currentHealth = 100;
        Step();
    }
    // Steps until `done` holds, at most `frames` frames; true when it held.
    bool RunUntil(const std::function<bool()>& done, int frames = 300) {
        for (int i = 0; i < frames && !done(); ++i)
            Run(1);
        return done();
    }
    int Steps(const CharacterControl* grabber) const {
        return static_cast<int>(grabber->_currentGrab->_grabbCombos.size());
    }
    int Count(const std::string& sound) const {
        const auto s = Sounds();
        return static_cast<int>(std::count(s.begin(), s.end(), sound));
    }
    // Both fighters free and standing again, the enemy back in front of the hero.
    void BothIdleAgain() {
        ASSERT_TRUE(RunUntil([&] { return hero->_state == S::IDLE && enemy->_state == S::IDLE; }, 600));
        Opponent();
        player->_inactive = false;
        Step();
    }
    CamFollow* Camera() const { return gm->_camFollow.Get(); }
    CharacterControl* enemy = nullptr;
};

// [Fighter][Grab] The probe seizes a fighter whose body reaches into the box
// 0.7 to 1.3 ahead and 0.1 to either side, on either facing, and only with its
// feet within 0.5 of the grabber's: one standing on a ledge is out of reach.
TEST_F(FighterGrab, TheProbeReachesAheadOnTheDepthLineAndAtFeetLevel) {
    struct Case {
        float ahead, depth, ledge;
        bool seized;
    } cases[] = {
        {1.0f, 0, 0, true},     {1.5f, 0, 0, true},     {1.75f, 0, 0, false},    {1.0f, 0.35f, 0, true},
        {1.0f, 0.5f, 0, false}, {1.0f, 0, 0.35f, true}, {1.0f, 0, 0.65f, false},
    };
    const Vec3 start = hero->transform()->position();
    for (int dir : {1, -1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "facing " << dir << " ahead " << c.ahead << " depth "
                                            << c.depth << " ledge " << c.ledge);
            hero->_direction = dir;
            PlaceHero(start, 0.05);
            const float z = start.z + c.ahead * static_cast<float>(dir);
            GameObject* ledge = c.ledge > 0 ? Slab("Ledge", start.y + c.ledge, z - 0.4f, z + 0.4f) : nullptr;
            enemy->transform()->SetPosition({start.x + c.depth, start.y + c.ledge + 0.02f, z});
            if (auto* body = enemy->GetComponent<Rigidbody>()) body->SetVelocity({});
            Simulate(0.3);
            EXPECT_EQ(hero->GrabFight() == enemy, c.seized);
            if (ledge) world.Destroy(ledge);
            Step();
        }
    }
}

// [Fighter][Grab] The grab key seizes the enemy in front: the hero holds (GRAB),
// the enemy is held (GRABBED) and the first step plays at once, the camera
// closing in. A press while a step plays does nothing; one after its end, within
// the release time, plays the next. Every blow hurts by the grab damage and the
// last is a knock-out with slow motion; then both are free, the hero briefly
// unhurtable, the camera back to its normal framing.
TEST_F(FighterGrab, PressesAfterEachStepPlayTheChainToItsKnockOut) {
    ForgetSounds();
    Tap(KeyCode::C);
    ASSERT_EQ(hero->_state, S::GRAB);
    EXPECT_EQ(enemy->_state, S::GRABBED);
    EXPECT_TRUE(hero->_grabbed && enemy->_iamGrabbed && hero->_waitingGrabReaction);
    EXPECT_EQ(hero->_enemyCharacterControl.Get(), enemy);
    EXPECT_EQ(enemy->_direction, -hero->_direction);
    EXPECT_FLOAT_EQ(Camera()->_distanceToTargetT, 8);
    EXPECT_FLOAT_EQ(Camera()->_heightOffsetT, 2);
    const GrabSet& set = *hero->_currentGrab;
    EXPECT_NE(std::find(hero->_standingGrabs.begin(), hero->_standingGrabs.end(), hero->_currentGrab),
              hero->_standingGrabs.end());
    const int steps = Steps(hero);
    EXPECT_EQ(set._comboInd, 0);

    Run(3);
    // The held enemy stays the set's distance in front, on the hero's depth line.
    const Vec3 me = hero->transform()->position(), them = enemy->transform()->position();
    EXPECT_NEAR((them.z - me.z) * static_cast<float>(hero->_direction), set._grapPosition, 0.05f);
    EXPECT_NEAR(them.y, me.y, 0.05f);
    Tap(KeyCode::C);  // the first step is still playing
    EXPECT_EQ(set._comboInd, 0);
    EXPECT_TRUE(hero->_waitingGrabReaction);

    const float health = enemy->_currentHealth;
    bool slowedOnKnockOut = false;
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(RunUntil([&] {
            if (Count("EnemyKO") == 1 && !slowedOnKnockOut) slowedOnKnockOut = Time::timeScale() < 0.5f;
            return !hero->_waitingGrabReaction;
        }));
        EXPECT_FLOAT_EQ(enemy->_currentHealth, health - static_cast<float>(step) * hero->_grabDamage);
        if (step == steps) break;
        EXPECT_EQ(set._comboInd, step);
        EXPECT_TRUE(hero->IsScheduled("Escape"));
        Run(5);
        Tap(KeyCode::C);
        EXPECT_TRUE(hero->_waitingGrabReaction);
        EXPECT_FALSE(hero->IsScheduled("Escape"));
    }
    EXPECT_EQ(Count("HeavyHit"), steps);
    EXPECT_EQ(Count("Hurt"), steps - 1);
    EXPECT_EQ(Count("EnemyKO"), 1);
    EXPECT_TRUE(slowedOnKnockOut);
    EXPECT_FALSE(hero->_grabbed);
    EXPECT_EQ(enemy->_state, S::HIT);
    EXPECT_TRUE(player->_inactive);
    EXPECT_FLOAT_EQ(Camera()->_distanceToTargetT, Camera()->_distanceToTarget);
    EXPECT_TRUE(RunUntil([&] { return hero->_state == S::IDLE && enemy->_state == S::IDLE; }, 400));
}

// [Fighter][Grab] Without a press within the set's release time after a step,
// the held enemy breaks free: both play the escape, "Whoosh" and the jump voice
// sound, and the enemy is free (HIT); the time is counted from the step's end.
TEST_F(FighterGrab, WaitingPastTheReleaseTimeLetsTheEnemyBreakFree) {
    Tap(KeyCode::C);
    ASSERT_TRUE(hero->_grabbed);
    ASSERT_TRUE(RunUntil([&] { return !hero->_waitingGrabReaction; }));
    const float release = hero->_currentGrab->_releaseTime;
    ForgetSounds();
    Simulate(release - 0.1);
    EXPECT_TRUE(hero->_grabbed);
    EXPECT_EQ(enemy->_state, S::GRABBED);
    Simulate(0.15);
    EXPECT_FALSE(hero->_grabbed);
    EXPECT_EQ(enemy->_state, S::HIT);
    EXPECT_EQ(Count("Whoosh"), 1);
    EXPECT_EQ(Count("Jump"), 1);
    EXPECT_EQ(HeroAnimator()->instance()->Override("Attack"), hero->_currentGrab->_escape.Attack);
    EXPECT_EQ(enemy->_animator->instance()->Override("Reaction"), hero->_currentGrab->_escape.Reaction);
}

// [Fighter][Grab] A guarding enemy throws the grabber off: the first step's move
// plays into the guard, no hold is made and a moment later the enemy breaks
// away with the escape; the move does not hurt it.
TEST_F(FighterGrab, AGuardThrowsTheGrabberOff) {
    enemy->Defence(true);
    ASSERT_EQ(enemy->_state, S::DEFENCE);
    const float health = enemy->_currentHealth;
    ForgetSounds();
    Tap(KeyCode::C);
    EXPECT_FALSE(hero->_grabbed);
    EXPECT_EQ(HeroAnimator()->instance()->Override("Attack"),
              hero->_currentGrab->_grabbCombos.front().Attack);
    EXPECT_TRUE(hero->IsScheduled("Escape"));
    Simulate(0.3);
    EXPECT_EQ(enemy->_state, S::HIT);
    EXPECT_EQ(Count("Whoosh"), 1);
    Simulate(0.5);
    EXPECT_FLOAT_EQ(enemy->_currentHealth, health);
}

// [Fighter][Grab] The hero's first two grabs since it last landed a blow or was
// hurt let the enemy try to shake them off by its own chance (here: never); the
// third is always resisted (a guard or a blow), so no hold is made. Being hurt
// starts the count again.
TEST_F(FighterGrab, TheThirdGrabInARowIsResistedUntilTheHeroIsHurt) {
    enemy->_enemyControl->_avoidGrabFreq = -1;
    auto grab = [&] {
        Tap(KeyCode::C);
        const bool held = hero->_grabbed;
        if (held) hero->Escape();
        return held;
    };
    EXPECT_TRUE(grab());
    EXPECT_EQ(hero->_standingGrabCount, 1);
    BothIdleAgain();
    EXPECT_TRUE(grab());
    EXPECT_EQ(hero->_standingGrabCount, 2);
    BothIdleAgain();
    EXPECT_FALSE(grab());
    EXPECT_TRUE(enemy->_state == S::DEFENCE || enemy->_state == S::ATTACK) << EnumName(enemy->_state);
    EXPECT_EQ(hero->_standingGrabCount, 2);

    player->_inactive = false;
    hero->_attackDirection = -hero->_direction;
    hero->MakeReaction(Blow(AttackType::BoddyAttack), 1, {}, true, false);
    EXPECT_EQ(hero->_standingGrabCount, 0);
    enemy->_enemyControl->DefenceOff();
    BothIdleAgain();
    EXPECT_TRUE(grab());
}

// [Fighter][Grab] A lying enemy is held on the ground with a ground grab set
// and its stand-up waits; broken free early it lies 0.75 s before getting up.
// An enemy getting up is refused: no hold, not even marked as seized.
TEST_F(FighterGrab, ALyingEnemyIsHeldOnTheGroundAndOneGettingUpIsRefused) {
    enemy->_attackDirection = -enemy->_direction;
    enemy->MakeReaction(Blow(AttackType::FaceAttack, true, true), 1, {}, true, false);
    ASSERT_TRUE(RunUntil([&] { return enemy->_state == S::KNOCKDOWN; }));
    enemy->StandUpInvoke(5);
    Opponent();
    Step();
    ASSERT_EQ(enemy->_state, S::KNOCKDOWN);
    Tap(KeyCode::C);
    ASSERT_TRUE(hero->_grabbed);
    EXPECT_TRUE(hero->_groundGrab);
    EXPECT_EQ(enemy->_state, S::GRABBED);
    EXPECT_NE(std::find(hero->_groundGrabs.begin(), hero->_groundGrabs.end(), hero->_currentGrab),
              hero->_groundGrabs.end());
    EXPECT_FALSE(enemy->IsScheduled("StandUp"));
    Run(3);
    EXPECT_NEAR((enemy->transform()->position().z - hero->transform()->position().z) *
                    static_cast<float>(hero->_direction),
                hero->_currentGrab->_grapPosition, 0.05f);

    ASSERT_TRUE(RunUntil([&] { return !hero->_grabbed; }));  // no further press: it breaks free
    EXPECT_EQ(enemy->_state, S::KNOCKDOWN);
    Simulate(0.6);
    EXPECT_EQ(enemy->_state, S::KNOCKDOWN);
    Simulate(0.3);
    ASSERT_EQ(enemy->_state, S::STANDINGUP);

    ASSERT_TRUE(RunUntil([&] { return hero->_state == S::IDLE; }));
    Opponent();
    enemy->_iamGrabbed = false;
    hero->Grabbing(enemy);
    EXPECT_FALSE(hero->_grabbed);
    EXPECT_FALSE(enemy->_iamGrabbed);
    EXPECT_EQ(enemy->_state, S::STANDINGUP);
}

// [Fighter][Grab] A hold ends at once when the held enemy dies of a blow, and
// at the next frame when the hero strikes out of it: the freed enemy is then
// struck by that blow like anyone else.
TEST_F(FighterGrab, DeathOrAStrikeEndsTheHold) {
    enemy->_currentHealth = 0.01f;
    Tap(KeyCode::C);
    ASSERT_TRUE(hero->_grabbed);
    ASSERT_TRUE(RunUntil([&] { return enemy->_state == S::DEATH; }));
    EXPECT_FALSE(hero->_grabbed);
    EXPECT_FALSE(hero->IsScheduled("Escape"));

    enemy = Opponent("Kicker");
    enemy->_maximumHealth = enemy->_currentHealth = 100;
    ASSERT_TRUE(RunUntil([&] { return hero->_state == S::IDLE; }));
    player->_inactive = false;
    Step();
    Tap(KeyCode::C);
    ASSERT_TRUE(hero->_grabbed);
    ASSERT_TRUE(RunUntil([&] { return !hero->_waitingGrabReaction; }));
    const float health = enemy->_currentHealth;
    Tap(KeyCode::Z);
    EXPECT_EQ(hero->_state, S::ATTACK);
    Run(1);
    EXPECT_FALSE(hero->_grabbed);
    EXPECT_NE(enemy->_state, S::GRABBED);
    ASSERT_TRUE(RunUntil([&] { return enemy->_currentHealth < health; }, 60));
    EXPECT_FLOAT_EQ(enemy->_currentHealth, health - hero->_currentDamage);
}

// [Fighter][Grab] In a special-boss level the camera keeps its framing through
// a grab; elsewhere it closes in and returns (the boss framing while bosses
// fight).
TEST_F(FighterGrab, TheCameraFramesGrabsExceptInSpecialBossLevels) {
    struct Case {
        bool specialBoss, bossInTheScene;
        float holding, after;
    } cases[] = {{false, false, 8, 0}, {true, false, 0, 0}, {false, true, 8, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.specialBoss << c.bossInTheScene);
        CamFollow* cam = Camera();
        if (!gm->_levelDesignScript)
            gm->_levelDesignScript = world.CreateObject("Design")->AddComponent<LevelDesignScript>();
        LevelDesignScript* design = gm->_levelDesignScript.Get();
        cam->Reset();
        design->_specialBossScene = c.specialBoss;
        gm->_bossInTheScene = c.bossInTheScene;
        Tap(KeyCode::C);
        ASSERT_TRUE(hero->_grabbed);
        EXPECT_FLOAT_EQ(cam->_distanceToTargetT, c.holding > 0 ? c.holding : cam->_distanceToTarget);
        hero->Escape();
        EXPECT_FLOAT_EQ(cam->_distanceToTargetT,
                        c.after > 0 ? cam->_distanceToTargetB : cam->_distanceToTarget);
        BothIdleAgain();
        hero->_standingGrabCount = 0;
    }
    // A grab that slips off a fighter mid-attack gives the framing back only
    // when the hero's grab took it: not in a special-boss level, never for an
    // enemy's grab.
    CamFollow* cam = Camera();
    cam->PowerUpEffect();
    gm->_levelDesignScript->_specialBossScene = true;
    enemy->_state = S::ATTACK;
    hero->Grabbing(enemy);
    EXPECT_FALSE(hero->_grabbed);
    EXPECT_FLOAT_EQ(cam->_distanceToTargetT, 14);
    gm->_levelDesignScript->_specialBossScene = false;
    enemy->_state = S::IDLE;
    hero->_state = S::ATTACK;
    enemy->Grabbing(hero);
    EXPECT_FALSE(enemy->_grabbed);
    EXPECT_FLOAT_EQ(cam->_distanceToTargetT, 14);
}

// [Fighter][Grab] An enemy grabs the hero the same way: the hero is held, and
// the chain's last blow is the hero's "PlayerKO", without slow motion; the
// camera keeps its framing.
TEST_F(FighterGrab, AnEnemyHoldsTheHeroToAPlayerKnockOut) {
    player->_inactive = false;
    enemy->GrabCombo();
    ASSERT_TRUE(enemy->_grabbed);
    EXPECT_EQ(hero->_state, S::GRABBED);
    EXPECT_FLOAT_EQ(Camera()->_distanceToTargetT, Camera()->_distanceToTarget);
    ForgetSounds();
    const int steps = Steps(enemy);
    bool slowed = false;
    for (int step = 1; step <= steps; ++step) {
        ASSERT_TRUE(RunUntil([&] {
            slowed = slowed || Time::timeScale() < 0.5f;
            return !enemy->_waitingGrabReaction;
        }));
        if (step < steps) enemy->GrabCombo();
    }
    EXPECT_EQ(Count("PlayerKO"), 1);
    EXPECT_EQ(Count("EnemyKO"), 0);
    EXPECT_FALSE(slowed);
    EXPECT_FALSE(enemy->_grabbed);
    EXPECT_EQ(hero->_state, S::HIT);
}

// [Fighter][Grab] With nothing in reach the hero's grab closes on nothing (the
// empty grab clip, no hold); an enemy's does nothing at all.
TEST_F(FighterGrab, AGrabAtNothingIsTheHerosEmptyGrabOnly) {
    PlaceFighter(enemy, 40);
    Step();
    Tap(KeyCode::C);
    EXPECT_FALSE(hero->_grabbed);
    EXPECT_EQ(HeroAnimator()->instance()->Override("Attack"), hero->_grabEmpty._animation);
    Animator* theirs = enemy->_animator.Get();
    const auto before = theirs->instance()->Override("Attack");
    enemy->GrabCombo();
    EXPECT_FALSE(enemy->_grabbed);
    EXPECT_EQ(theirs->instance()->Override("Attack"), before);
}

}  // namespace
}  // namespace ob
