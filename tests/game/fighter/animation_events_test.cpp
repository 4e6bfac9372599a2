// The animation events of a fighter's clips.
#include "game/fighter/animation_events.h"

#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "engine/core/log.h"

namespace ob {
namespace {

using S = AnimStates;

class AnimationEventsTest : public test::CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        LoadFight();
        Step();
        events = HeroAnimator()->GetComponent<AnimationEvents>();
        ASSERT_NE(events, nullptr);
    }
    void Fire(std::string_view function, EventArg arg = {}) { events->OnAnimationEvent(function, arg); }
    static EventArg Text(std::string s) { return {EventArg::Kind::String, std::move(s), 0}; }
    static EventArg Number(float f) { return {EventArg::Kind::Float, {}, f}; }
    AnimationEvents* events = nullptr;
};

// [Fighter][Events] Sounds and effects: PlaySFX by name, Drop (voice "Land", then
// "Drop", then dust), FireGun ("GunShot" and slow motion even without a hit), and
// the hit effect raised by its height above the model node.
TEST_F(AnimationEventsTest, SoundAndEffectEvents) {
    EXPECT_EQ(events->_characterControl.Get(), hero);
    ForgetSounds();
    Fire("PlaySFX", Text("NormalHit"));
    Fire("Drop");
    Fire("FireGun");
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"NormalHit", "Land", "Drop", "GunShot"}));
    EXPECT_TRUE(hero->DustEffectLand->activeSelf());
    EXPECT_LT(world.time().timeScale, 1);
    Fire("ShowHitEffect", Number(1.4f));
    const Vec3 at = HeroAnimator()->transform()->position() + Vec3{0, 1.4f, 0};
    EXPECT_TRUE(hero->HitEffect->activeSelf());
    EXPECT_NEAR(Distance(hero->HitEffect->transform()->position(), at), 0, 1e-4f);
    Fire("ShowDustEffectJump");
    EXPECT_TRUE(hero->DustEffectJump->activeSelf());
}

// [Fighter][Events] AttackLock releases the lock; ToIdle returns to idle except
// from the states its gate keeps (knocked down, held, dead).
TEST_F(AnimationEventsTest, LockAndIdleEvents) {
    hero->_state = S::ATTACK;
    hero->_attackLock = true;
    Fire("AttackLock");
    EXPECT_FALSE(hero->_attackLock);
    Fire("ToIdle");
    EXPECT_EQ(hero->_state, S::IDLE);
    for (S s : {S::KNOCKINGDOWN, S::GRABBED, S::DEATH}) {
        hero->_state = s;
        Fire("ToIdle");
        EXPECT_EQ(hero->_state, s) << EnumName(s);
    }
}

// [Fighter][Events] The lift steps with nothing lifted report nothing and
// change nothing; an unknown name is reported once and does nothing else.
TEST_F(AnimationEventsTest, UnknownEventsAreReportedOnceAndLiftStepsWithNothingLiftedAreQuiet) {
    std::vector<std::string> errors;
    Log::SetQuiet(true);
    Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    for (int i = 0; i < 2; ++i)
        for (const char* e : {"Lifting", "Lifted", "LiftThrowed", "Dance"})
            Fire(e);
    Log::SetSink(nullptr);
    Log::SetQuiet(false);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Model: unknown animation event \"Dance\"");
    EXPECT_EQ(hero->_state, S::IDLE);
    EXPECT_FALSE(hero->_lifting);
    EXPECT_FALSE(hero->_attackLock);
}

}  // namespace
}  // namespace ob
