/*
 * Lets the animator drive the fighter: when a state with a hook is entered or left, the hook looks
 * up its CharacterControl through FighterOf and then writes _state or calls one method on it. The
 * hooks keep no link to a fighter between calls, so the lookup is repeated each time.
 * RegisterFighterHooks connects the type names used in controller data to the factories that build
 * them.
 */
#include "game/fighter/state_hooks.h"

#include "engine/anim/animator_component.h"
#include "engine/core/field_codec.h"
#include "engine/core/object.h"
#include "game/fighter/character_control.h"

namespace ob {

// A missing animator and a missing parent both give null, so callers have a single pointer to
// test.
CharacterControl* FighterOf(const HookContext& context) {
    Animator* animator = Animator::From(context);
    if (!animator) return nullptr;
    Transform* parent = animator->transform()->parent();
    return parent ? parent->gameObject()->GetComponent<CharacterControl>() : nullptr;
}

void ChangeState::OnStateEnter(const HookContext& context) {
    CharacterControl* fighter = FighterOf(context);
    if (!fighter) return;
    // The grab test reads the old _state, so it must come before the write below. Without the flag
    // even GRAB and GRABBED are overwritten.
    if (_checkGrabCondition &&
        (fighter->_state == AnimStates::GRAB || fighter->_state == AnimStates::GRABBED))
        return;
    fighter->_state = _animStates;
}

std::unique_ptr<StateHook> ChangeState::Make(const Json& args) {
    auto hook = std::make_unique<ChangeState>();
    LoadContext ctx("ChangeState");
    // The loop below sees only keys that are present, so a missing "_animStates" has to be caught
    // here, or the hook would quietly keep its IDLE default.
    if (!args.is_object() || !args.contains("_animStates"))
        throw ContentError("ChangeState needs {\"_animStates\": STATE}");
    for (auto it = args.begin(); it != args.end(); ++it) {
        LoadContext::Scope s(ctx, it.key());
        if (it.key() == "_animStates")
            ReadField(it.value(), hook->_animStates, ctx);
        else if (it.key() == "_checkGrabCondition")
            ReadField(it.value(), hook->_checkGrabCondition, ctx);
        else
            ctx.Fail("unknown argument \"" + it.key() + "\"");
    }
    return hook;
}

void JumpState::OnStateEnter(const HookContext& context) {
    if (CharacterControl* fighter = FighterOf(context)) fighter->Jumping();
}

void StateMachineScr::OnStateEnter(const HookContext& context) {
    if (CharacterControl* fighter = FighterOf(context)) fighter->ToIDLE();
}

void KnockDownState::OnStateEnter(const HookContext& context) {
    if (CharacterControl* fighter = FighterOf(context)) fighter->KnockDown();
}

void PoweringUpScr::OnStateEnter(const HookContext& context) {
    if (CharacterControl* fighter = FighterOf(context)) fighter->PoweringUpStart();
}

void PoweringUpScr::OnStateExit(const HookContext& context) {
    if (CharacterControl* fighter = FighterOf(context)) fighter->PoweringUpEnd();
}

void RegisterFighterHooks(HookRegistry& registry) {
    registry.Register("ChangeState", &ChangeState::Make);
    // The factories that take no arguments ignore the Json they are given.
    registry.Register("JumpState", [](const Json&) { return std::make_unique<JumpState>(); });
    registry.Register("StateMachineScr", [](const Json&) { return std::make_unique<StateMachineScr>(); });
    registry.Register("KnockDownState", [](const Json&) { return std::make_unique<KnockDownState>(); });
    registry.Register("PoweringUpScr", [](const Json&) { return std::make_unique<PoweringUpScr>(); });
}

}  // namespace ob
