#pragma once
// The fighter: one CharacterControl on every fighter object, the hero and every
// enemy and boss alike. Its controller beside it (PlayerControl on the hero,
// EnemyControl on enemies) calls its operations; it never reads input itself.
//
// A fighter object is a root node carrying CharacterControl, the controller, a
// Rigidbody and colliders, and one child, the model node, carrying the animator.
// The root never rotates: facing is the model node's yaw. The street runs along
// z, x is depth and y is up.
//
// Life of a fighter:
//  - created from its template (fields at their defaults, then the template's);
//  - InitProc, run once by the controller's own set-up, before anything else;
//  - Start (first activation), then every frame Update (the per-frame step) and
//    LateUpdate (the clamp to the fight's bounds);
//  - contact begin and end from the physics step;
//  - operations called by the controller, the animator's state hooks and
//    animation events.
// A fighter is the hero exactly when _playerControl is set; every other fighter is
// an enemy.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/fighter/fighter_data.h"

namespace ob {

class Animator;
class Rigidbody;
class Collider;
class PlayerControl;
class EnemyControl;
class GamePlayManager;
class AnimationEvents;
class Flicker;
class Weapons;
class BreakableObj;
class PhysicsSystem;

class CharacterControl : public Component {
  public:
    // The designer fields the content loader reads (character_control_fields.cpp).
    static void Describe(ComponentDesc<CharacterControl>& d);

    // ---- switches (designer)
    bool _dontRun = false;      // while set the per-frame and late steps, contacts and ToIDLE do nothing
    bool _stayInStage = false;  // keep the fighter between the fight's left and right bounds
    cinsiyet _cinsiyet = cinsiyet::Male;

    // ---- movement tuning (designer)
    float _rotSpeed = 10;        // the body yaw moves this fraction per second toward the target yaw
    float _speed = 2.5f;         // walking speed, world units per second
    float _jumpForce = 4;        // jump strength
    float _hitZdistance = 1.5f;  // half depth (x extent) of the fighter's hit box
    float _standUpTime = 0;      // seconds a knocked-down fighter lies before it stands up
    // The fighter cannot be struck while it gets up (a boss's footing: a blow
    // landed on a rising fighter lays it down again, and a boss must not be kept
    // on the ground by blows timed to its rise).
    bool _unhurtableRising = false;

    // ---- animations and attacks (designer; the indices are run time)
    AnimationO _idle;
    AnimationO _walk;
    bool _test =
        false;  // always use the last punch, kick and role-fight set; every attack counts as a combo hit
    std::vector<std::shared_ptr<const AttackSet>> _punches;
    int _punchInd = 0;
    std::vector<std::shared_ptr<const AttackSet>> _kicks;
    int _kickInd = 0;
    std::vector<std::shared_ptr<const AttackSet>> _roleFight;
    int _roleInd = 0;
    std::shared_ptr<const AttackSet> _punchBacks;
    std::shared_ptr<const AttackSet> _kickBacks;
    std::shared_ptr<const AttackSet> _jumpPunches;
    std::shared_ptr<const AttackSet> _jumpKicks;
    std::shared_ptr<const AttackSet> _groundPunches;
    std::shared_ptr<const AttackSet> _groundKicks;
    std::shared_ptr<const ReactionSet> _reactions;

    // ---- weapons
    TransformRef LeftHandWeaponHolder;   // designer: attachment point in the left hand
    TransformRef RightHandWeaponHolder;  // designer: right hand, two-handed weapons and carried objects
    int _bothtHandWeapon = 0;            // index into Config::WeaponNames given at set-up; 0 = none
    int _leftHandWeapon = 0;
    int _rightHandWeapon = 0;
    std::vector<Ref<Weapons>> _holdedWeaopons;  // in hand, at most two
    std::vector<Ref<Weapons>> _weaponsInRange;  // on the floor within pick-up range
    Ref<Weapons> _pickedWeapon;
    Ref<Weapons> _usedWeapon;
    Ref<Weapons> _throwedWeapon;
    int _switchHandInd = 0;

