// The fighter's set-up, per-frame steps, health and animation operations.
#include "game/fighter/character_control.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "fighter_fixture.h"
#include "game/data/global_variables.h"
#include "game/data/keys.h"

namespace ob {
namespace {

class FighterSetup : public test::FighterFixture {};
using S = AnimStates;

// [Fighter][Setup] The hero of the gameplay scene is set up from its template:
// layers, facing, health and damage from its upgraded stats, the shadow at the
// scene root, hidden effects and the power-up glow in both hands.
TEST_F(FighterSetup, HeroIsSetUpFromItsTemplate) {
    DataFunctions::SaveData(Keys::HealthUpgrades(0), 2);
    DataFunctions::SaveData(Keys::PunchPowerUpgrades(0), 3);
    LoadStreet();
    EXPECT_TRUE(hero->IsHero());
    EXPECT_FALSE(hero->_dontRun);
    EXPECT_TRUE(hero->_stayInStage);
    EXPECT_EQ(hero->_gamePlayManager.Get(), gm);
    EXPECT_EQ(hero->EnemyLayer, Layer("Enemy"));
    EXPECT_EQ(hero->DestroyableObjectLayer, Layer("DestroyableObject"));
    EXPECT_EQ(hero->EnvironmentLayer, Layer("Environment"));
    EXPECT_EQ(hero->HitLayerMask, LayerBit(Layer("Enemy")) | LayerBit(Layer("DestroyableObject")));
    EXPECT_EQ(hero->_direction, 1);
    EXPECT_FLOAT_EQ(hero->_rot, 0);
    EXPECT_EQ(hero->_femalePrefix, "");

    EXPECT_FLOAT_EQ(hero->_maximumHealth, 25 + 2 * 0.5f);
    EXPECT_FLOAT_EQ(hero->_currentHealth, hero->_maximumHealth);
    EXPECT_FLOAT_EQ(hero->_punchDamage, (5 + 3 * 0.2f) / 3);
    EXPECT_FLOAT_EQ(hero->_kickDamage, 5 * 0.5f);
    EXPECT_FLOAT_EQ(hero->_grabDamage, (hero->_punchDamage + hero->_kickDamage) * 0.5f);
    EXPECT_FLOAT_EQ(hero->_weaponDamageMuliplyer, 1);

    ASSERT_TRUE(hero->_ShadowTransform);
    EXPECT_EQ(hero->_ShadowTransform->parent(), nullptr);
    for (const Ref<GameObject>* e :
         {&hero->HitEffect, &hero->DefendEffect, &hero->DustEffectJump, &hero->DustEffectLand}) {
        ASSERT_TRUE(*e);
        EXPECT_FALSE((*e)->activeSelf()) << (*e)->name();
    }
    struct Hand {
        Ref<GameObject> effect;
        TransformRef holder;
    };
    for (const Hand& h : {Hand{hero->powerUpEffectLeft, hero->LeftHandWeaponHolder},
                          Hand{hero->powerUpEffectRight, hero->RightHandWeaponHolder}}) {
        ASSERT_TRUE(h.effect);
        EXPECT_FALSE(h.effect->activeSelf());
        EXPECT_EQ(h.effect->transform()->parent(), h.holder.Get());
        EXPECT_EQ(h.effect->transform()->localPosition(), Vec3{});
        EXPECT_FLOAT_EQ(h.effect->transform()->localScale().x, h.holder->localScale().x / 20);
    }
    // The holders are the hand bones' weapon holders of the skeleton.
    EXPECT_EQ(hero->LeftHandWeaponHolder.Get(), HeroAnimator()->Bone(Bone::LeftHandWeaponHolder));
    EXPECT_EQ(hero->RightHandWeaponHolder.Get(), HeroAnimator()->Bone(Bone::RightHandWeaponHolder));
    EXPECT_EQ(HeroAnimator()->GetCurrentStateName(0), "Locomotion");
}

// [Fighter][Setup] A fighter without a PlayerControl is set up as an enemy: it
// fights the "Player" layer, starts facing -z, and has no power-up glow. Without
// an animator below it the set-up says so in the log and the rest still runs.
TEST_F(FighterSetup, FighterWithoutPlayerControlIsAnEnemy) {
    LoadStreet();
    GameObject* o = world.CreateObject("Brawler");
    auto* f = o->AddComponent<CharacterControl>();
    f->_cinsiyet = cinsiyet::Female;
    std::vector<std::string> errors;
    Log::SetQuiet(true);
    Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    f->InitProc();
    Log::SetSink(nullptr);
    Log::SetQuiet(false);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Brawler: CharacterControl found no Animator on the fighter or below it",
                          "Brawler: CharacterControl found no AnimationEvents on the fighter or below it",
                          "Brawler: an enemy fighter without an EnemyControl"}));
    EXPECT_FALSE(f->IsHero());
    EXPECT_EQ(f->EnemyLayer, Layer("Player"));
    EXPECT_EQ(f->HitLayerMask, LayerBit(Layer("Player")) | LayerBit(Layer("DestroyableObject")));
    EXPECT_EQ(f->_direction, -1);
    EXPECT_FLOAT_EQ(f->_rot, 180);
    EXPECT_EQ(f->_femalePrefix, "F");
    EXPECT_FALSE(f->powerUpEffectLeft);
    EXPECT_FALSE(f->powerUpEffectRight);
    EXPECT_TRUE(f->_ShadowTransform);
    EXPECT_TRUE(f->DustEffectLand);
}

