/*
 * Receives named events from animation clips and turns them into fighter calls, sounds, effects or
 * slow motion. Awake finds the fighter once, and each handler then resolves that reference again
 * and does nothing when it is empty. OnAnimationEvent compares the name with the known ones and
 * returns at the first match, so the final error is reached only by unknown names.
 */
#include "game/fighter/animation_events.h"

#include "engine/core/log.h"
#include "game/fighter/character_control.h"
#include "game/level/cam_slow_motion_delay.h"
#include "game/level/game_play_manager.h"

namespace ob {

void AnimationEvents::Awake() {
    // Only the direct parent is searched, not nodes further up. With no parent, or no fighter on
    // it, the reference stays empty and the events have no effect.
    if (Transform* parent = transform()->parent())
        _characterControl = parent->gameObject()->GetComponent<CharacterControl>();
}

void AnimationEvents::ReportOnce(std::string_view function, const std::string& message) {
    // The set compares with std::less<>, so this lookup works on the string_view directly and a
    // string is built only for a name seen for the first time.
    if (reported_.count(function)) return;
    reported_.emplace(function);
    Log::Error(message);
}

void AnimationEvents::OnAnimationEvent(std::string_view function, const EventArg& arg) {
    CharacterControl* fighter = _characterControl.Get();
    if (function == "PlaySFX") return PlaySFX(arg.text);
    if (function == "FireGun") return FireGun();
    if (function == "Drop") return Drop();
    if (function == "ShowHitEffect") return ShowHitEffect(arg.number);
    if (function == "ShowDefendEffect") return ShowDefendEffect(arg.number);
    if (function == "ShowDustEffectLand") return ShowDustEffectLand();
    if (function == "ShowDustEffectJump") return ShowDustEffectJump();
    if (function == "AttackLock" || function == "ToIdle" || function == "Check4Hit") {
        // A missing fighter returns here, inside the matched group, so a known event is not
        // reported as unknown.
        if (!fighter) return;
        if (function == "AttackLock")
            fighter->AttackLock();
        else if (function == "ToIdle")
            fighter->ToIDLE();
        else
            fighter->Check4Hit();
        return;
    }
    if (function == "GrabHit" || function == "GrabReaction") {
        if (!fighter) return;
        if (function == "GrabHit")
            fighter->GrabHit();
        else
            fighter->GrabReaction();
        return;
    }
    if (function == "PickWeapon" || function == "ThrowWeapon") {
        if (!fighter) return;
        if (function == "PickWeapon")
            fighter->WeaponPicked();
        else
            fighter->WeaponThrowed();
        return;
    }
    if (function == "Lifting" || function == "Lifted" || function == "LiftThrowed") {
        if (!fighter) return;
        if (function == "Lifting")
            fighter->Lifting();
        else if (function == "Lifted")
            fighter->Lifted();
        else
            fighter->LiftThrowed();
        return;
    }
    ReportOnce(function,
               gameObject()->name() + ": unknown animation event \"" + std::string(function) + "\"");
}

void AnimationEvents::PlaySFX(const std::string& name) {
    if (CharacterControl* fighter = _characterControl.Get()) fighter->PlaySound(name);
}

void AnimationEvents::FireGun() {
    CharacterControl* fighter = _characterControl.Get();
    if (!fighter) return;
    // The sound needs only the fighter; the slow motion also needs a game play manager that has a
    // CamSlowMotionDelay, and is skipped without one.
    fighter->PlaySound("GunShot");
    if (GamePlayManager* gm = fighter->_gamePlayManager.Get())
        if (CamSlowMotionDelay* slow = gm->_camSlowMotionDelay.Get()) slow->StartSlowMotionDelay(0.2f);
}

void AnimationEvents::Drop() {
    CharacterControl* fighter = _characterControl.Get();
    if (!fighter) return;
    fighter->PlayVoice("Land");
    fighter->PlaySound("Drop");
    ShowDustEffectLand();
}

void AnimationEvents::ShowHitEffect(float height) {
    // The height is added to the world y of this node, so an event number of 1.2 at y = 0.5 puts
    // the effect at y = 1.7.
    if (CharacterControl* fighter = _characterControl.Get())
        CharacterControl::RestartEffect(fighter->HitEffect, transform()->position() + Vec3{0, height, 0});
}

void AnimationEvents::ShowDefendEffect(float height) {
    if (CharacterControl* fighter = _characterControl.Get())
        CharacterControl::RestartEffect(fighter->DefendEffect, transform()->position() + Vec3{0, height, 0});
}

void AnimationEvents::ShowDustEffectLand() {
    if (CharacterControl* fighter = _characterControl.Get())
        CharacterControl::RestartEffect(fighter->DustEffectLand, transform()->position());
}

void AnimationEvents::ShowDustEffectJump() {
    if (CharacterControl* fighter = _characterControl.Get())
        CharacterControl::RestartEffect(fighter->DustEffectJump, transform()->position());
}

}  // namespace ob