    // ---- grabbing
    AnimationO _grabEmpty;                                       // designer: the grab that catches nothing
    std::vector<std::shared_ptr<const GrabSet>> _standingGrabs;  // designer
    std::vector<std::shared_ptr<const GrabSet>> _groundGrabs;    // designer
    std::shared_ptr<const GrabSet> _currentGrab;
    int _grabbedDirection = 0;
    bool _iamGrabbed = false;
    bool _grabbed = false;
    bool _waitingGrabReaction = false;
    bool _groundGrab = false;
    int _standingGrabCount = 0;
    Ref<CharacterControl> _enemyCharacterControl;

    // ---- lifting
    Ref<BreakableObj> _liftedObj;
    bool _lifting = false;

    // ---- blob shadow
    TransformRef _ShadowTransform;  // created at set-up, at the scene root
    float _blobShadowSize = 1;      // shadow scale at zero height
    float _distanceScale = 2;       // height that adds 1 to the scale
    bool _followTerrainRotation = false;
    float _rayDist = 10;
    float _yoffset = 0.1f;

    // ---- effects (created at set-up from the resources of the same names, hidden until used)
    Ref<GameObject> _customHitEffect;  // designer, optional
    Ref<GameObject> HitEffect;
    Ref<GameObject> DefendEffect;
    Ref<GameObject> DustEffectJump;
    Ref<GameObject> DustEffectLand;
    Ref<GameObject> powerUpEffectLeft;  // hero only
    Ref<GameObject> powerUpEffectRight;

    // ---- health and damage (from the controller's stats at set-up; _roleDamage is designer)
    float _maximumHealth = 0;
    float _currentHealth = 0;
    float _punchDamage = 0;
    float _kickDamage = 0;
    float _grabDamage = 0;
    float _weaponDamageMuliplyer = 0;
    float _roleDamage = 0;

    // ---- combat state (run time)
    AnimStates _state = AnimStates::IDLE;
    int _direction = 1;        // facing: +1 toward +z (screen right), -1 toward -z
    int _attackDirection = 0;  // the _direction of whatever hit this fighter last
    float _knockDownForce = 0;
    std::optional<AttackO> _currentAttackObject;
    float _currentDamage = 0;
    bool _attackLock = false;  // an action is running; no new action may start
    bool _backAttack = false;  // the running attack is a back attack
    int _comboInd = 0;
    float _wallCheckDist = 0.75f;  // margin the level driver uses for the fight's bounds
    float _rot = 0;                // body yaw in degrees: 0 faces +z, 180 faces -z

    // ---- power-up
    float _powerUpSpeedMultiplyer = 1;
    float _powerUpAttackValue = 0.095f;
    float _powerUpHitValue = 0.3f;

    // ---- cached references (set at set-up)
    Transform* _myTransform = nullptr;  // the root node: this object's own transform
    TransformRef _animatorTransform;    // the model node
    Ref<Animator> _animator;            // it also holds this fighter's own clip-override table
    Ref<Rigidbody> _myRigidbody;
    Ref<AnimationEvents> _animationEvents;
    Ref<PlayerControl> _playerControl;      // the hero only
    Ref<EnemyControl> _enemyControl;        // enemies only
    Ref<GamePlayManager> _gamePlayManager;  // set by the level driver
    Ref<Flicker> _flicker;
    std::string _femalePrefix;  // "" or "F"

    // ---- physics layers (run time)
    int EnemyLayer = 0;  // the opponents' layer
    int DestroyableObjectLayer = 0;
    int EnvironmentLayer = 0;
    uint32_t HitLayerMask = 0;  // opponents plus destroyable objects
    std::vector<Ref<Collider>> _hitBefore;

