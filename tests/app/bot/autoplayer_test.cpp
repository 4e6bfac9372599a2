// The autoplayer on the real street: whom it seizes and when it presses for the
// next step of a hold, and how an expert raises its guard.
#include "app/bot/autoplayer.h"

#include <gtest/gtest.h>

#include "game/fighter/combat_fixture.h"

namespace ob {
namespace {

using S = AnimStates;

class AutoplayerGrab : public test::CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        LoadFight();
        Step();
        enemy = Opponent();
        Step();
    }
    CharacterControl* enemy = nullptr;
};

// [Bot][Grab] It seizes an enemy in reach in front that reels from a blow, lies
// on the ground or has just stood up; not one that is attacking, guarding, getting
// up, already seized, too far, behind or off its depth line.
TEST_F(AutoplayerGrab, SeizesOnlyAnEnemyInReachThatIsOpenToIt) {
    struct Case {
        float ahead, depth;
        S state;
        bool justStood, seized;
    } cases[] = {
        {1.0f, 0, S::HIT, false, true},         {1.0f, 0, S::KNOCKDOWN, false, true},
        {1.0f, 0, S::IDLE, true, true},         {1.0f, 0, S::IDLE, false, false},
        {1.0f, 0, S::ATTACK, false, false},     {1.0f, 0, S::DEFENCE, false, false},
        {1.0f, 0, S::STANDINGUP, false, false}, {1.6f, 0, S::HIT, false, false},
        {-1.0f, 0, S::HIT, false, false},       {1.0f, 0.2f, S::HIT, false, false},
    };
    const Vec3 me = hero->transform()->position();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ahead << " " << c.depth << " " << EnumName(c.state));
        enemy->transform()->SetPosition(me +
                                        Vec3{c.depth, 0, c.ahead * static_cast<float>(hero->_direction)});
        enemy->_state = c.state;
        EXPECT_EQ(DecideGrab(*hero, *enemy, c.justStood, false) == GrabMove::Seize, c.seized);
    }
    enemy->transform()->SetPosition(me + Vec3{0, 0, static_cast<float>(hero->_direction)});
    enemy->_state = S::HIT;
    enemy->_iamGrabbed = true;
    EXPECT_EQ(DecideGrab(*hero, *enemy, false, false), GrabMove::None);
}

// [Bot][Grab] In a hold it asks for the next step only once the last one has
// ended, and lets go (asks nothing) when it abandons the chain.
TEST_F(AutoplayerGrab, PressesForTheNextStepOnlyBetweenSteps) {
    enemy->_state = S::HIT;
    hero->GrabCombo();
    ASSERT_TRUE(hero->_grabbed);
    EXPECT_EQ(DecideGrab(*hero, *enemy, false, false), GrabMove::None);  // the first step plays
    for (int i = 0; i < 120 && hero->_waitingGrabReaction; ++i)
        Step();
    ASSERT_FALSE(hero->_waitingGrabReaction);
    EXPECT_EQ(DecideGrab(*hero, *enemy, false, false), GrabMove::NextStep);
    EXPECT_EQ(DecideGrab(*hero, *enemy, false, true), GrabMove::None);
}

// [Bot][Guard] An expert raises the guard at once against a blow wound up in front
// of it, and turns to face one wound up behind it first (a guard holds only
// toward the front): the frame before the guard goes up faces the blow.
TEST_F(AutoplayerGrab, AnExpertFacesABlowFromBehindBeforeGuarding) {
    const Vec3 me = hero->transform()->position();
    const int facing = hero->_direction;
    for (int behind : {0, 1}) {
        SCOPED_TRACE(behind);
        const int side = behind ? -facing : facing;
        enemy->transform()->SetPosition(me + Vec3{0, 0, 0.9f * static_cast<float>(side)});
        enemy->_state = S::ATTACK;
        Autoplayer bot(world, 1.0f, 7);
        InputFrame before, f;
        int polls = 0;
        for (; polls < 30 && !f.keys.Has(KeyCode::V); ++polls) {
            before = f;
            f = bot.Poll();
        }
        ASSERT_TRUE(f.keys.Has(KeyCode::V));
        if (behind) {
            EXPECT_GE(polls, 2);
            EXPECT_EQ(before.leftRight, static_cast<float>(side));
        } else {
            EXPECT_EQ(polls, 1);
        }
    }
}

}  // namespace
}  // namespace ob
