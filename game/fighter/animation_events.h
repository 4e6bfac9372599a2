#pragma once
// The animation events of a fighter's clips. AnimationEvents sits on the model
// node beside the Animator; the animator hands it every event its clips pass
// (animation phase, once each time playback passes the event's time, in the
// order the clips list them), and it forwards each to the fighter on the parent
// node, or plays a sound or an effect itself.
//
// Events (the clip's "function", with its argument):
//   PlaySFX "name"        the sound of that name
//   AttackLock            the fighter's AttackLock()
//   ToIdle                the fighter's ToIDLE()
//   Check4Hit             the fighter's Check4Hit(): a striking moment
//   FireGun               sound "GunShot" and 0.2 s of slow motion
//   Drop                  voice "Land", sound "Drop", the land dust
//   ShowHitEffect h       the hit effect at this node raised by h
//   ShowDefendEffect h    the defend effect at this node raised by h
//   ShowDustEffectLand    the land dust at this node
//   ShowDustEffectJump    the jump dust at this node
//   GrabHit               the fighter's GrabHit(): a grab step's blow
//   GrabReaction          the fighter's GrabReaction(): a grab step's end
//   PickWeapon            the fighter's WeaponPicked(): the hand reaches the weapon
//   ThrowWeapon           the fighter's WeaponThrowed(): a thrown weapon's release
//   Lifting               the fighter's Lifting(): the hands reach the prop
//   Lifted                the fighter's Lifted(): the prop is overhead
//   LiftThrowed           the fighter's LiftThrowed(): a carried prop's release
// An unknown event name is an authoring error, logged once per name.

#include <set>
#include <string>
#include <string_view>

#include "engine/anim/animator_component.h"
#include "engine/core/object.h"

namespace ob {

class CharacterControl;

class AnimationEvents : public Component, public AnimationEventReceiver {
  public:
    Ref<CharacterControl> _characterControl;  // the fighter on the parent node

    // Looks up the fighter on the parent node.
    void Awake() override;
    void OnAnimationEvent(std::string_view function, const EventArg& arg) override;

    // The effect events, also used by code.
    void PlaySFX(const std::string& name);
    void FireGun();
    void Drop();
    void ShowHitEffect(float height);
    void ShowDefendEffect(float height);
    void ShowDustEffectLand();
    void ShowDustEffectJump();

  private:
    void ReportOnce(std::string_view function, const std::string& message);
    std::set<std::string, std::less<>> reported_;
};

}  // namespace ob