    // ---- set-up and the engine's steps
    // Set-up routine (once, by the controller's InitProc, before any other
    // operation): caches the body, animator and model node, creates the shadow and
    // the effects, takes the voice prefix, the layers and, for the hero, the health
    // and damage from the upgraded stats. A missing animator is reported in the log
    // and the fighter runs without animation.
    void InitProc();
    // First activation (Start: once, before the fighter's first Update, after
    // InitProc): power-up multiplier back to 1, a fresh clip-override table, the
    // locomotion clips.
    void Start() override;
    // Per-frame step (Update, every frame): action lock release, "GroundDist",
    // root-motion transfer (depth discarded), shadow placement, the footing rule
    // (KeepFooting), then the
    // controller's TickProc. Nothing while _dontRun is set.
    void Update() override;
    // Late step (LateUpdate, after the animators advanced): clamps the root to the
    // level driver's bounds while its _clampCharacterPositions is set.
    void LateUpdate() override;
    // Contact begin and end (after the physics step): landings, a knocked-down
    // fighter hitting the ground, walking off an edge. Nothing while _dontRun is
    // set or the fighter is dead.
    void OnCollisionEnter(const Collision& collision) override;
    // The blob shadow lives at the scene root: it is hidden while the fighter is
    // switched off (a dead enemy after its blink-out) and shown again with it.
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionExit(const Collision& collision) override;
    // Every frame from Update, before the controller's TickProc: the footing rule
    // (character_footing.h). A fighter on another fighter slides off, and cannot
    // walk meanwhile; one left airborne at rest on the street lands (TouchDown).
    // Not while grabbed.
    void KeepFooting();
    // The street is under the fighter: a landing from JUMP, AIR, ATTACK or
    // JUMPATTACK, or a knocked-down fighter hitting the ground. Run by a contact
    // with the environment layer and by the footing rule.
    void TouchDown();

    // ---- walking and turning
    // Feeds the walk blend "Speed" (damped over 0.05 s) unless the state blocks walking.
    void WalkAnimation(float value);
    // Moves the root by (-axis.x, 0, axis.z) × _speed × power-up × this frame's
    // time, unless the state blocks walking or the fighter is sliding off another
    // (walking would hold it up there). The input's x is depth, sign inverted.
    void Movement(Vec3 axis);
    // Eases _rot toward the facing's yaw and turns the model node, unless the state
    // blocks turning.
    void LookatDirection();
    // Turns at once to face the last attacker.
    void ChangeDirection();
    bool CantMove() const;
    bool CantRotate() const;
    bool CantJump() const;

    // ---- ground and jumping
    // Distance from 0.2 above the root straight down to the environment, at most
    // 10; 0 when nothing is below.
    float DistanceToGround() const;
    // Requests a jump: sets "Jump" when the state allows it and the ground is at
    // most 0.5 below; the animator's take-off state then calls Jumping().
    void Jump();
    // Performs the jump (called by the JumpState hook): dust, voice "Jump", state
    // JUMP, and the upward push.
    void Jumping();

    // ---- state, health, pushes
    // Back to idle (the idle state's hook, the "ToIdle" event, EnemyControl), or to
    // death when health is 0. Ignored while _dontRun or in IDLE, JUMP,
    // KNOCKINGDOWN, GRABBED or DEATH.
    void ToIDLE();
    // Adds `delta` (damage negative, healing positive), kept within 0.._maximumHealth;
    // an enemy's change, heals included, is a hit of the HUD's combo counter; then
    // SetUIHealth.
    void SetHealth(float delta);
    // Shows the health on the HUD: the hero's bar, or an enemy's name and bar.
    // Without a HUD in the scene nothing is shown.
    void SetUIHealth();
    // Knock-back: velocity zeroed, then a push of force.x along the street in the
    // last attacker's direction and force.y up.
    void AddForce(Vec2 force);
    // Cancels a pending stand-up (the named call "StandUp").
    void CancelStandUpInvoke();

    // ---- animation operations
    // Plays `anim` in the animator slot `slot`: "<slot>Speed", "<slot>Mirror", the
    // override of the placeholder clip `slot`, then the trigger `slot`.
    void SetAnimationState(const std::string& slot, const AnimationO& anim);
    void SetLocomotionAnimationStates();
    void SetAnimTrigger(std::string_view name);
    void SetAnimBool(std::string_view name, bool value);
    void SetAnimFloat(std::string_view name, float value);
    void ResetTriggers();