// [Fighter][Voice] A female fighter's voice sounds carry the prefix "F": she plays
// "FHurt" where a male fighter plays "Hurt"; other sounds get no prefix.
TEST_F(FighterSetup, FemaleVoiceIsPrefixed) {
    GlobalVariables::_player = Assets::Load<Prefab>("templates/heroes/Lena");
    LoadStreet();
    GlobalVariables::Reset();
    EXPECT_EQ(hero->_cinsiyet, cinsiyet::Female);
    EXPECT_EQ(hero->_femalePrefix, "F");
    GameObject* o = world.CreateObject("Brawler");
    auto* male = o->AddComponent<CharacterControl>();
    Log::SetQuiet(true);
    male->InitProc();
    Log::SetQuiet(false);
    male->_gamePlayManager = gm;
    ForgetSounds();
    hero->PlayVoice("Hurt");
    male->PlayVoice("Hurt");
    hero->PlaySound("NormalHit");
    hero->PlayVoice("Jump");
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"FHurt", "Hurt", "NormalHit", "FJump"}));
}

// [Fighter][Health] Health changes stay within 0 and the maximum.
TEST_F(FighterSetup, HealthIsClamped) {
    LoadStreet();
    ASSERT_FLOAT_EQ(hero->_maximumHealth, 25);
    struct Case {
        float delta, expected;
    } cases[] = {{-10, 15}, {-20, 0}, {-1, 0}, {5, 5}, {100, 25}, {0.5f, 25}, {-0.25f, 24.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        hero->SetHealth(c.delta);
        EXPECT_FLOAT_EQ(hero->_currentHealth, c.expected);
    }
}

// [Fighter][Idle] ToIDLE returns an acting fighter to IDLE, or to DEATH (playing one
// of its standing deaths) once its health is 0; it leaves alone a fighter that is
// idle, jumping, knocked down in flight, held or dead, and any while _dontRun.
TEST_F(FighterSetup, ToIdleGatesAndDeath) {
    LoadStreet();
    for (AnimStates s : {S::ATTACK, S::AIR, S::HIT, S::KNOCKDOWN, S::STANDINGUP, S::DEFENCE, S::GRAB, S::LIFT,
                         S::POWERINGUP, S::ROLEFIGHT, S::LONGKICKS}) {
        SCOPED_TRACE(EnumName(s));
        hero->_state = s;
        hero->_iamGrabbed = true;
        HeroAnimator()->SetBool("KnockingDown", true);
        hero->ToIDLE();
        EXPECT_EQ(hero->_state, S::IDLE);
        EXPECT_FALSE(hero->_iamGrabbed);
        EXPECT_FALSE(HeroAnimator()->GetBool("KnockingDown"));
    }
    for (AnimStates s : {S::JUMP, S::KNOCKINGDOWN, S::GRABBED, S::DEATH}) {
        SCOPED_TRACE(EnumName(s));
        hero->_state = s;
        hero->ToIDLE();
        EXPECT_EQ(hero->_state, s);
    }
    hero->_state = S::ATTACK;
    hero->_dontRun = true;
    hero->ToIDLE();
    EXPECT_EQ(hero->_state, S::ATTACK);
    hero->_dontRun = false;

    auto reactions = std::make_shared<ReactionSet>();
    AnimationO death;
    death._animation = Assets::Load<AnimClip>("anim/fighter/clips/Land");
    death._animationSpeed = 0.8f;
    reactions->_diesStand = {death};
    hero->_reactions = reactions;
    hero->SetHealth(-100);
    hero->ToIDLE();
    EXPECT_EQ(hero->_state, S::DEATH);
    EXPECT_TRUE(HeroAnimator()->GetBool("Death"));
    EXPECT_TRUE(HeroAnimator()->GetBool("Die"));  // the trigger of the "Die" slot
    EXPECT_FLOAT_EQ(HeroAnimator()->GetFloat("DieSpeed"), 0.8f);
}

// [Fighter][Push] AddForce stops the fighter, then pushes it along the street in the
// last attacker's direction (force.x) and up (force.y), at strength × 0.02 × 13000.
TEST_F(FighterSetup, AddForcePushesAlongTheAttackersDirection) {
    LoadStreet();
    auto* body = hero->GetComponent<Rigidbody>();
    for (int direction : {1, -1}) {
        SCOPED_TRACE(direction);
        PlaceHero({0, 0.02f, 10});
        body->SetVelocity({0, 0, 3});
        hero->_attackDirection = direction;
        hero->AddForce({2, 1});
        world.RunFrame(0.02);  // exactly one physics step
        const float dv = 0.02f * 13000 * 0.02f / 4;
        EXPECT_NEAR(body->velocity().z, 2 * direction * dv, 0.05f);
        EXPECT_NEAR(body->velocity().y, 1 * dv - 9.81f * 0.02f, 0.05f);
    }
}

// [Fighter][Animator] Playing an animation in a slot sets its speed (scaled by the
// power-up), mirror and trigger, and the locomotion slots take the fighter's own
// clips; ResetTriggers clears the action triggers and the jump flags.
TEST_F(FighterSetup, AnimationSlotsAndTriggerReset) {
    LoadStreet();
    AnimationO move;
    move._animation = Assets::Load<AnimClip>("anim/fighter/clips/Land");
    move._animationSpeed = 1.5f;
    move._mirrorAnimation = true;
    hero->_powerUpSpeedMultiplyer = 1.2f;
    hero->SetAnimationState("Reaction", move);
    Animator* a = HeroAnimator();
    EXPECT_FLOAT_EQ(a->GetFloat("ReactionSpeed"), 1.8f);
    EXPECT_TRUE(a->GetBool("ReactionMirror"));
    EXPECT_TRUE(a->GetBool("Reaction"));
    hero->_walk = move;
    hero->SetLocomotionAnimationStates();
    EXPECT_EQ(a->instance()->Override("Walk"), move._animation);
    EXPECT_EQ(a->instance()->Override("Idle"), hero->_idle._animation);
    EXPECT_FLOAT_EQ(a->GetFloat("WalkSpeed"), 1.8f);
    EXPECT_TRUE(a->GetBool("WalkMirror"));
    for (const char* t : {"Attack", "Die", "PickUp", "Lift", "KnockDown", "Throw"})
        hero->SetAnimTrigger(t);
    hero->SetAnimBool("Jump", true);
    hero->SetAnimBool("JumpAttacking", true);
    hero->ResetTriggers();
    for (const char* p :
         {"Attack", "Reaction", "Die", "PickUp", "Lift", "KnockDown", "Throw", "Jump", "JumpAttacking"})
        EXPECT_FALSE(a->GetBool(p)) << p;
}

}  // namespace
}  // namespace ob
