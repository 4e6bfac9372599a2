// The fighter's state hooks on the controller's states.
#include "game/fighter/state_hooks.h"

#include <gtest/gtest.h>

#include "engine/core/json_reader.h"
#include "fighter_fixture.h"

namespace ob {
namespace {

using S = AnimStates;

class FighterHooks : public test::FighterFixture {
  protected:
    // Enters a hook as the hero's animator would.
    void Enter(StateHook& hook) {
        Animator* a = HeroAnimator();
        AnimatorStateInfo info = a->GetCurrentStateInfo(0);
        HookContext ctx{*a->instance(), *a, 0, info};
        hook.OnStateEnter(ctx);
    }
};

// [Fighter][Hooks] ChangeState declares the fighter state of an animator state; with
// _checkGrabCondition a hold (GRAB, GRABBED) is left in place.
TEST_F(FighterHooks, ChangeStateSetsTheStateUnlessAHoldIsKept) {
    LoadStreet();
    auto plain = ChangeState::Make(Json::parse(R"({"_animStates": "ROLEFIGHT"})"));
    auto guarded =
        ChangeState::Make(Json::parse(R"({"_animStates": "STANDINGUP", "_checkGrabCondition": true})"));
    struct Case {
        StateHook* hook;
        AnimStates before, after;
    } cases[] = {
        {plain.get(), S::ATTACK, S::ROLEFIGHT},       {plain.get(), S::GRAB, S::ROLEFIGHT},
        {guarded.get(), S::KNOCKDOWN, S::STANDINGUP}, {guarded.get(), S::GRAB, S::GRAB},
        {guarded.get(), S::GRABBED, S::GRABBED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.before));
        hero->_state = c.before;
        Enter(*c.hook);
        EXPECT_EQ(hero->_state, c.after);
    }
}

// [Fighter][Hooks] ChangeState's arguments are checked when the controller loads.
TEST_F(FighterHooks, ChangeStateArgumentsAreChecked) {
    for (const char* bad :
         {"null", R"({})", R"({"_animStates": "FLYING"})", R"({"_animStates": "AIR", "_checkGrab": true})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ChangeState::Make(Json::parse(bad)), ContentError);
    }
}

// [Fighter][Hooks] The idle state's hook returns the fighter to idle; the take-off's
// hook performs the jump.
TEST_F(FighterHooks, IdleAndTakeOffHooksCallTheFighter) {
    LoadStreet();
    StateMachineScr idle;
    hero->_state = S::AIR;
    Enter(idle);
    EXPECT_EQ(hero->_state, S::IDLE);
    JumpState takeOff;
    ForgetSounds();
    Enter(takeOff);
    EXPECT_EQ(hero->_state, S::JUMP);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Jump"});
}

}  // namespace
}  // namespace ob
