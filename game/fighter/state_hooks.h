#pragma once
// The fighter's state hooks: small objects on states of the fighter controller
// that tie the animator's states to the fighter's code. Each finds its fighter as
// the CharacterControl on the parent of the animator's node, and does nothing
// when there is none (an animator playing the controller outside a fighter).
//
// In the controller:
//   {"name": "Locomotion", ..., "hooks": [{"type": "StateMachineScr"}]}
//   {"name": "JumpTakeOff", ..., "hooks": [{"type": "JumpState"}]}
//   {"name": "Air", ..., "hooks": [{"type": "ChangeState", "args": {"_animStates": "AIR"}}]}
//
// All three act in OnStateEnter, which the animator calls once each time the
// state starts playing (when the transition into it begins), during the animator
// phase of the frame (after Update and the routines, before LateUpdate).

#include <memory>

#include "engine/anim/state_hook.h"
#include "game/fighter/fighter_data.h"

namespace ob {

class CharacterControl;

// The fighter whose animator runs the hook, or null.
CharacterControl* FighterOf(const HookContext& context);

// Declares the fighter state of an animator state: on enter the fighter's _state
// becomes _animStates, unless _checkGrabCondition is set and the fighter holds or
// is held (GRAB or GRABBED stay). It is the only way ROLEFIGHT and LONGKICKS are
// ever set. Arguments: "_animStates" (a state name, required) and
// "_checkGrabCondition" (default false).
class ChangeState : public StateHook {
  public:
    bool _checkGrabCondition = false;
    AnimStates _animStates = AnimStates::IDLE;

    void OnStateEnter(const HookContext& context) override;
    // From the hook's JSON arguments; throws ContentError on a wrong one.
    static std::unique_ptr<StateHook> Make(const Json& args);
};

// The jump's take-off: on enter the fighter's Jumping().
class JumpState : public StateHook {
  public:
    void OnStateEnter(const HookContext& context) override;
};

// The idle state: on enter the fighter's ToIDLE() (back to idle, or death when
// its health is 0).
class StateMachineScr : public StateHook {
  public:
    void OnStateEnter(const HookContext& context) override;
};

// The lying state: on enter the fighter's KnockDown() (it now lies on the
// ground; nothing when the ground contact already laid it down).
class KnockDownState : public StateHook {
  public:
    void OnStateEnter(const HookContext& context) override;
};

// The power-up state: on enter the fighter's PoweringUpStart(), on exit (when
// the cross-fade out of it completes) its PoweringUpEnd().
class PoweringUpScr : public StateHook {
  public:
    void OnStateEnter(const HookContext& context) override;
    void OnStateExit(const HookContext& context) override;
};

// Adds the fighter's hooks to a registry, by these type names.
void RegisterFighterHooks(HookRegistry& registry);

}  // namespace ob