    // ---- effects and sound (shared with the animation events)
    // Moves an effect object to `position` and restarts it (deactivate, activate).
    static void RestartEffect(const Ref<GameObject>& effect, Vec3 position);
    // The dust effects at the model node's position.
    void ShowDustEffectLand();
    void ShowDustEffectJump();
    // Plays a sound through the level's sound player, if there is one.
    void PlaySound(const std::string& name) const;
    // Plays one of this fighter's voice sounds: _femalePrefix + name.
    void PlayVoice(std::string_view name) const;
    // Starts a camera shake of `scale` on the level's camera shake, if there is one.
    void ShakeCamera(float scale) const;

    // ---- attacks (character_attack.cpp)
    // Attack requests of the controllers. All five share one gate: nothing while
    // _attackLock is set or the state is HIT, KNOCKINGDOWN, KNOCKDOWN, STANDINGUP,
    // JUMPATTACK, GRABBED, DEATH, LIFT or ROLEFIGHT; nothing while carrying an
    // object. A fighter holding an opponent gives it the last attack of a random
    // chain (ground grab: a ground attack).
    // Otherwise "Speed" = 0 and: in the air a jump attack (nothing within 0.6 of
    // the ground); on the ground a punch first picks up a weapon in reach or uses
    // a held one (WeaponAction); over a lying opponent a ground attack, else the
    // next attack of the chain by the combo rules. Back attacks play their set at
    // once.
    void PunchCombo();
    void KickCombo();
    void RoleFight();
    void BackPunchCombo();
    void BackKickCombo();
    // Starts an attack of `attackSet`: a combo-style set plays the attack at
    // _comboInd (none when the index is out of range) and reschedules CancelCombo
    // 1 s later; any other set plays a random attack. A null set does nothing.
    void PrepeareAttack(const std::shared_ptr<const AttackSet>& attackSet);
    // The attack routine, started on this fighter by PrepeareAttack. Within the
    // starting call: state ATTACK, lock on, the attack played in the "Attack"
    // slot. A jump attack then turns JUMPATTACK, waits 0.1 s and tests its box
    // every frame (routine phase) for as long as the state stays JUMPATTACK.
    Routine MakeAttack(AttackO attackObject);
    // The named call "CancelCombo": the next attack starts a new chain.
    void CancelCombo();
    // Releases the action lock (animation event "AttackLock"); a back attack's
    // body snaps to the facing chosen when it began.
    void AttackLock();
    // The hit test of the current attack (animation event "Check4Hit" and the
    // jump-attack loop): every opponent or crate in the hit box is struck at most
    // once per attack; a landed hit advances the combo, an empty box resets it.
    void Check4Hit();
    // Is an opponent lying on the ground in front (box 1 × 1.7)?
    bool GroundFight();
    // The colliders on HitLayerMask in the box `size.x` long in front of the root
    // and `size.y` half high, centred 1 above the root, _hitZdistance deep each side.
    std::vector<Collider*> HitBox(Vec2 size) const;

    // ---- taking hits (character_reaction.cpp)
    // May this fighter be struck by `attackObject` now? A lying fighter only by
    // ground attacks; an unhurtable hero never; holding, held, picking up,
    // lifting, falling, dead and role-fighting fighters never.
    bool CanReact(const AttackO& attackObject) const;
    // Receives a blow (hit tests, thrown weapons and objects): guard, dodge, air
    // knock-down, damage, knock-down or reaction, and death. `weapon` is the
    // weapon that strikes, null for bare hands and thrown objects.
    void MakeReaction(const AttackO& attackObject, float damage, const Ref<Weapons>& weapon, bool cantEskiv,
                      bool slowMotionEffect);
    // Raises (ignored while busy) or lowers the guard: animator bool "Defence";
    // raising sets DEFENCE, lowering leaves the state to the animator's next hook.
    void Defence(bool tf);
    // At 0 health: stops routines and named calls, plays a death from the pool
    // that fits, reports it (blink-out, slow motion, sounds; the level driver and
    // HUD once they are in the scene), state DEATH; true. Otherwise false.
    bool IsDeath();
    // The fighter now lies on the ground (the lying state's hook); nothing when
    // already KNOCKDOWN.
    void KnockDown();
    // The named call "StandUp": starts getting up, unless airborne, falling,
    // dead or role-fighting. The hero is unhurtable for 0.5 s.
    void StandUp();
    // Reschedules "StandUp" `standUpTime` seconds of scaled time from now.
    void StandUpInvoke(float standUpTime);
    // The hit and guard effects at the model's position raised by `position`.
    void ShowHitEffect(float position);
    void ShowDefendEffect(float position);

    // ---- power-up (character_power_up.cpp)
    // On entering the animator's power-up state (its hook): state POWERINGUP, the
    // power-up framing, the shout and the "PowerUp" music, the power-up caption,
    // the screen's colour effect and dust, then PowerUpStart.
    void PoweringUpStart();
    // The mode itself: 1.2 × speed, the idle and walk animations 1.2 × faster,
    // the glowing hands on.
    void PowerUpStart();
    // On leaving that state: the camera's boss framing in a boss fight, else its
    // normal one.
    void PoweringUpEnd();
    // Leaves the powered-up mode (the hero only; the power-up bar calls it when it
    // is empty): speeds and hands back, the colour effect off and, unless the
    // level is lost, the level's music back ("SPBoss", "Boss" or "Game").
    void PowerUpEnd();

    // ---- weapons (character_weapon.cpp)
    // Per-frame upkeep of _weaponsInRange from the level's free weapons (the
    // per-frame step): a weapon nearer than its pick-up range and not held is in.
    void CheckWeaponInRange();
    // The punch button's weapon step: a pick-up, else a swing (or throw) with a
    // held weapon; false when neither happened and the punch goes on.
    bool WeaponAction();
    // Starts picking up the nearest weapon in range if the fighter is idle, not
    // carrying, and has a hand for it (PlaceWeapon); true when it started.
    bool CanPickWeapon();
    // State PICK, the lock on, "PickHand" = ind (1 right, -1 left, 0 both) and
    // the trigger "PickUp"; the clip's "PickWeapon" event finishes the pick-up.
    void PickWeapon(Weapons* weapon, float ind);
    // The weapon stops (kinematic), is held, loses its shine and takes its damage
    // from this fighter's weapon technique.
    void SetWeaponValues(Weapons* weapon);
    // Animation event "PickWeapon": the hero's sound "Pick", then the weapon into
    // the hand.
    void WeaponPicked();
    // Attaches _pickedWeapon to the holder of its hand and releases the lock.
    void ParentWeaponToHand();
    // A swing with a held weapon (two weapons alternate, the first picked up
    // first); a spent weapon is thrown instead.
    void UseWeapon();
    // State ATTACK, the lock on, the weapon's throw clip (mirrored from the
    // other hand); the clip's "ThrowWeapon" event lets it go.
    void ThrowWeapon(Weapons* weapon);
    // Animation event "ThrowWeapon": the weapon leaves the hand and the level's
    // free list and flies along _direction at this fighter's opponents.
    void WeaponThrowed();
    // Drops every held weapon: each flies a little up and sideways and shines
    // again, free for anyone. Heavy and knock-down blows, death and a grab call it.
    void DropWeapon();
    // Arms the fighter with its starting weapons (_bothtHandWeapon, else
    // _leftHandWeapon and _rightHandWeapon): at the end of set-up, and again when
    // the level driver hands one out.
    void AlreadyHasWeapon();
    // A landed weapon blow wears the weapon used; at 0 uses a weapon with broken
    // pieces breaks at once (its break sound).
    void WearWeapon();
    // The hand holder of `hand` (the right one for Both), or null.
    Transform* HandHolder(Hand hand) const;
    // What weapons and carried objects share: `object` goes into the holder of
    // `hand` at `localPosition` with no local rotation, or leaves the hand for
    // the street with its world pose kept.
    void AttachToHand(Transform* object, Hand hand, Vec3 localPosition = {});
    static void ReleaseFromHand(Transform* object);

    // ---- lifting (character_lift.cpp)
    // The lift probe: the first breakable prop in the box 1 above the root and
    // 0.5 ahead (half extents 1, 1, 0.2), or null.
    BreakableObj* LiftObject();
    // Starts lifting `breakableObj`: state LIFT, the lock on, _lifting set, the
    // prop carried (_lifted, on the layer "Item"), the prop's lifting clip in
    // the "Lift" slot.
    void Lift(BreakableObj* breakableObj);
    // Animation event "Lifting": the hands reach the prop; voice "Jump", the
    // prop into the right hand holder.
    void Lifting();
    // Animation event "Lifted": the prop is up; the lock off, voice "Land", the
    // carrying idle in "Idle" and "LiftLayer", the carrying layer at weight 1.
    void Lifted();
    // Any attack, grab or jump request while carrying: state ATTACK, the lock
    // on, the carrying pose off, the prop's damage from this fighter's weapon
    // technique (doubled when powered up), the prop's throw clip.
    void LiftThrow();
    // Animation event "LiftThrowed": the prop leaves the hand and flies along
    // _direction at this fighter's opponents; voice "Jump" and sound "Whoosh".
    void LiftThrowed();
    // The carrier is struck or seized: the prop falls in front of it and breaks
    // on the ground; the lock off, the carrying pose off.
    void LiftDrop();

    // ---- grabs (character_grab.cpp; the rules are in grab_rules.h)
    // The grab button: the next step of a hold, or (unless busy, see
    // GrabPressIgnored) a look for something to seize.
    void GrabCombo();
    // Seizes the fighter in reach; with none, something to lift; else the hero's
    // empty grab (an enemy does nothing).
    void Grab();
    // The grab probe: the first fighter in the box in front (GrabProbeBox) whose
    // feet are level with this fighter's, or null.
    CharacterControl* GrabFight();
    // The grab of `enemyCharacterControl`: refused, missed, thrown off by a guard,
    // or a hold (this fighter GRAB, the target GRABBED) whose first step starts at
    // once. The hero's grab frames the camera closer, outside special-boss levels.
    void Grabbing(CharacterControl* enemyCharacterControl);
    // A press while holding: "Speed" = 0 and the next step.
    void GrabAttack();
    // Plays the current step on both fighters, unless one is still playing; a
    // pending "Escape" is cancelled.
    void GrabbingAttack();
    // The grab that catches nothing (only from IDLE).
    void GrabEmpty();
    // Per-frame upkeep of a hold (from Update): a hold broken by either side's
    // state is released; otherwise the held fighter is kept _grapPosition in front.
    void GrabCheck();
    // Animation event "GrabHit": a step's blow lands on the held fighter.
    void GrabHit();
    // Animation event "GrabReaction": a step ended; the next may start within the
    // set's _releaseTime (the named call "Escape" is then due), or after the last
    // step the hold ends.
    void GrabReaction();
    // The named call "Escape": the held fighter breaks free; both play the set's
    // escape clips.
    void Escape();
    void ReleaseMe();
    void ReleaseEnemy();
    // Ends the hold on both fighters (see character_grab.cpp).
    void SetRelease();

    bool IsHero() const;

  private:
    // The last ground ray, so the shadow can stand on the same ground in the same
    // frame without casting a second ray, and a fighter that asks again before it
    // or anything else moved gets its answer without casting the ray again.
    struct GroundRay {
        int64_t frame = -1;
        uint64_t rootVersion = 0;
        uint64_t bodies = 0;  // PhysicsSystem::QueryState when it was cast
        bool hit = false;
        Vec3 point{}, normal{0, 1, 0};
        float distance = 0;
    };
    mutable GroundRay groundRay_;
    float restingFor_ = 0;                    // seconds airborne at rest on the street (KeepFooting)
    AnimStates landedIn_ = AnimStates::IDLE;  // the airborne state its last landing came in
    bool perched_ = false;                    // sliding off a fighter: it cannot walk (KeepFooting)
    void PlaceShadow();
    // The placeholder "Idle" back to _idle's clip and the carrying layer at 0.
    void EndCarryPose();
    void TransferRootMotion();
    Animator* animator() const;
    Transform* modelNode() const;
    PhysicsSystem* physics() const;
};

}  // namespace ob
